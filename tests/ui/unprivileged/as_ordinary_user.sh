#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the given command as it is for an ordinary user; as root, through setpriv as the user
# "nobody", with a home folder it may use.
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
user=nobody
home=$(mktemp -d) || exit 1
chown "$user" "$home" || exit 1
status=0
HOME=$home XDG_RUNTIME_DIR=$home setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" \
    --clear-groups -- "$@" || status=$?
rm -rf "$home"
exit "$status"

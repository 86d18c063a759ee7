#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the given command with NOTEN_SMALL_DISK naming a new tmpfs of 1 MiB that belongs to the
# user "nobody", for a test that fills it. Mounting needs root: for any other user the test is
# skipped (exit code 77). A watchdog ends the command after 110 s, so that a hanging test fails
# and the tmpfs is still taken away.
if [ "$(id -u)" -ne 0 ]; then
    echo "Skipped: mounting a small tmpfs needs root"
    exit 77
fi
disk=$(mktemp -d) || exit 1
if ! mount -t tmpfs -o "size=1m,mode=0755,uid=$(id -u nobody),gid=$(id -g nobody)" \
    notenstatistik-test "$disk"; then
    rmdir "$disk"
    exit 1
fi
trap 'umount "$disk" && rmdir "$disk"' EXIT
trap 'exit 1' INT TERM HUP
status=0
NOTEN_SMALL_DISK=$disk timeout -k 5 110 "$@" || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "The test hung and was ended after 110 s" >&2
fi
exit "$status"

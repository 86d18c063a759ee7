#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the given command with one printer set up: a CUPS scheduler of its own, on a socket in
# a temporary folder, with the queue "Testdrucker" printing into /dev/null, found by the
# command through CUPS_SERVER. Nothing of the machine's own printing is used or changed. A
# watchdog ends the command after 100 s, before ctest would, so that the scheduler is always
# stopped.
command -v cupsd >/dev/null && command -v lpadmin >/dev/null || {
    echo "cupsd and lpadmin are missing: scripts/setup-deps.sh installs cups-daemon and cups-client" >&2
    exit 1
}
root=$(mktemp -d) || exit 1
chmod 755 "$root"
scheduler=
finish() {
    [ -n "$scheduler" ] && kill "$scheduler" 2>/dev/null && wait "$scheduler" 2>/dev/null
    rm -rf "$root"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP
mkdir "$root/spool" "$root/cache" "$root/state" "$root/log" "$root/tmp" || exit 1
cat >"$root/cups-files.conf" <<END
ServerRoot $root
RequestRoot $root/spool
TempDir $root/tmp
CacheDir $root/cache
StateDir $root/state
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
FileDevice Yes
SystemGroup $(id -gn)
END
cat >"$root/cupsd.conf" <<END
Listen $root/cups.sock
Browsing Off
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
END
cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
scheduler=$!
export CUPS_SERVER="$root/cups.sock"
tries=0
until [ -S "$CUPS_SERVER" ] && lpadmin -p Testdrucker -E -v file:///dev/null 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "the test printer could not be set up:" >&2
        cat "$root/log/error_log" >&2
        exit 1
    fi
    sleep 0.1
done
status=0
timeout -k 5 100 "$@" || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "The test hung and was ended after 100 s" >&2
fi
exit "$status"

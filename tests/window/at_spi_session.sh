#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as on a desktop with a screen reader: its own Xvfb display, its own D-Bus
# session with the AT-SPI accessibility bus, and Qt's accessibility bridge switched on. The
# command's output and that of the session's services go to LOG, which is printed at the end.
# A watchdog ends a command that hangs; that fails the test.
# Usage: at_spi_session.sh LOG SECONDS COMMAND [ARG...]
set -u

log=$1
seconds=$2
shift 2

if [ -z "${NOTEN_IN_AT_SPI_SESSION:-}" ]; then
    for tool in Xvfb dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
        if ! command -v "$tool" >/dev/null; then
            echo "FAIL: $tool is missing (scripts/setup-deps.sh installs it)"
            exit 1
        fi
    done
    mkdir -p "$(dirname "$log")"
    # The session's services may outlive the session for a moment; they keep only the log open.
    NOTEN_IN_AT_SPI_SESSION=1 dbus-run-session -- bash "$0" "$log" "$seconds" "$@" >"$log" 2>&1
    status=$?
    cat "$log"
    exit $status
fi

xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
# shellcheck source=scripts/xvfb.sh
. "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb 1024x768x24 || { echo "FAIL: no free display for Xvfb"; exit 1; }

# The accessibility bus first: Qt's bridge connects to it when the program starts.
if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null; then
    echo "FAIL: the AT-SPI bus did not start"
    exit 1
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
timeout --kill-after=5 "$seconds" "$@"
status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "FAIL: still running after $seconds s: $*"
fi
exit $status

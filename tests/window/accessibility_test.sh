#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program and reads it over AT-SPI as a screen reader does (screen_reader_view.py);
# "Quit", pressed the same way, must end it with 0. Runs inside at_spi_session.sh.
# Usage: accessibility_test.sh PROGRAM WORK-DIR
set -u

program=$1
work=$2
mkdir -p "$work"
printf '6\n1 2 3 4 5 6\n' >"$work/klasse.txt"

# The reader listens before the program starts, as a screen reader does on a desktop: a bridge
# that starts while listeners register may miss them and then announce nothing.
# python3-pyatspi belongs to Debian's own Python.
rm -f "$work/listening"
/usr/bin/python3 "$(dirname "$0")/screen_reader_view.py" "$work/klasse" "$work/listening" &
reader_pid=$!
until [ -e "$work/listening" ] || ! kill -0 "$reader_pid" 2>/dev/null; do
    sleep 0.1
done

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
wait "$reader_pid"
status=$?

for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
    echo "FAIL: \"Quit\" did not end the program"
    kill "$program_pid"
    status=1
else
    wait "$program_pid"
    program_status=$?
    if [ "$program_status" -ne 0 ]; then
        echo "FAIL: the program ended with $program_status"
        cat "$work/program.log"
        status=1
    fi
fi
exit $status

# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that drive the program's real main window on an X display with
# xdotool, the Linux program and the Windows one under Wine alike:
#   window=$(find_main_window SECONDS)   the visible window "Notenstatistik", or fails
#   quit_main_window WINDOW PID          clicks "Quit" and expects the program to end with 0

find_main_window() {
    local window
    window=$(timeout "$1" xdotool search --sync --onlyvisible --name '^Notenstatistik$' |
        head -n 1) || true
    [[ -n "$window" ]] || { echo "the window \"Notenstatistik\" did not appear" >&2; return 1; }
    echo "$window"
}

# Clicks "Quit" (Button2 at 313,239, 75 x 25 in the client area of WINDOW) and waits up to
# 10 s for the program PID, a child of the calling shell, to end; fails unless it ends with
# exit code 0.
quit_main_window() {
    local window=$1 pid=$2 status
    xdotool mousemove --window "$window" --sync 350 251 click 1
    for _ in $(seq 100); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            [[ $status == 0 ]] && return 0
            echo "\"Quit\" ended the program with exit code $status" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "\"Quit\" did not end the program" >&2
    return 1
}

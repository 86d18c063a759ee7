#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Punkte auswerten…" typed ahead with real key presses: the maximum and every score reach the
# field and the row they were typed for, in order, while the program is stopped (SIGSTOP) or
# starved of processor time, also when the dialog is opened and everything typed before it
# shows. Enter goes from the maximum to the list and from row to row; Enter on the empty last
# row goes to OK, and Enter there evaluates. Each run starts a fresh window with no key
# remembered (a settings folder of the test's own).
# Usage: points_type_ahead_test.sh WINDOW-PROBE WORK-DIR
set -u
SECONDS=0
probe=$(realpath "$1")
work=$(realpath -m "$2")
# shellcheck source=tests/window/window_driver.sh
. "$(dirname "$0")/window_driver.sh"
start_display

# IHK at 60 points: 55.5 is a 1, 40 a 4 (below 67 %), 12 a 6 (below 30 %).
expected="mean=3,6 deviation=2 count=3 bars=1 0 0 1 0 1"
title="title Punkte (Eingabe) – IHK, max. 60"

start_fresh() {
    rm -rf "$work/config"
    export XDG_CONFIG_HOME="$work/config"
    start_probe "$1"
    xdotool windowfocus --sync "$window"
    wait_for_focus Notenstatistik
}

open_points() {
    xdotool key ctrl+shift+p
}

# The results and the title are those of the three scores and no points dialog stays; opened
# again, the dialog shows the scores in their rows, in the order typed.
expect_points_results() {
    local name=$1 line
    wait_for_line "^results $expected( tip=|$)"
    wait_for_exact_line "$title" 5
    sleep 0.5
    line=$(last_line '^results ')
    [[ "$line" =~ ^results\ $expected ]] || fail "$name: then '$line'"
    if xdotool search --onlyvisible --name '^Punkte auswerten$' >/dev/null 2>&1; then
        fail "$name: the points dialog is still open"
    fi
    key_delay=20
    xdotool windowfocus --sync "$window"
    wait_for_focus Notenstatistik
    open_points
    wait_for_focus "Punkte auswerten"
    wait_for_line '^points rows=55,5\|40\|12\| focus=maxPoints$' 5
    press Escape
    sleep 0.5
    if xdotool search --onlyvisible --name '^Punkte auswerten$' >/dev/null 2>&1; then
        fail "$name: Esc did not close the points dialog"
    fi
    stop_probe
    echo "ok: $name ($SECONDS s)"
}

key_delay=150
start_fresh paused
open_points
wait_for_focus "Punkte auswerten"
press 60 Return 55,5 Return
press_while_paused 40 Return 1
press 2 Return Return Return
expect_points_results "60 55,5 [40 1] 2, then Enter on the empty row and on OK"

key_delay=150
start_fresh before-dialog
kill -STOP "$probe_pid"
open_points
press 60 Return 55,5 Return 40 Return 12 Return Return Return
sleep 0.2
kill -CONT "$probe_pid"
expect_points_results "all typed before the dialog came"

key_delay=20
start_fresh hog
start_hogs
open_points
press 60 Return 55,5 Return 40 Return 12 Return Return Return
expect_points_results "20 ms per key under load"
stop_hogs
exit 0

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Noten eingeben" typed ahead with real key presses: every key reaches the grade it was typed
# for, in order, while the program is stopped (SIGSTOP) or starved of processor time, and
# across the typing-mistake box. Each run starts a fresh window.
# Usage: type_ahead_test.sh WINDOW-PROBE WORK-DIR
set -u
SECONDS=0
probe=$(realpath "$1")
work=$(realpath -m "$2")
# shellcheck source=tests/window/window_driver.sh
. "$(dirname "$0")/window_driver.sh"
start_display

# "Noten eingeben" (Button1 at 9,239, 104 x 25), then the keys once the dialog has the focus.
start_entry() {
    start_probe "$1"
    click_at 61 251
    wait_for_focus Einzelnote
}

# The results shown are $1 (mean deviation count bars), and no dialog stays or opens again.
expect_results() {
    local name=$1 expected=$2 line
    wait_for_line "^results $expected( tip=|$)"
    sleep 0.5
    line=$(last_line '^results ')
    [[ "$line" =~ ^results\ $expected ]] || fail "$name: then '$line'"
    if xdotool search --onlyvisible --name '^Einzelnote$' >/dev/null 2>&1; then
        fail "$name: a grade dialog is open after the entry ended"
    fi
    stop_probe
    echo "ok: $name ($SECONDS s)"
}

key_delay=150
# Sequences typed at 150 ms per key, the program stopped during the keys in brackets.
start_entry paused-1
press 1 Return 1 Return 1 Return
press_while_paused 2 Return 3 Return
press 4 Return 0 Return
expect_results "1 1 1 [2 3] 4 0" "mean=2 deviation=1,1 count=6 bars=3 1 1 1 0 0"

start_entry paused-2
press 2 Return 2 Return 2 Return
press_while_paused 2 Return 2 Return
press 2 Return 0 Return
expect_results "2 2 2 [2 2] 2 0" "mean=2 deviation=0 count=6 bars=0 6 0 0 0 0"

start_entry paused-3
press 1 Return 1 Return 1 Return
press_while_paused 2 Return 3
press Return 0 Return
expect_results "1 1 1 [2 3] then Return 0" "mean=1,6 deviation=0,[78] count=5 bars=3 1 1 0 0 0"

# "Noten eingeben" started by $2 (click or Return on the focused button) and the grades typed
# at once, all while the program is stopped: until the dialog takes the keyboard focus the keys
# go to the main window, and they must still reach the grades they were typed for.
start_and_type_while_paused() {
    local name=$1 how=$2
    shift 2
    start_probe "$name"
    # The keyboard focus on the main window, as a window manager gives it.
    xdotool windowfocus --sync "$window"
    wait_for_focus Notenstatistik
    kill -STOP "$probe_pid"
    if [ "$how" = click ]; then
        click_at 61 251
    else
        press Return
    fi
    press "$@"
    sleep 0.2
    kill -CONT "$probe_pid"
}

start_and_type_while_paused before-dialog-click click 2 Return 3 Return 0 Return
expect_results "clicked, then typed before the dialog came" "mean=2,5 deviation=0,5 count=2 bars=0 1 1 0 0 0"

start_and_type_while_paused before-dialog-return Return 2 Return 3 Return 0 Return
expect_results "Return, then typed before the dialog came" "mean=2,5 deviation=0,5 count=2 bars=0 1 1 0 0 0"

start_and_type_while_paused before-dialog-mistake click 2 Return x Return Return 3 Return 0 Return
expect_results "a mistake typed before the dialog came" "mean=2,5 deviation=0,5 count=2 bars=0 1 1 0 0 0"
grep -q "^box text='x' ist kein gültiger Fließkommawert.$" "$log" || fail "the mistake was not shown"

# While the entry runs the main window takes no click: "Datei auswerten" (Button3 at 123,237,
# 94 x 25) and "Quit" (Button2 at 313,239, 75 x 25) clicked between two grades open and end
# nothing, and the keys still reach the grades.
start_probe buttons-clicked
# Away from the middle of the screen, where the dialog would cover the buttons.
xdotool windowmove --sync "$window" 0 0
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
click_at 61 251
wait_for_focus Einzelnote
press 2 Return
click_at 170 249
click_at 350 251
sleep 0.5
press 3 Return 0 Return
sleep 1
if grep '^dialog title=' "$log" | grep -qv '^dialog title=Einzelnote '; then
    fail "Datei auswerten clicked during the entry opened its dialog"
fi
wait_for_line "^results mean=2,5 "
xdotool search --onlyvisible --name '^Notenstatistik$' >/dev/null 2>&1 ||
    fail "Quit clicked during the entry closed the main window"
expect_results "buttons clicked during the entry" "mean=2,5 deviation=0,5 count=2 bars=0 1 1 0 0 0"

# The whole first sequence at 20 ms per key while every processor is kept busy.
key_delay=20
start_entry hog
start_hogs
press 1 Return 1 Return 1 Return 2 Return 3 Return 4 Return 0 Return
expect_results "20 ms per key under load" "mean=2 deviation=1,1 count=6 bars=3 1 1 1 0 0"
stop_hogs

# A typing mistake in the middle, typed at speed: Return closes the box, and what follows
# is the grade asked again; once more with the program stopped across the box.
start_entry mistake
press 1 Return 1 Return 1 Return x Return Return 2 Return 3 Return 4 Return 0 Return
expect_results "a mistake typed at speed" "mean=2 deviation=1,1 count=6 bars=3 1 1 1 0 0"
grep -q "^box text='x' ist kein gültiger Fließkommawert.$" "$log" || fail "the mistake was not shown"

start_entry mistake-paused
press 1 Return 1 Return
press_while_paused 1 Return 2 comma 5 period Return Escape 2 Return 3
press Return 4 Return 0 Return
expect_results "a mistake while stopped" "mean=2 deviation=1,1 count=6 bars=3 1 1 1 0 0"
grep -q "^box text='2,5.' ist kein gültiger Fließkommawert.$" "$log" || fail "the mistake was not shown"
exit 0

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The edges of the two dialogs with real key presses and a real window system: the file name
# typed ahead of a stalled program opens that file and no other; keys typed at once into the
# dialog asked again replace the name; a dialog window destroyed by another program, a close
# request for the main window and a logout through a session manager end the dialog (and the
# program) promptly.
# Usage: dialog_edges_test.sh WINDOW-PROBE WORK-DIR CLOSE-REQUEST-HELPER SESSION-MANAGER
set -u
SECONDS=0
probe=$(realpath "$1")
work=$(realpath -m "$2")
close_helper=${3:+$(realpath "$3")}
session_manager=$(realpath "$4")
# shellcheck source=tests/window/window_driver.sh
. "$(dirname "$0")/window_driver.sh"
start_display

files="$work/files"
rm -rf "$files"
mkdir -p "$files"
# Names that end alike, with results that tell them apart.
printf '1\n1\n' >"$files/abc.txt"
printf '1\n2\n' >"$files/bc.txt"
printf '1\n3\n' >"$files/c.txt"
cd "$files" || fail "no folder $files"

# The results of abc.txt, and that no dialog stays.
expect_abc() {
    local name=$1 line
    wait_for_line '^results mean=' 10
    sleep 0.3
    line=$(last_line '^results ')
    [[ "$line" =~ ^results\ mean=1\ deviation=0\ count=1\  ]] || fail "$name: evaluated '$line', not abc.txt"
    if xdotool search --onlyvisible --name '^Notenstatistik aus Datei$' >/dev/null 2>&1; then
        fail "$name: the file dialog is still open"
    fi
}

# "Datei auswerten" clicked while the program stalls for a quarter of a second, and the name
# typed at 100 ms per key from the click on: the keys typed before the dialog has the focus
# belong to the name.
key_delay=100
for run in $(seq 10); do
    start_probe "stall-$run"
    xdotool windowfocus --sync "$window"
    kill -STOP "$probe_pid"
    (sleep 0.24 && kill -CONT "$probe_pid") &
    resume_pid=$!
    click_at 170 249
    press abc Return
    wait "$resume_pid"
    expect_abc "stalled run $run"
    stop_probe
done
echo "ok: 10 runs typed ahead of a stall open abc.txt ($SECONDS s)"

# Asked again with "abd" selected, the keys typed at once replace it.
key_delay=20
start_probe again
click_at 170 249
wait_for_focus 'Notenstatistik aus Datei'
press abd Return abc Return
expect_abc "asked again, typed at once"
stop_probe
start_probe again-stalled
click_at 170 249
wait_for_focus 'Notenstatistik aus Datei'
press_while_paused abd Return abc Return
expect_abc "asked again, typed while stopped"
stop_probe
echo "ok: keys typed at once replace the name asked again ($SECONDS s)"

# "Noten eingeben" with two grades typed, or "Datei auswerten" with a name begun.
open_entry() {
    click_at 61 251
    wait_for_focus Einzelnote
    press 2 Return 3 Return
    wait_for_line '^dialog title=Einzelnote question=3 ' 5
}
open_file_dialog() {
    click_at 170 249
    wait_for_focus 'Notenstatistik aus Datei'
    press ab
    wait_for_line '^dialog title=Notenstatistik aus Datei .* field=ab ' 5
}

# The dialog's window destroyed by another program: the dialog ends as cancelled and the main
# window takes clicks again.
start_probe destroyed-entry
open_entry
xdotool windowclose "$dialog"
wait_for_line '^results mean=2,5 deviation=0,5 count=2 ' 5
click_at 264 249 # "Clear"
wait_for_line '^results mean= deviation= count= ' 5
stop_probe
start_probe destroyed-file
open_file_dialog
xdotool windowclose "$dialog"
sleep 0.5
click_at 170 249
wait_for_focus 'Notenstatistik aus Datei'
stop_probe
echo "ok: a destroyed dialog window ends the dialog ($SECONDS s)"

# The program ends promptly with code 0 after $1 (its pid is $probe_pid).
expect_exit() {
    local what=$1 code
    for _ in $(seq 100); do
        kill -0 "$probe_pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$probe_pid" 2>/dev/null; then
        fail "$what: the program still runs after 5 s"
    fi
    wait "$probe_pid"
    code=$?
    probe_pid=""
    [ "$code" = 0 ] || fail "$what: exit code $code"
}

# A close request for the main window (the window manager's close, Alt+F4).
if [ -n "$close_helper" ]; then
    for opening in open_entry open_file_dialog; do
        start_probe "close-$opening"
        $opening
        "$close_helper" "$window" || fail "could not send the close request"
        expect_exit "close during $opening"
    done
    echo "ok: a close request ends the dialog and the program ($SECONDS s)"
else
    echo "SKIP: no close-request helper (no Xlib headers)"
fi

# A logout: the session manager asks the program to save itself for a shutdown, then to die.
for opening in open_entry open_file_dialog; do
    status="$work/session-$opening.status"
    start_probe "logout-$opening" "$session_manager" "$status"
    for _ in $(seq 200); do
        grep -qx registered "$status" 2>/dev/null && break
        sleep 0.05
    done
    grep -qx registered "$status" || fail "$opening: the program did not register with the session manager"
    $opening
    kill -USR1 "$probe_pid"
    expect_exit "logout during $opening"
    grep -q '^exited 0 after ' "$status" || fail "$opening: the session manager saw: $(cat "$status")"
done
echo "ok: a logout ends the dialog and the program ($SECONDS s)"
exit 0

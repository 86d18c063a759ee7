#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable zip as a teacher uses it: unpacked into a folder with an umlaut in its name, in a
# fresh Wine prefix with German regional settings, on its own Xvfb display. Starts
# notenstatistik.exe, waits for the window "Notenstatistik", evaluates a grade file whose name
# has an umlaut through "Datei auswerten", reads the fields back through Ctrl+C and the
# clipboard (with the chart as a bitmap), keeps a screenshot, ends the program with "Quit" and
# expects exit code 0. Then the zipped notenstatistik-cli.exe evaluates the same file.
#   smoke-test.sh ZIP SCREENSHOT-DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
zip_file=$(realpath "$1")
shots=$(mkdir -p "$2" && realpath "$2")
# fonts-wine: Tahoma, the dialog font that stands in under Wine for the one Windows has.
ensure_packages wine fonts-wine xvfb xdotool xclip x11-xkb-utils imagemagick unzip

source "$repo/scripts/main-window.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/notenstatistik-smoke.XXXXXX")
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
unset WINEPATH  # the zip's own DLLs only
program_pid=""
cleanup() {
    [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null
    stop_wine_session
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [[ -n "${DISPLAY:-}" ]] && import -window root "$shots/windows-smoke-failed.png" 2>/dev/null
    exit 1
}

start_wine_session "$work" || fail "no Wine session"
# A German keyboard, on which "ä" has a key of its own for xdotool to type and Wine to map.
setxkbmap de

folder="$work/Programme für Schule"
mkdir -p "$folder"
unzip -q "$zip_file" -d "$folder"
program_dir=$(find "$folder" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[[ -f "$program_dir/notenstatistik.exe" ]] || fail "no notenstatistik.exe in the zip"

# Twelve grades: mean 3.5, population deviation 1.38 (shown truncated: 1,3), one to three of
# each whole grade.
mkdir -p "$work/Noten"
grade_file="$work/Noten/Klasse 7ä.txt"
printf '12\r\n1 2 2 3 3 3\r\n4 4 4 5 5 6\r\n' >"$grade_file"

# Started from the grade folder, as a shortcut's "Ausführen in" would, so that the name typed
# needs no backslash: on the German keyboard that is AltGr+ß, and Wine can take a fast AltGr
# release late (seen as "ßtmþ" for "\tmp").
cd "$work/Noten"
wine "$program_dir/notenstatistik.exe" >"$shots/windows-smoke-program.log" 2>&1 &
program_pid=$!
window=$(find_main_window 120) || fail "the window \"Notenstatistik\" did not appear"
echo "ok: the window \"Notenstatistik\" appeared"

# Clicks at x, y of the main window's client area.
click() {
    xdotool mousemove --window "$window" --sync "$1" "$2" click 1
}

# "Datei auswerten" (Button3 at 123,237, 94 x 25), then the name without ".txt".
click 170 249
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Notenstatistik aus Datei$' |
    head -n 1) || true
[[ -n "$dialog" ]] || fail "the dialog \"Notenstatistik aus Datei\" did not appear"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 20 "$(basename "$grade_file" .txt)"
xdotool key Return

# The fields, copied with Ctrl+C as a table with tabs.
expected=$(printf 'Quelle\t%s\nMittelwert\t3,5\nAbweichung\t1,3\nAnzahl\t12\n\nNote\t1\t2\t3\t4\t5\t6\nAnzahl\t1\t2\t3\t3\t2\t1' "$(basename "$grade_file")")
copied=""
for _ in $(seq 30); do
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key ctrl+c
    sleep 0.5
    copied=$(xclip -selection clipboard -o 2>/dev/null | tr -d '\r') || true
    [[ "$copied" == "$expected" ]] && break
done
import -window root "$shots/windows-smoke.png"
[[ "$copied" == "$expected" ]] ||
    fail "the fields read $(printf '%q' "$copied"), expected $(printf '%q' "$expected") (see $shots/windows-smoke.png)"
echo "ok: \"Datei auswerten\" on \"Klasse 7ä\" shows 3,5 / 1,3 / 12 and the counts 1 2 3 3 2 1"
# With the table comes the chart as a Windows bitmap (CF_DIB), which Wine offers other X
# programs as image/bmp.
targets=$(xclip -selection clipboard -t TARGETS -o 2>/dev/null | tr -d '\r') || true
grep -qx 'image/bmp' <<<"$targets" || fail "the chart is no bitmap on the clipboard: $targets"
echo "ok: Ctrl+C puts the chart on the clipboard as a bitmap"

quit_main_window "$window" "$program_pid" || fail "\"Quit\" on notenstatistik.exe"
program_pid=""
echo "ok: \"Quit\" ends the program with exit code 0"

# The command-line program from the zip, on the same file.
cli_output=$(wine "$program_dir/notenstatistik-cli.exe" "$(windows_path "$grade_file")" | tr -d '\r')
grep -q '12' <<<"$cli_output" && grep -q '3,5' <<<"$cli_output" ||
    fail "notenstatistik-cli.exe printed: $cli_output"
echo "ok: notenstatistik-cli.exe evaluates \"Klasse 7ä.txt\""

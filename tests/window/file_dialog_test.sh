#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Datei auswerten" with real key presses: a name that does not open brings the dialog back
# with the reason above the prompt and the name typed kept, selected, so that typing replaces
# it; a FIFO and a device are refused at once while the window keeps drawing. The reason "no
# permission" needs an ordinary user: as root the probe runs as nobody for it.
# Usage: file_dialog_test.sh WINDOW-PROBE WORK-DIR
set -u
probe=$(realpath "$1")
work=$(realpath -m "$2")
# shellcheck source=tests/window/window_driver.sh
. "$(dirname "$0")/window_driver.sh"
start_display

files="$work/files"
rm -rf "$files"
mkdir -p "$files/ordner.txt"
printf '3\n2.5 1 4\n' >"$files/mathe.txt"
printf '2\n1 2\n' >"$files/geheim.txt"
chmod 600 "$files/geheim.txt"
mkfifo "$files/rohr.txt"
ln -s /dev/zero "$files/null.txt"
chmod 755 "$work" "$files"
chmod 644 "$files/mathe.txt"
cd "$files" || fail "no folder $files"
key_delay=20

# "Datei auswerten" (Button3 at 123,237, 94 x 25).
start_file_dialog() {
    click_at 170 249
    wait_for_focus 'Notenstatistik aus Datei'
}

# Types $1 and Return, and expects the dialog back with the notice $2, the name in the field
# and all of it selected.
expect_reason() {
    local typed=$1 notice=$2 line
    press "$typed" Return
    line="dialog title=Notenstatistik aus Datei question=1 notice=$notice field=$typed selected=$typed"
    wait_for_exact_line "$line" 5
    echo "ok: '$typed' gives '$notice'"
}

start_probe reasons
start_file_dialog
expect_reason fehlt "'fehlt.txt' gibt es nicht"
expect_reason ordner "'ordner.txt' ist ein Verzeichnis"
expect_reason mathe.txt "'mathe.txt.txt' gibt es nicht. Den Namen bitte ohne „.txt“ eingeben."

# A FIFO without a writer and a device: refused at once, and the window still draws.
paints_before=$(grep -c '^painted ' "$log")
expect_reason rohr "'rohr.txt' ist eine benannte Pipe, keine Datei"
expect_reason null "'null.txt' ist ein Gerät, keine Datei"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool windowmove --sync "$dialog" "$origin_x" "$origin_y"
xdotool windowmove --sync "$dialog" "$X" "$Y"
for _ in $(seq 100); do
    [ "$(grep -c '^painted ' "$log")" -gt "$paints_before" ] && break
    sleep 0.05
done
[ "$(grep -c '^painted ' "$log")" -gt "$paints_before" ] || fail "the main window was not drawn again"
echo "ok: the main window draws while the dialog asks again"

# Typing replaces the selected name.
press mathe Return
wait_for_line '^results mean=2,5 deviation=1,2 count=3 bars=1 0 1 1 0 0' 5
stop_probe
echo "ok: the name typed over the selected one is evaluated"

# No permission: only an ordinary user is refused.
if [ "$(id -u)" = 0 ]; then
    if ! command -v runuser >/dev/null || ! runuser -u nobody -- test -x "$probe"; then
        echo "SKIP: the probe cannot run as nobody, so no permission is refused as root"
        exit 0
    fi
    as_user=(runuser -u nobody --)
else
    as_user=()
fi
chmod 000 "$files/geheim.txt"
start_probe permission "${as_user[@]}"
start_file_dialog
expect_reason geheim "'geheim.txt' darf nicht gelesen werden (keine Berechtigung)"
stop_probe
exit 0

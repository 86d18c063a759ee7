#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and starts Notenstatistik. Without a display it runs the program under Xvfb, saves a
# screenshot of its window and prints where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NOTEN_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" --target notenstatistik
program=$build/bin/notenstatistik

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$program" "$@"
fi

echo "Kein Bildschirm gefunden (DISPLAY ist leer): Notenstatistik läuft unter Xvfb, ein Bildschirmfoto zeigt das Fenster."
echo "No display found (DISPLAY is empty): running Notenstatistik under Xvfb and saving a screenshot."
screenshot=$build/notenstatistik-screenshot.png
# shellcheck source=scripts/xvfb.sh
. "$root/scripts/xvfb.sh"
xvfb_pid=""
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
start_xvfb 800x600x24 || { echo "Xvfb startete nicht / Xvfb did not start" >&2; exit 1; }
"$program" "$@" &
app=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Notenstatistik$' >/dev/null \
    || { echo "Das Fenster erschien nicht / the window did not appear" >&2; exit 1; }
sleep 0.5
import -window root "$screenshot"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
echo "Bildschirmfoto / screenshot: $screenshot"

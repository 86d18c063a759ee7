#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a cross-built Windows program under Wine; the tests' emulator (CMAKE_CROSSCOMPILING_EMULATOR):
#   wine-run.sh PROGRAM.exe [ARGUMENT...]
# The program finds Qt's DLLs and the compiler's runtime through WINEPATH. Wine 8 keeps host
# variables starting with QT_ from Windows programs but passes WINEQT_... on as QT_..., so
# each QT_ variable is handed on that way. A Qt Test program's own output does not reach a pipe
# under Wine: it writes its log to a file, which is shown afterwards.
# Uses WINEPREFIX as set by the caller; windows on screen need DISPLAY.
set -euo pipefail
source "$(dirname "$0")/common.sh"
program=$1
shift

WINEPATH=$(wine_dll_path "$(qt_windows_prefix)")
export WINEPATH
export WINEDEBUG=${WINEDEBUG:--all}
# Every test process in the one prefix has the same locale, the German one the window tests
# need: Wine rewrites the prefix's regional settings (the decimal separator among them) to the
# locale of each process it starts, so a test started with another locale beside a window test
# changed that window's separator from "," to ".".
export LC_ALL=de_DE.UTF-8
for variable in ${!QT_@}; do
    export "WINE$variable=${!variable}"
done

imports=$("$mingw_triple-objdump" -p "$program")
if [[ "$imports" == *"DLL Name: Qt6Test.dll"* ]]; then
    log=$(mktemp --suffix=.txt)
    trap 'rm -f "$log"' EXIT
    status=0
    wine "$program" "$@" -o "$(windows_path "$log"),txt" || status=$?
    cat "$log"
    exit "$status"
fi
exec wine "$program" "$@"

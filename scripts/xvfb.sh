# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by every script that needs an X display of its own:
#   start_xvfb SCREEN [LOG]   e.g. start_xvfb 1024x768x24
# starts Xvfb, exports DISPLAY and sets xvfb_pid; the caller stops it (kill "$xvfb_pid").
# Xvfb picks a free display number itself and reports it, so parallel runs never share one.
# -noreset: by default the server resets when its last client leaves, and a client connecting
# during that reset (the next program a script starts) is refused.
start_xvfb() {
    local screen=$1 log=${2:-/dev/null} display_file number=""
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$display_file" >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        if [[ -s "$display_file" ]]; then
            number=$(tr -d '[:space:]' <"$display_file")
            break
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$display_file"
    [[ -n "$number" ]] || return 1
    export DISPLAY=":$number"
}

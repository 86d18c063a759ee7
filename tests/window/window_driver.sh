# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that drive the window probe (window_probe.cpp) with real key presses
# on an Xvfb display of their own. The caller sets `probe` and `work`, then calls start_display.

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

xvfb_pid=""
probe_pid=""
hog_pids=()
stop_hogs() {
    local pid
    for pid in "${hog_pids[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    hog_pids=()
}
stop_probe() {
    if [ -n "$probe_pid" ]; then
        kill -CONT "$probe_pid" 2>/dev/null
        kill "$probe_pid" 2>/dev/null
        wait "$probe_pid" 2>/dev/null
    fi
    probe_pid=""
}
cleanup() {
    stop_hogs
    stop_probe
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -n "${log:-}" ] && [ -f "$log" ]; then
        echo "--- what the window showed:"
        tail -n 30 "$log"
    fi
    exit 1
}

start_display() {
    mkdir -p "$work"
    # shellcheck source=scripts/xvfb.sh
    . "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
    start_xvfb 1024x768x24 "$work/xvfb.log" || fail "no free display for Xvfb"
    export QT_QPA_PLATFORM=xcb
}

# Starts the probe with its output in $log and waits for the main window; a command given
# after the name runs it (runuser -u nobody --).
start_probe() {
    local name=$1
    shift
    log="$work/$name.log"
    : >"$log"
    "$@" "$probe" >"$log" 2>"$work/$name.err" &
    probe_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Notenstatistik$' | head -n 1)
    [ -n "$window" ] || fail "the window \"Notenstatistik\" did not appear"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    origin_x=$X
    origin_y=$Y
    wait_for_line '^results ' 10
}

# Waits up to $2 seconds (default 20) for a line of the log matching the regular expression $1.
wait_for_line() {
    local pattern=$1 seconds=${2:-20} tries
    tries=$((seconds * 20))
    for _ in $(seq "$tries"); do
        grep -qE -- "$pattern" "$log" && return 0
        sleep 0.05
    done
    fail "no line matching '$pattern' within $seconds s"
}

# Waits up to $2 seconds for the line $1, exactly.
wait_for_exact_line() {
    local line=$1 seconds=${2:-20} tries
    tries=$((seconds * 20))
    for _ in $(seq "$tries"); do
        grep -qxF -- "$line" "$log" && return 0
        sleep 0.05
    done
    fail "no line '$line' within $seconds s"
}

# The last line of the log matching $1.
last_line() {
    grep -E -- "$1" "$log" | tail -n 1
}

# Clicks at client coordinates x y of the main window.
click_at() {
    # Without --sync, which waits for a move that does not come when the pointer is there.
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) sleep 0.1 click 1
}

# Waits until the visible window titled $1 has the keyboard focus; sets `dialog`.
wait_for_focus() {
    local title=$1
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
    [ -n "$dialog" ] || fail "the window \"$title\" did not appear"
    for _ in $(seq 200); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ] && return 0
        sleep 0.05
    done
    fail "the window \"$title\" did not get the keyboard focus"
}

# Presses keys with $key_delay ms between them. A word of the arguments is a key name of
# xdotool ("Return", "comma") or a string of single characters typed one by one.
press() {
    local word keys=()
    for word in "$@"; do
        case $word in
            Return | Escape | comma | period | minus | BackSpace | Tab) keys+=("$word") ;;
            *)
                local i c
                for ((i = 0; i < ${#word}; i++)); do
                    c=${word:i:1}
                    case $c in
                        .) c=period ;;
                        ,) c=comma ;;
                        -) c=minus ;;
                        /) c=slash ;;
                        _) c=underscore ;;
                    esac
                    keys+=("$c")
                done
                ;;
        esac
    done
    xdotool key --delay "${key_delay:-20}" "${keys[@]}"
}

# Presses keys while the probe is stopped, then lets it go on.
press_while_paused() {
    kill -STOP "$probe_pid"
    press "$@"
    sleep 0.2
    kill -CONT "$probe_pid"
}

# Keeps every processor busy until stop_hogs.
start_hogs() {
    local n
    for n in $(seq "$(nproc)"); do
        (while :; do :; done) &
        hog_pids+=($!)
    done
}

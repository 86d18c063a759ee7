#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the benchmark table with the goals beside the figures:
# - start-up against the text window, the program's four buttons and six labels with nothing
#   behind them: instructions from process start to the first painted frame (callgrind, the
#   median of 3 counts each), the peak resident set at that frame, and the wall-clock time of
#   alternating starts, whose median ratio is printed with the middle half of the ratios (it
#   moves with the machine's load; the instructions do not);
# - peak memory after a typed evaluation against a bare window with one edit field that gets
#   the same keys;
# - batch evaluation against a bare read-and-parse floor, awk and python3, linearity in the
#   number of files, and peak memory.
# The programs of one comparison run alternately; a ratio is the median of the per-round ratios.
# Installs what it needs; stops at the first failure.
# Usage: bench/run.sh [start-up pairs (41)] [batch rounds (11)] [memory rounds (5)]
set -euo pipefail
shopt -s inherit_errexit
root=$(cd "$(dirname "$0")/.." && pwd)
startup_rounds=${1:-41}
batch_rounds=${2:-11}
memory_rounds=${3:-5}
build=${NOTEN_BUILD_DIR:-$root/build}
bench_build=$root/build-bench
work=$(mktemp -d)
xvfb_pid=""
trap '[[ -z "$xvfb_pid" ]] || kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "bench/run.sh: $*" >&2
    exit 1
}

# What the benchmark runs beside what the build needs (scripts/setup-deps.sh).
needed=()
for package in valgrind xvfb xdotool time python3; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -qx 'install ok installed' ||
        needed+=("$package")
done
if [[ ${#needed[@]} -gt 0 ]]; then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
        "${needed[@]}" >/dev/null
fi

"$root/scripts/build.sh" --target notenstatistik notenstatistik-cli >/dev/null
cmake -S "$root/bench" -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$bench_build" >/dev/null
program=$build/bin/notenstatistik
cli=$build/bin/notenstatistik-cli
text_window=$bench_build/bin/text-window
bare_edit=$bench_build/bin/bare-line-edit-window
floor=$bench_build/bin/read-parse-floor
probe=$bench_build/lib/libfirst-frame-probe.so

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
column() { cut -d' ' -f"$1" "$2" | median; }
ratio() { awk -v a="$2" -v b="$3" '{print $a / $b}' "$1" | median; }  # file, numerator, denominator
spread() {  # file, numerator, denominator → the middle half of the per-round ratios
    awk -v a="$2" -v b="$3" '{print $a / $b}' "$1" | sort -g |
        awk '{v[NR] = $1} END {printf "%.3f to %.3f", v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)]}'
}

echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"

# shellcheck source=scripts/xvfb.sh
. "$root/scripts/xvfb.sh"
start_xvfb 1024x768x24 || fail "no display for Xvfb"
export XDG_RUNTIME_DIR=$work/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"

# One start to the first painted frame → "wall_us peak_kib".
first_frame() {
    local before output frame peak
    before=$(date +%s%N)
    output=$(LD_PRELOAD=$probe "$1")
    frame=$(awk '$1 == "first_frame_ns" {print $2}' <<<"$output")
    peak=$(awk '$1 == "peak_rss_kib" {print $2}' <<<"$output")
    [[ -n "$frame" && -n "$peak" ]] || fail "$1 reported no first frame"
    echo "$(((frame - before) / 1000)) $peak"
}
first_frame "$program" >/dev/null  # warms the caches
first_frame "$text_window" >/dev/null
: >"$work/startup"
for round in $(seq "$startup_rounds"); do
    # Each goes first in every other round, so that neither always finds the caches warmer.
    if ((round % 2)); then
        program_start=$(first_frame "$program")
        text_start=$(first_frame "$text_window")
    else
        text_start=$(first_frame "$text_window")
        program_start=$(first_frame "$program")
    fi
    echo "$program_start $text_start" >>"$work/startup"
done
# Columns: program 1-2, text window 3-4.

# Start-up instructions, which a loaded machine does not change: 3 counts of each, alternately;
# the callgrind files stay in build-bench/callgrind for a closer look.
callgrind_files=$bench_build/callgrind
rm -rf "$callgrind_files" && mkdir -p "$callgrind_files"
instructions() {  # name, count, library to preload or "", command... → instructions of the process
    local name=$1 count=$2 preload=$3 log pid refs
    shift 3
    log=$work/$name.$count.log
    LD_PRELOAD=$preload valgrind --tool=callgrind \
        --callgrind-out-file="$callgrind_files/$name.$count.%p" "$@" >/dev/null 2>"$log"
    # Only the process itself: a child it forks writes its own lines and file.
    pid=$(sed -n '1s/^==\([0-9]*\)==.*/\1/p' "$log")
    refs=$(awk -v pid="==$pid==" '$1 == pid && /refs:/ {gsub(",", "", $NF); print $NF}' "$log")
    [[ -n "$refs" ]] || fail "callgrind counted nothing for $name: $(tail -n 5 "$log")"
    find "$callgrind_files" -name "$name.$count.*" ! -name "$name.$count.$pid" -delete
    echo "$refs"
}
: >"$work/instructions"
for count in 1 2 3; do
    program_count=$(instructions notenstatistik "$count" "$probe" "$program")
    text_count=$(instructions text-window "$count" "$probe" "$text_window")
    echo "$program_count $text_count" >>"$work/instructions"
done
program_instructions=$(column 1 "$work/instructions")
text_instructions=$(column 2 "$work/instructions")

# Peak memory: the window after one typed evaluation, the bare edit window after the same keys.
window_of() {  # title (a pattern) → the id of a visible window with that title
    local id
    for _ in $(seq 400); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1) || id=""
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    fail "no window '$1' appeared"
}
no_window() {  # title (a pattern)
    for _ in $(seq 400); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    fail "the window '$1' stayed"
}
point_at() {  # window id: Xvfb has no window manager, so keys go to the window under the pointer
    xdotool mousemove --sync --window "$1" 200 150
}
peak_of_process() {  # pid → its peak resident set in KiB
    awk '$1 == "VmHWM:" {print $2}' "/proc/$1/status"
}
end_process() {
    kill "$1"
    wait "$1" 2>/dev/null || true  # ended by the signal above
}
window_peak() {
    local pid window
    "$program" >/dev/null 2>&1 &
    pid=$!
    window=$(window_of '^Notenstatistik$')
    point_at "$window"
    xdotool key Return  # "Noten eingeben" has the focus
    # One dialog stays for the whole entry and takes the keys typed ahead: 2, 3, then an empty
    # entry that ends it.
    window_of '^Einzelnote$' >/dev/null
    xdotool type 2 && xdotool key Return && xdotool type 3 && xdotool key Return
    xdotool key Return
    no_window '^Einzelnote$'
    peak_of_process "$pid"
    end_process "$pid"
}
edit_peak() {
    local pid window
    "$bare_edit" >/dev/null 2>&1 &
    pid=$!
    window=$(window_of '^Bare line edit window$')
    point_at "$window"
    xdotool key Return && xdotool type 2 && xdotool key Return
    xdotool type 3 && xdotool key Return && xdotool key Return
    window_of '^Bare line edit window 23$' >/dev/null
    peak_of_process "$pid"
    end_process "$pid"
}
: >"$work/peak"
for _ in $(seq "$memory_rounds"); do
    program_peak=$(window_peak)
    edit_window_peak=$(edit_peak)
    echo "$program_peak $edit_window_peak" >>"$work/peak"
done
# Columns: program 1, bare edit window 2.

# Batch: up to 1000 files of 1000 grades each.
mkdir -p "$work/files"
python3 - "$work/files" <<'PY'
import random, sys
random.seed(7)
for n in range(1000):
    with open(f"{sys.argv[1]}/klasse{n:04}.txt", "w") as f:
        f.write("1000\n")
        f.write("\n".join(f"{random.randint(10, 60) / 10}" for _ in range(1000)))
        f.write("\n")
PY
cat >"$work/stats.awk" <<'AWK'
function flush(  i, d, v) {
    if (n > 0) {
        m = s / n; v = 0
        for (i = 0; i < n; i++) { d = g[i] - m; v += d * d }
        printf "%s %d %.1f %.1f\n", name, n, m, sqrt(v / n)
    }
}
FNR == 1 { flush(); name = FILENAME; n = -1; k = 0; s = 0 }
{ for (i = 1; i <= NF; i++) { if (n < 0) n = $i + 0; else if (k < n) { g[k++] = $i + 0; s += $i } } }
END { flush() }
AWK
cat >"$work/stats.py" <<'PY'
import statistics, sys
for path in sys.argv[1:]:
    with open(path) as f:
        tokens = f.read().split()
    count = int(tokens[0])
    grades = [float(t) for t in tokens[1:count + 1]]
    print(path, count, statistics.mean(grades), statistics.pstdev(grades))
PY
files=("$work"/files/*.txt)
TIMEFORMAT='%3R %3U %3S'
timed() {  # command... → "wall_s processor_s"
    local t
    t=$({ time "$@" >/dev/null; } 2>&1)
    awk '{printf "%s %.3f\n", $1, $2 + $3}' <<<"$t"
}
: >"$work/batch"
for _ in $(seq "$batch_rounds"); do
    cli_time=$(timed "$cli" "${files[@]}")
    floor_time=$(timed "$floor" "${files[@]}")
    awk_time=$(timed awk -f "$work/stats.awk" "${files[@]}")
    python_time=$(timed python3 "$work/stats.py" "${files[@]}")
    echo "$cli_time $floor_time $awk_time $python_time" >>"$work/batch"
done
# Columns: CLI 1-2, floor 3-4, awk 5-6, python3 7-8.

# The fixed cost of a CLI run (loading Qt Core for the locale included): 20 starts with
# --version against 20 starts of the floor without files.
starts() {  # command... → "wall_ms" of one start, averaged over 20
    local t
    t=$({ time for _ in {1..20}; do "$@" >/dev/null; done; } 2>&1)
    awk '{printf "%.3f\n", $1 / 20 * 1000}' <<<"$t"
}
: >"$work/start"
for _ in $(seq "$batch_rounds"); do
    cli_start=$(starts "$cli" --version)
    floor_start=$(starts "$floor")
    echo "$cli_start $floor_start" >>"$work/start"
done
peak_of() { { /usr/bin/time -f '%M' "$@" >/dev/null; } 2>&1 | tail -n 1; }
cli_peak=$(peak_of "$cli" "${files[@]}")
floor_peak=$(peak_of "$floor" "${files[@]}")
awk_peak=$(peak_of awk -f "$work/stats.awk" "${files[@]}")
python_peak=$(peak_of python3 "$work/stats.py" "${files[@]}")

# Linearity: the CLI on the first 250, 500 and all 1000 files, alternately.
: >"$work/linear"
for _ in $(seq "$batch_rounds"); do
    time_250=$(timed "$cli" "${files[@]:0:250}")
    time_500=$(timed "$cli" "${files[@]:0:500}")
    time_1000=$(timed "$cli" "${files[@]}")
    echo "$time_250 $time_500 $time_1000" >>"$work/linear"
done
peak_250=$(peak_of "$cli" "${files[@]:0:250}")

# Batch instructions: steady on a loaded machine, where timings are not.
cli_instructions=$(instructions cli 1 "" "$cli" "${files[@]}")
floor_instructions=$(instructions floor 1 "" "$floor" "${files[@]}")
cli_instructions_250=$(instructions cli-250 1 "" "$cli" "${files[@]:0:250}")
cli_instructions_0=$(instructions cli-version 1 "" "$cli" --version)  # the fixed cost of a run
rm -f "$callgrind_files"/cli* "$callgrind_files"/floor*

echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo
scale() { awk -v v="$1" -v f="$2" 'BEGIN {print v * f}'; }
quotient() { awk -v a="$1" -v b="$2" 'BEGIN {print a / b}'; }
row() {  # label value reference unit ratio [goal]
    printf "%-62s %9.1f %-3s %9.1f %-3s %7.3f  %s\n" "$1" "$2" "$4" "$3" "$4" "$5" "${6:-}"
}
s=$work/startup p=$work/peak b=$work/batch l=$work/linear
printf "%-62s %13s %13s %7s  %s\n" "median of paired rounds" "value" "reference" "ratio" "goal"
instruction_ratio=$(quotient "$program_instructions" "$text_instructions")
row "start-up instructions, callgrind (median of 3) vs text window" \
    "$(scale "$program_instructions" 1e-6)" "$(scale "$text_instructions" 1e-6)" M \
    "$instruction_ratio" "<= 1.15"
row "peak RSS at the first frame ($startup_rounds pairs) vs text window" \
    "$(scale "$(column 2 "$s")" 0.0009765625)" "$(scale "$(column 4 "$s")" 0.0009765625)" MiB \
    "$(ratio "$s" 2 4)" "<= 1.15"
row "start-up wall to the first frame ($startup_rounds pairs) vs text window" \
    "$(scale "$(column 1 "$s")" 1e-3)" "$(scale "$(column 3 "$s")" 1e-3)" ms "$(ratio "$s" 1 3)" \
    "(printed; moves with the load)"
printf "%-62s %s\n" "  middle half of its per-pair ratios" "$(spread "$s" 1 3)"
row "peak RSS after a typed evaluation ($memory_rounds rounds) vs bare edit" \
    "$(scale "$(column 1 "$p")" 0.0009765625)" "$(scale "$(column 2 "$p")" 0.0009765625)" MiB \
    "$(ratio "$p" 1 2)" "<= 1.10"
echo
row "batch 1000 x 1000 wall ($batch_rounds rounds): CLI vs floor" "$(scale "$(column 1 "$b")" 1e3)" \
    "$(scale "$(column 3 "$b")" 1e3)" ms "$(ratio "$b" 1 3)" "<= 2"
row "batch processor time: CLI vs floor" "$(scale "$(column 2 "$b")" 1e3)" \
    "$(scale "$(column 4 "$b")" 1e3)" ms "$(ratio "$b" 2 4)"
row "batch wall: awk vs CLI (times faster)" "$(scale "$(column 5 "$b")" 1e3)" \
    "$(scale "$(column 1 "$b")" 1e3)" ms "$(ratio "$b" 5 1)" ">= 10"
row "batch processor time: awk vs CLI (times faster)" "$(scale "$(column 6 "$b")" 1e3)" \
    "$(scale "$(column 2 "$b")" 1e3)" ms "$(ratio "$b" 6 2)"
row "batch wall: python3 vs CLI (times faster)" "$(scale "$(column 7 "$b")" 1e3)" \
    "$(scale "$(column 1 "$b")" 1e3)" ms "$(ratio "$b" 7 1)"
row "batch instructions (callgrind, one run): CLI vs floor" "$(scale "$cli_instructions" 1e-6)" \
    "$(scale "$floor_instructions" 1e-6)" M "$(quotient "$cli_instructions" "$floor_instructions")"
row "CLI start (--version, $batch_rounds x 20) vs floor start" "$(column 1 "$work/start")" \
    "$(column 2 "$work/start")" ms "$(ratio "$work/start" 1 2)"
row "batch peak RSS: CLI vs floor" "$(scale "$cli_peak" 0.0009765625)" "$(scale "$floor_peak" 0.0009765625)" \
    MiB "$(quotient "$cli_peak" "$floor_peak")"
row "batch peak RSS: awk vs python3" "$(scale "$awk_peak" 0.0009765625)" "$(scale "$python_peak" 0.0009765625)" \
    MiB "$(quotient "$awk_peak" "$python_peak")"
echo
# Linear: each further file costs the same; the fixed start-up cost drops out.
further_500=$(awk -v a="$(column 3 "$l")" -v b="$(column 1 "$l")" 'BEGIN {print (a - b) / 250 * 1e6}')
further_1000=$(awk -v a="$(column 5 "$l")" -v b="$(column 3 "$l")" 'BEGIN {print (a - b) / 500 * 1e6}')
row "CLI wall per further file: 500 to 1000 vs 250 to 500" "$further_1000" "$further_500" us \
    "$(quotient "$further_1000" "$further_500")" "about 1 (linear)"
per_file_1000=$(awk -v a="$cli_instructions" -v b="$cli_instructions_250" 'BEGIN {print (a - b) / 750}')
per_file_250=$(awk -v a="$cli_instructions_250" -v b="$cli_instructions_0" 'BEGIN {print (a - b) / 250}')
row "CLI instructions per file: 250 to 1000 vs first 250" "$(scale "$per_file_1000" 1e-3)" \
    "$(scale "$per_file_250" 1e-3)" k "$(quotient "$per_file_1000" "$per_file_250")" \
    "about 1 (linear)"
row "CLI wall, 1000 files vs 250 files" "$(scale "$(column 5 "$l")" 1e3)" \
    "$(scale "$(column 1 "$l")" 1e3)" ms "$(ratio "$l" 5 1)" "below 4 (fixed cost shared)"
row "CLI peak RSS: 1000 files vs 250 files" "$(scale "$cli_peak" 0.0009765625)" \
    "$(scale "$peak_250" 0.0009765625)" MiB "$(quotient "$cli_peak" "$peak_250")" "about 1 (flat)"

# A missed start-up goal is shown where its instructions go: the program's functions with the
# most instructions, callees included, beside the text window's.
if awk -v r="$instruction_ratio" 'BEGIN {exit !(r > 1.15)}'; then
    for name in notenstatistik text-window; do
        echo
        echo "start-up instructions of $name by function, callees included (first count):"
        callgrind_annotate --inclusive=yes "$callgrind_files/$name.1".* 2>/dev/null |
            awk '/file:function/ {listing = 1; next} listing && NF' | head -n 40
    done
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the benchmark table with the goals beside the figures: start-up against a bare QWidget
# window (and, as the old anchor, a bare Qt Charts window), peak memory after a typed evaluation
# against a bare window with one edit field that gets the same keys, batch evaluation against a bare read-and-parse floor,
# awk and python3, linearity in the number of files, and peak memory. The programs of one
# comparison run alternately; a ratio is the median of the per-round ratios. Single start-ups
# scatter by a tenth and more on a shared machine, so the median takes many rounds to settle
# within a few hundredths; the middle half of the start-up ratios is printed beside it.
# Usage: bench/run.sh [start-up rounds (101)] [batch rounds (11)] [memory rounds (5)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
startup_rounds=${1:-101}
batch_rounds=${2:-11}
memory_rounds=${3:-5}
build=${NOTEN_BUILD_DIR:-$root/build}
bench_build=$root/build-bench
work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

"$root/scripts/build.sh" --target notenstatistik notenstatistik-cli >/dev/null
command -v python3 >/dev/null || { echo "python3 is needed for the comparison" >&2; exit 1; }
# Only the old anchor, the bare chart window, needs Qt Charts; the program does not.
if ! dpkg-query -W -f='${Status}' qt6-charts-dev 2>/dev/null | grep -q 'install ok installed'; then
    sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        qt6-charts-dev libqt6opengl6-dev >/dev/null
fi
cmake -S "$root/bench" -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$bench_build" >/dev/null
program=$build/bin/notenstatistik
cli=$build/bin/notenstatistik-cli
bare=$bench_build/bin/bare-chart-window
bare_widget=$bench_build/bin/bare-widget-window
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
start_xvfb 1024x768x24
xvfb=$xvfb_pid
export XDG_RUNTIME_DIR=$work/runtime && mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# Start-up: process start to the first painted frame → "wall_us processor_us peak_kib".
startup() {
    local before output after
    before=$(date +%s%N)
    output=$(LD_PRELOAD=$probe "$1")
    after=$(awk '/first_frame_ns/ {print $2}' <<<"$output")
    echo "$(((after - before) / 1000)) $(awk '/processor_us/ {print $2}' <<<"$output")" \
        "$(awk '/peak_rss_kib/ {print $2}' <<<"$output")"
}
for p in "$program" "$bare" "$bare_widget"; do startup "$p" >/dev/null; done  # warm the caches
: >"$work/startup"
for _ in $(seq "$startup_rounds"); do
    echo "$(startup "$program") $(startup "$bare") $(startup "$bare_widget")" >>"$work/startup"
done
# Columns: program 1-3, bare chart window 4-6, bare widget window 7-9.

# Peak memory: the window after one typed evaluation; the bare edit window after the same keys;
# the bare windows after their first frame.
typed_keys() {  # the keys of one evaluation of 2 and 3, the first Return opening the dialog
    xdotool key Return
    [[ -z "${1:-}" ]] || timeout 20 xdotool search --sync --onlyvisible --name "$1" >/dev/null
    xdotool type 2; xdotool key Return; sleep 0.3
    xdotool type 3; xdotool key Return; sleep 0.3
    xdotool key Return; sleep 0.5
}
edit_peak() {
    "$bare_edit" >/dev/null 2>&1 &
    local pid=$!
    timeout 20 xdotool search --sync --onlyvisible --name '^Bare line edit window$' >/dev/null
    typed_keys
    awk '/VmHWM/ {print $2}' "/proc/$pid/status"
    kill "$pid"; wait "$pid" 2>/dev/null || true
}
window_peak() {
    "$program" >/dev/null 2>&1 &
    local pid=$!
    timeout 20 xdotool search --sync --onlyvisible --name '^Notenstatistik$' >/dev/null
    typed_keys '^Einzelnote$'
    awk '/VmHWM/ {print $2}' "/proc/$pid/status"
    kill "$pid"; wait "$pid" 2>/dev/null || true
}
bare_peak() {  # program title
    "$1" >/dev/null 2>&1 &
    local pid=$!
    timeout 20 xdotool search --sync --onlyvisible --name "^$2\$" >/dev/null
    sleep 0.5
    awk '/VmHWM/ {print $2}' "/proc/$pid/status"
    kill "$pid"; wait "$pid" 2>/dev/null || true
}
: >"$work/peak"
for _ in $(seq "$memory_rounds"); do
    echo "$(window_peak) $(bare_peak "$bare" 'Bare chart window')" \
        "$(bare_peak "$bare_widget" 'Bare widget window')" "$(edit_peak)" >>"$work/peak"
done
# Columns: program 1, bare chart window 2, bare widget window 3, bare edit window 4.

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
    echo "$(timed "$cli" "${files[@]}") $(timed "$floor" "${files[@]}")" \
        "$(timed awk -f "$work/stats.awk" "${files[@]}")" \
        "$(timed python3 "$work/stats.py" "${files[@]}")" >>"$work/batch"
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
    echo "$(starts "$cli" --version) $(starts "$floor")" >>"$work/start"
done
peak_of() { { /usr/bin/time -f '%M' "$@" >/dev/null; } 2>&1 | tail -n 1; }
cli_peak=$(peak_of "$cli" "${files[@]}")
floor_peak=$(peak_of "$floor" "${files[@]}")
awk_peak=$(peak_of awk -f "$work/stats.awk" "${files[@]}")
python_peak=$(peak_of python3 "$work/stats.py" "${files[@]}")

# Linearity: the CLI on the first 250, 500 and all 1000 files, alternately.
: >"$work/linear"
for _ in $(seq "$batch_rounds"); do
    echo "$(timed "$cli" "${files[@]:0:250}") $(timed "$cli" "${files[@]:0:500}")" \
        "$(timed "$cli" "${files[@]}")" >>"$work/linear"
done
peak_250=$(peak_of "$cli" "${files[@]:0:250}")

# Instructions: steady on a loaded machine, where timings are not.
instructions() {  # library to preload or "", command... → instructions of that process alone
    local preload=$1
    shift
    LD_PRELOAD=$preload valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        awk 'match($0, /^==[0-9]+==/) && pid == "" {pid = substr($0, 1, RLENGTH)}
             index($0, pid) == 1 && /refs:/ {gsub(",", "", $NF); print $NF}'
}
if command -v valgrind >/dev/null; then
    cli_instructions=$(instructions "" "$cli" "${files[@]}")
    floor_instructions=$(instructions "" "$floor" "${files[@]}")
    cli_instructions_250=$(instructions "" "$cli" "${files[@]:0:250}")
    cli_instructions_0=$(instructions "" "$cli" --version)  # the fixed cost of a run
    # Start-up to the first frame: the probe ends the process there.
    program_instructions=$(instructions "$probe" "$program")
    bare_instructions=$(instructions "$probe" "$bare")
    bare_widget_instructions=$(instructions "$probe" "$bare_widget")
fi

echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo
scale() { awk -v v="$1" -v f="$2" 'BEGIN {print v * f}'; }
quotient() { awk -v a="$1" -v b="$2" 'BEGIN {print a / b}'; }
row() {  # label value reference unit ratio [goal]
    printf "%-54s %9.1f %-3s %9.1f %-3s %7.3f  %s\n" "$1" "$2" "$4" "$3" "$4" "$5" "${6:-}"
}
s=$work/startup p=$work/peak b=$work/batch l=$work/linear
printf "%-54s %13s %13s %7s  %s\n" "median of paired rounds" "value" "reference" "ratio" "goal"
row "start-up wall ($startup_rounds pairs) vs bare QWidget window" "$(scale "$(column 1 "$s")" 1e-3)" \
    "$(scale "$(column 7 "$s")" 1e-3)" ms "$(ratio "$s" 1 7)" "<= 1.10"
printf "%-54s %s\n" "  middle half of its per-pair ratios" "$(spread "$s" 1 7)"
row "start-up wall vs bare chart window (old anchor)" "$(scale "$(column 1 "$s")" 1e-3)" \
    "$(scale "$(column 4 "$s")" 1e-3)" ms "$(ratio "$s" 1 4)"
printf "%-54s %s\n" "  middle half of its per-pair ratios" "$(spread "$s" 1 4)"
row "start-up processor time vs bare chart window" "$(scale "$(column 2 "$s")" 1e-3)" \
    "$(scale "$(column 5 "$s")" 1e-3)" ms "$(ratio "$s" 2 5)"
row "start-up processor time vs bare QWidget window" "$(scale "$(column 2 "$s")" 1e-3)" \
    "$(scale "$(column 8 "$s")" 1e-3)" ms "$(ratio "$s" 2 8)"
if [[ -n "${program_instructions:-}" ]]; then
    row "start-up instructions (callgrind, one run) vs bare chart" \
        "$(scale "$program_instructions" 1e-6)" "$(scale "$bare_instructions" 1e-6)" M \
        "$(quotient "$program_instructions" "$bare_instructions")"
    row "start-up instructions (callgrind, one run) vs bare QWidget" \
        "$(scale "$program_instructions" 1e-6)" "$(scale "$bare_widget_instructions" 1e-6)" M \
        "$(quotient "$program_instructions" "$bare_widget_instructions")"
fi
row "peak RSS at first frame vs bare chart window" "$(scale "$(column 3 "$s")" 0.0009765625)" \
    "$(scale "$(column 6 "$s")" 0.0009765625)" MiB "$(ratio "$s" 3 6)"
row "peak RSS at first frame vs bare QWidget window" "$(scale "$(column 3 "$s")" 0.0009765625)" \
    "$(scale "$(column 9 "$s")" 0.0009765625)" MiB "$(ratio "$s" 3 9)"
row "peak RSS after a typed evaluation ($memory_rounds rounds) vs bare edit" "$(scale "$(column 1 "$p")" 0.0009765625)" \
    "$(scale "$(column 4 "$p")" 0.0009765625)" MiB "$(ratio "$p" 1 4)" "<= 1.10"
row "peak RSS after an evaluation vs bare chart window" "$(scale "$(column 1 "$p")" 0.0009765625)" \
    "$(scale "$(column 2 "$p")" 0.0009765625)" MiB "$(ratio "$p" 1 2)"
row "peak RSS after an evaluation vs bare QWidget window" "$(scale "$(column 1 "$p")" 0.0009765625)" \
    "$(scale "$(column 3 "$p")" 0.0009765625)" MiB "$(ratio "$p" 1 3)"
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
if [[ -n "${cli_instructions:-}" ]]; then
    row "batch instructions (callgrind, one run): CLI vs floor" "$(scale "$cli_instructions" 1e-6)" \
        "$(scale "$floor_instructions" 1e-6)" M "$(quotient "$cli_instructions" "$floor_instructions")"
fi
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
if [[ -n "${cli_instructions:-}" ]]; then
    per_file_1000=$(awk -v a="$cli_instructions" -v b="$cli_instructions_250" 'BEGIN {print (a - b) / 750}')
    per_file_250=$(awk -v a="$cli_instructions_250" -v b="$cli_instructions_0" 'BEGIN {print (a - b) / 250}')
    row "CLI instructions per file: 250 to 1000 vs first 250" "$(scale "$per_file_1000" 1e-3)" \
        "$(scale "$per_file_250" 1e-3)" k "$(quotient "$per_file_1000" "$per_file_250")" \
        "about 1 (linear)"
fi
row "CLI wall, 1000 files vs 250 files" "$(scale "$(column 5 "$l")" 1e3)" \
    "$(scale "$(column 1 "$l")" 1e3)" ms "$(ratio "$l" 5 1)" "below 4 (fixed cost shared)"
row "CLI peak RSS: 1000 files vs 250 files" "$(scale "$cli_peak" 0.0009765625)" \
    "$(scale "$peak_250" 0.0009765625)" MiB "$(quotient "$cli_peak" "$peak_250")" "about 1 (flat)"

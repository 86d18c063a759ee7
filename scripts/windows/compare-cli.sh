#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Linux notenstatistik-cli and the Windows one (under Wine) on the same grade files,
# standard input and options, and fails unless standard output, standard error and the exit
# status are the same byte for byte: text, --json and --csv, files that fail, a file name with
# umlauts, CR LF files, UTF-8 with a byte-order mark and UTF-16, standard input from a pipe,
# typed grades, "*" and "?" (which the Linux shell expands and the Windows program itself),
# point files and typed scores through a grading key and its table, and every grade of the
# number corpus.
# Usage: compare-cli.sh LINUX_CLI WINDOWS_CLI WORK_FOLDER (Wine set up by the caller)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
linux_cli=$1
windows_cli=$2
work=$3
mkdir -p "$work/files"
cd "$work/files"

printf '3\n2.5 1 4\n' >klasse.txt
printf '4\n1 2 3 4.5\n' >'Ümlaut ä.txt'
printf '3\r\n2.5\r\n1\r\n4\r\n' >crlf.txt
printf '4\n1 2\n' >kurz.txt
printf '2\n1 x\n' >kaputt.txt
printf '5\n0.2 7 3 6.5 5\n' >aussen.txt
printf '12\n1 2 2 3 3 3 4 4 5 5 5 6\n' >mathe.txt
printf '3\n2.5 1 4\n5\n' >mehr.txt
printf '1\n1\n' >k1.txt
printf '1\n2\n' >k2.txt
mkdir -p ordner
printf '1\n5\n' >ordner/n.txt
files=(klasse.txt 'Ümlaut ä.txt' crlf.txt kurz.txt kaputt.txt aussen.txt mathe.txt mehr.txt ordner
    fehlt.txt)

cases=0
failures=0
# compare LOCALE INPUT ARGUMENTS...: both programs with LC_ALL=LOCALE, INPUT on standard input;
# the Windows one gets the array windows_arguments instead where the caller sets it.
compare() {
    local locale=$1 input=$2
    shift 2
    local -a windows=("$@")
    [[ -v windows_arguments ]] && windows=("${windows_arguments[@]}")
    local status_linux=0 status_windows=0
    printf '%b' "$input" | env -i LC_ALL="$locale" "$linux_cli" "$@" \
        >"$work/linux.out" 2>"$work/linux.err" || status_linux=$?
    for _ in 1 2; do
        status_windows=0
        printf '%b' "$input" | LC_ALL=$locale wine "$windows_cli" "${windows[@]}" \
            >"$work/windows.out" 2>"$work/windows.err" || status_windows=$?
        # The program always says why it fails; a failure without a word, or with only Wine's
        # own "wine client error" (its server connection lost on a loaded machine), is Wine
        # failing, which is tried once more.
        if [[ $status_windows == 0 ]] || { [[ -s $work/windows.out || -s $work/windows.err ]] &&
            ! grep -q '^wine client error' "$work/windows.err"; }; then
            break
        fi
        echo "Wine failed without the program's word (exit $status_windows); once more"
    done
    cases=$((cases + 1))
    if [[ $status_linux != "$status_windows" ]] || ! cmp -s "$work/linux.out" "$work/windows.out" ||
        ! cmp -s "$work/linux.err" "$work/windows.err"; then
        failures=$((failures + 1))
        echo "DIFFERENT: LC_ALL=$locale notenstatistik-cli ${*:1:12} (exit $status_linux / $status_windows)"
        diff <(od -c "$work/linux.out") <(od -c "$work/windows.out") | head -n 10 || true
        diff <(od -c "$work/linux.err") <(od -c "$work/windows.err") | head -n 10 || true
    fi
}

for locale in de_DE.UTF-8 C.UTF-8; do
    compare "$locale" '' "${files[@]}"
    compare "$locale" '' --json "${files[@]}"
    compare "$locale" '' --csv "${files[@]}"
    compare "$locale" '3\n1 2 3\n' -
    compare "$locale" '3\n1 2 3\n4\n' --json -
    compare "$locale" '3\r\n1 2 3\r\n' --csv -
    compare "$locale" '2\n1.5\n' --json klasse.txt - 'Ümlaut ä.txt'
    compare "$locale" '2,5\n2.5\n3\n0\n' --eingabe
    compare "$locale" '2,5\r\n3\r\n\r\n' --eingabe --csv crlf.txt
    compare "$locale" '' --eingabe --json
    compare "$locale" '' --json --csv klasse.txt
    compare "$locale" '' --eingabe -
    compare "$locale" '' --unbekannt
    compare "$locale" '' --version
    compare "$locale" '' --help
    compare "$locale" '' -- --json
done

# compare_wildcards LOCALE ARGUMENTS...: the Linux program gets the arguments as a shell expands
# them, the Windows one as cmd.exe passes them, with "*" and "?" left to the program.
compare_wildcards() {
    local locale=$1
    shift
    local -a windows_arguments=("$@") expanded
    local LC_ALL=C.UTF-8
    # The shell's expansion in a UTF-8 locale, where "?" is one character and not one byte.
    # shellcheck disable=SC2068 # unquoted, so that the shell expands the patterns
    mapfile -d '' -t expanded < <(printf '%s\0' $@)
    compare "$locale" '' "${expanded[@]}"
}

for locale in de_DE.UTF-8 C.UTF-8; do
    compare_wildcards "$locale" '*.txt'
    compare_wildcards "$locale" --json 'k?.txt' '?mlaut*' 'ordner/?.txt'
    compare_wildcards "$locale" --csv 'k?.txt' - '*.txt'
    compare "$locale" '' '/?'
done

# Notepad's encodings: a UTF-8 byte-order mark is read past, UTF-16 in either byte order is
# refused, in files and on standard input.
printf '\xef\xbb\xbf3\r\n2.5\r\n1\r\n4\r\n' >bom.txt
printf '\xff\xfe3\0\r\0\n\0' >utf16le.txt
printf '\xfe\xff\0003\0\r\0\n' >utf16be.txt
for locale in de_DE.UTF-8 C.UTF-8; do
    compare "$locale" '' bom.txt utf16le.txt utf16be.txt klasse.txt
    compare "$locale" '' --json bom.txt utf16le.txt utf16be.txt
    compare "$locale" '\xef\xbb\xbf2\r\n1 2\r\n' --csv -
    compare "$locale" '\xff\xfe2\0' -
done

# Point files through a grading key: each preset, tendencies, own limits, the key table alone,
# wrong scores and a key out of range.
printf '4\n55.5 49 30 17.5\n' >punkte.txt
printf '12\n60 57 56.5 55.5 55 53.5 53 51.5 51 49 48.5 0\n' >tendenz.txt
printf '3\n12 -2 4\n' >negativ.txt
printf '2\n60.5 1\n' >zuviel.txt
printf '2 1 12.25\n' >halb.txt
for locale in de_DE.UTF-8 C.UTF-8; do
    compare "$locale" '' --punkte 60 punkte.txt tendenz.txt negativ.txt zuviel.txt halb.txt fehlt.txt
    compare "$locale" '' --json --punkte 60 --tendenz punkte.txt tendenz.txt negativ.txt
    compare "$locale" '' --csv --punkte 60 --schluessel linear:45,5 punkte.txt zuviel.txt
    compare "$locale" '' --punkte=37.5 --schluessel 95,80,65,45,20 --tendenz --schluessel-tabelle
    compare "$locale" '' --json --punkte 1 --tendenz --schluessel-tabelle
    compare "$locale" '' --csv --punkte 60 --schluessel linear --schluessel-tabelle
    compare "$locale" '4\n55.5 49 30 17.5\n' --punkte 60 --json -
    compare "$locale" '55,5\r\n61\r\n30\r\n\r\n' --punkte 60 --eingabe
    compare "$locale" '' --punkte 60 --schluessel 90,80,80,50,30 punkte.txt
    compare "$locale" '' --punkte 0 punkte.txt
done

# Every corpus string of the grade grammar as a one-grade file, read through --json (which
# writes the float exactly), in batches that keep the Windows command line short.
mkdir -p corpus
cd corpus
grammar='^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$'
cut -d' ' -f5 "$root"/tests/data/parse-number-fxx/*.txt | grep -E "$grammar" |
    awk '{ name = sprintf("%05d.txt", NR); printf "1\n%s\n", $0 > name; close(name) }'
corpus_files=(*.txt)
for ((start = 0; start < ${#corpus_files[@]}; start += 500)); do
    compare C.UTF-8 '' --json "${corpus_files[@]:start:500}"
done
echo "compared the Linux and the Windows notenstatistik-cli in $cases cases" \
    "(${#corpus_files[@]} corpus grades): $failures different"
[[ $failures -eq 0 ]]

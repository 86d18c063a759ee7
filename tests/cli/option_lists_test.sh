#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The options that `notenstatistik-cli --help` lists are those of docs/cli.md and of both
# manual pages, no more and no fewer.
# Usage: option_lists_test.sh CLI DOCS-CLI-MD MANUAL-PAGE...
set -u

cli=$1
docs=$2
shift 2

# "  -h, --help  text" -> -h --help, one a line; an option's value ("--punkte MAX") is left out.
help_options() {
    "$cli" --help | sed -n '/^Optionen:/,/^$/p' | grep -E '^  -' |
        sed -E 's/^  //; s/  .*//; s/, /\n/g' | sed -E 's/ .*//' | sort
}

# "- `-h`, `--help`: text" under the heading of the options, values left out as above.
docs_options() {
    sed -n '/^## Optionen/,/^## /p' "$docs" | grep -E '^- `' | sed -E 's/`: .*/`/' |
        grep -oE '`[^`]+`' | tr -d '`' | sed -E 's/ .*//' | sort
}

# The tags of the tagged paragraphs (.TP) under OPTIONS / OPTIONEN.
man_options() {
    awk '/^\.SH/ { in_options = ($2 ~ /^OPTION/) } in_options && tagged { print } { tagged = in_options && /^\.TP/ }' "$1" |
        sed -E 's/^\.BR? //; s/\\%//g; s/\\-/-/g; s/"//g; s/,/ /g' | tr -s ' ' '\n' |
        grep -E '^-' | sort
}

expected=$(help_options)
if [ -z "$expected" ]; then
    echo "FAIL: no options found in --help"
    exit 1
fi
status=0
compare() {
    if [ "$2" != "$expected" ]; then
        echo "FAIL: the options of $1 differ from --help:"
        diff <(echo "$expected") <(echo "$2") | sed 's/^/  /'
        status=1
    fi
}
compare "$docs" "$(docs_options)"
for page in "$@"; do
    compare "$page" "$(man_options "$page")"
done
[ "$status" -eq 0 ] && echo "The same options everywhere: $(echo "$expected" | tr '\n' ' ')"
exit $status

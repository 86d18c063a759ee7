#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what a user gets: builds the Debian package (scripts/package.sh), installs the build
# into a staging folder and compares its files with packaging/installed-files.txt, validates the
# desktop entry, the AppStream metadata and the manual pages, runs lintian, then installs the
# package on this machine, runs both programs from /usr/bin and removes the package again.
# Needs root or sudo: it installs and removes the package notenstatistik.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app_id=de.notenstatistik.Notenstatistik

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
ok() {
    echo "ok: $*"
}

# Run by the check itself under xvfb-run: starts the installed window program, waits for its
# window and ends it with "Quit".
if [[ "${1:-}" == --quit-window ]]; then
    # shellcheck source=scripts/main-window.sh
    source "$root/scripts/main-window.sh"
    export QT_QPA_PLATFORM=xcb
    /usr/bin/notenstatistik &
    program=$!
    window=$(find_main_window 30) || { kill "$program"; fail "no window"; }
    # The window's class is what the desktop entry announces, so a dock groups the two.
    wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    startup_wm_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$app_id.desktop")
    [[ -n "$wm_class" && "$wm_class" == "$startup_wm_class" ]] ||
        { kill "$program"; fail "window class '$wm_class', desktop entry StartupWMClass '$startup_wm_class'"; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [[ "$WIDTH" == 400 && "$HEIGHT" == 274 ]] ||
        { kill "$program"; fail "client area ${WIDTH}x${HEIGHT}, expected 400x274"; }
    sleep 0.5  # lets the window finish mapping before the click
    quit_main_window "$window" "$program" ||
        { kill "$program" 2>/dev/null; fail "\"Quit\" on /usr/bin/notenstatistik"; }
    exit 0
fi

# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
# installed, config-files, not-installed, or nothing when dpkg never heard of the package.
package_state() {
    dpkg-query -W -f='${db:Status-Status}' notenstatistik 2>/dev/null || true
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb=$("$root/scripts/package.sh" | tail -n 1)
build=$(dirname "$deb")
[[ -f "$deb" ]] || fail "scripts/package.sh built no package"
version=$(dpkg-deb --field "$deb" Version)
ok "built $deb"

# The expected list, without its comment lines.
grep -v '^#' "$root/packaging/installed-files.txt" >"$work/expected"

# Installed into a staging folder.
stage=$work/stage
DESTDIR=$stage cmake --install "$build" >/dev/null
(cd "$stage" && find . -type f -o -type l) | sed 's|^\.||' | LC_ALL=C sort >"$work/staged"
diff -u "$work/expected" "$work/staged" || fail "cmake --install put other files than expected"
ok "cmake --install puts exactly the expected files"

# The package holds the same files.
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' | LC_ALL=C sort \
    >"$work/packaged"
diff -u "$work/expected" "$work/packaged" || fail "the package holds other files than expected"
ok "the package holds exactly the expected files"

desktop-file-validate "$stage/usr/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate"
ok "desktop-file-validate"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "appstreamcli validate"
ok "appstreamcli validate --no-net"

for page in "$stage"/usr/share/man/man1/*.1.gz "$stage"/usr/share/man/de/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 \
        >/dev/null)
    [[ -z "$warnings" ]] || fail "manual page $page: $warnings"
done
ok "manual pages (English and German) format without warnings"

# The words a page breaks at line ends over a range of widths, as "Abwei-chung".
hyphenated_words() {
    for width in $(seq 50 5 100); do
        LC_ALL=C.UTF-8 MANWIDTH=$width man -E UTF-8 -l "$1" 2>/dev/null |
            awk '{ sub(/^ +/, "") } held != "" { split($0, next_words, " "); print held next_words[1] }
                 { held = "" } /‐$/ { count = split($0, words, " "); held = words[count] }'
    done | sort -u
}
for page in "$stage"/usr/share/man/de/man1/*.1.gz; do
    words=$(hyphenated_words "$page")
    [[ -n "$words" ]] || fail "$page: no word is hyphenated at any width"
    # English patterns split German words inside "ei" and "ch" ("Leerze-ichen", "Abwe-ichung").
    wrong=$(grep -E 'e‐i|c‐h' <<<"$words" || true)
    [[ -z "$wrong" ]] || fail "$page hyphenates by English rules: $wrong"
done
ok "German manual pages hyphenate by German rules"

# One version everywhere: project(), the programs, the changelog and the AppStream release.
[[ "$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Version)" == "$version" ]] ||
    fail "packaging/changelog does not start with version $version"
grep -q "<release version=\"$version\"" "$stage/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the AppStream metadata has no release $version"
grep -q '^StartupWMClass=' "$stage/usr/share/applications/$app_id.desktop" ||
    fail "the desktop entry has no StartupWMClass"
ok "version $version agrees; the desktop entry names the window class"

lintian_output=$(lintian --fail-on none "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[[ -z "$lintian_output" ]] || echo "$lintian_output"
if grep -q '^[EW]:' <<<"$lintian_output"; then
    fail "lintian reports errors or warnings"
fi
ok "lintian: no errors, no warnings"

# Installed on this machine as a user would install it.
if [[ -n "$(package_state)" && "$(package_state)" != not-installed ]]; then
    "${sudo[@]}" dpkg --purge notenstatistik >/dev/null
fi
apt_get install -y -qq "$deb" >/dev/null || fail "apt-get install $deb"
ok "apt-get install"

[[ "$(/usr/bin/notenstatistik-cli --version)" == "notenstatistik-cli $version" ]] ||
    fail "/usr/bin/notenstatistik-cli --version does not print version $version"
printf '3\n2.5 1 4\n' >"$work/klasse.txt"
evaluation=$(cd "$work" && LC_ALL=C /usr/bin/notenstatistik-cli klasse.txt)
expected_text="klasse.txt: 3 Noten, Mittelwert 2.5, Abweichung 1.2, Verteilung 1:1 2:0 3:1 4:1 5:0 6:0
  Note    1  2  3  4  5  6
  Anzahl  1  0  1  1  0  0
  Anteil der Noten 5 und 6: 0.0 % (0 von 3)"
[[ "$evaluation" == "$expected_text" ]] || fail "evaluation printed '$evaluation'"
ok "/usr/bin/notenstatistik-cli --version and an evaluation"

for page in notenstatistik notenstatistik-cli; do
    [[ "$(LC_ALL=C man -w "$page")" == "/usr/share/man/man1/$page.1.gz" ]] ||
        fail "man $page does not find the installed English page"
    [[ "$(LC_ALL=C man -w -L de "$page")" == "/usr/share/man/de/man1/$page.1.gz" ]] ||
        fail "man -L de $page does not find the installed German page"
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -P cat notenstatistik-cli 2>/dev/null | grep -q 'EXIT STATUS' ||
    fail "man notenstatistik-cli shows no English page"
LC_ALL=C.UTF-8 MANWIDTH=80 man -L de -P cat notenstatistik-cli 2>/dev/null |
    grep -q 'RÜCKGABEWERT' || fail "man -L de notenstatistik-cli shows no German page"
ok "man notenstatistik-cli (English) and man -L de notenstatistik-cli (German)"

xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    "$root/scripts/check-package.sh" --quit-window || fail "the installed window program under Xvfb"
ok "/usr/bin/notenstatistik opens its window of class $app_id and ends with 0 on \"Quit\""

apt_get remove -y -qq notenstatistik >/dev/null || fail "apt-get remove"
[[ ! -e /usr/bin/notenstatistik ]] || fail "/usr/bin/notenstatistik is left after apt-get remove"
# dpkg, as apt no longer knows a removed local package without configuration files.
"${sudo[@]}" dpkg --purge notenstatistik >/dev/null || fail "dpkg --purge"
while read -r path; do
    [[ ! -e "$path" ]] || fail "$path is left after the purge"
done <"$work/expected"
if [[ -n "$(package_state)" && "$(package_state)" != not-installed ]]; then
    fail "dpkg still lists notenstatistik after the purge"
fi
ok "apt-get remove and dpkg --purge leave nothing behind"

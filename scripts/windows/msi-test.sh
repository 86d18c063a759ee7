#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows Installer package as a school's IT deploys it, in a fresh Wine prefix: installs
# it silently (msiexec /i … /qn), runs the installed notenstatistik-cli.exe on a grade file,
# checks the installed files, the programs' manifests, the Start-menu shortcut and the entry
# under "Apps & Features"; installs a package of a newer version over it and the same version
# again (one entry left each time), uninstalls silently and checks that nothing it installed
# is left.
#   msi-test.sh FOLDER MSI   (the portable zip's folder from scripts/windows/package.sh, and the
#                            package that scripts/windows/msi.sh built from it)
set -euo pipefail
source "$(dirname "$0")/common.sh"
folder=$(realpath "$1")
msi=$(realpath "$2")
ensure_packages wine xvfb wixl python3 binutils-mingw-w64-x86-64
started=$SECONDS

work=$(mktemp -d "${TMPDIR:-/tmp}/notenstatistik-msi.XXXXXX")
cleanup() {
    stop_wine_session
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
ok() { echo "ok: $*"; }

version=$(basename "$msi" | sed -E 's/^Notenstatistik-(.*)-x64\.msi$/\1/')
# The same files as a newer version: the patch number one higher.
newer_version=${version%.*}.$((${version##*.} + 1))
newer_msi=$("$windows_scripts/msi.sh" "$folder" "$newer_version" "$work/newer")
# The newer version built once more: another package of the same version.
rebuilt_msi=$("$windows_scripts/msi.sh" "$folder" "$newer_version" "$work/rebuilt")

start_wine_session "$work"
unset WINEPATH  # the installed folder's own DLLs only
program_files="$WINEPREFIX/drive_c/Program Files/Notenstatistik"
# A per-machine package puts its shortcut into the Start menu of all users; Wine's Windows
# Installer keeps ProgramMenuFolder at the installing user's.
start_menu_shortcut() {
    find "$WINEPREFIX/drive_c/ProgramData" "$WINEPREFIX/drive_c/users" \
        -path '*/Start Menu/Programs/Notenstatistik.lnk' 2>/dev/null
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# msiexec ACTION PACKAGE: silently, with its log in the work folder; prints the exit code.
msiexec() {
    local status=0
    wine msiexec "$1" "$(windows_path "$2")" /qn /l*v "$(windows_path "$work/msiexec.log")" \
        >/dev/null 2>&1 || status=$?
    wineserver --wait
    echo "$status"
}

# The entries of the registry key $1 (with its subkeys) whose value $2 is $3, one line each
# with the values named after them, separated by "|".
registry_entries() {
    local key=$1 name=$2 value=$3
    shift 3
    wine reg query "$key" /s 2>/dev/null | tr -d '\r' |
        awk -v name="$name" -v value="$value" -v wanted="$*" '
            function flush(  i, line) {
                if (values[name] == value) {
                    line = ""
                    for (i = 1; i <= count; ++i) line = line (i > 1 ? "|" : "") values[fields[i]]
                    print line
                }
                delete values
            }
            BEGIN { count = split(wanted, fields, " ") }
            /^HKEY_/ { flush() }
            /^    [^ ]/ { text = $0; sub(/^    [^ ]+    [A-Z_]+    ?/, "", text); values[$1] = text }
            END { flush() }'
}

# The entries under "Apps & Features" named Notenstatistik: version, publisher, help link.
installed_entries() {
    registry_entries "$uninstall_key" DisplayName Notenstatistik DisplayVersion Publisher HelpLink
}

# The files below a folder, relative to it, sorted.
file_list() { (cd "$1" && find . -type f | LC_ALL=C sort); }

# --- Installed silently ----------------------------------------------------------------------
status=$(msiexec /i "$msi")
[[ $status == 0 ]] || fail "msiexec /i $(basename "$msi") /qn ended with $status (log: $work/msiexec.log)"
[[ -d "$program_files" ]] || fail "nothing installed in Program Files\\Notenstatistik"
diff <(file_list "$folder") <(file_list "$program_files") ||
    fail "Program Files\\Notenstatistik holds other files than the package folder"
cmp -s "$folder/notenstatistik.exe" "$program_files/notenstatistik.exe" ||
    fail "the installed notenstatistik.exe differs from the package's"
ok "msiexec /i … /qn installs the package's $(file_list "$folder" | wc -l) files into Program Files\\Notenstatistik"

# Both programs carry their manifest: Windows 10 and 11, Qt's DPI awareness, long paths.
for program in notenstatistik.exe notenstatistik-cli.exe; do
    "$mingw_triple-objcopy" -O binary --only-section=.rsrc "$program_files/$program" "$work/rsrc"
    for setting in '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' '>PerMonitorV2<' '>true</longPathAware>'; do
        grep -qaF "$setting" "$work/rsrc" || fail "$program has no manifest with $setting"
    done
done
ok "both programs carry the manifest (Windows 10/11, per-monitor DPI awareness v2, long paths)"

# The installed command-line program on a grade file, started from the file's folder.
mkdir -p "$work/Noten"
printf '3\r\n2.5 1 4\r\n' >"$work/Noten/klasse.txt"
evaluation=$(cd "$work/Noten" && LC_ALL=C.UTF-8 wine 'C:\Program Files\Notenstatistik\notenstatistik-cli.exe' \
    klasse.txt | tr -d '\r' | head -n 1)
[[ "$evaluation" == "klasse.txt: 3 Noten, Mittelwert 2.5, Abweichung 1.2, Verteilung 1:1 2:0 3:1 4:1 5:0 6:0" ]] ||
    fail "the installed notenstatistik-cli.exe printed: $evaluation"
ok "the installed notenstatistik-cli.exe evaluates a grade file"

# The Start-menu shortcut: the installed program, started in the user's documents.
shortcut=$(start_menu_shortcut)
[[ -n "$shortcut" && -f "$shortcut" ]] || fail "no Start-menu shortcut Notenstatistik.lnk: '$shortcut'"
python3 - "$shortcut" <<'EOF' || fail "the shortcut does not start Program Files\\Notenstatistik\\notenstatistik.exe in the documents"
import sys
data = open(sys.argv[1], "rb").read()
def has(text):
    return text.encode("ascii") in data or text.encode("utf-16-le") in data
sys.exit(0 if has("Notenstatistik\\notenstatistik.exe") and has("\\Documents") else 1)
EOF
ok "Start menu: \"Notenstatistik\" starts the installed program in the user's documents"

entries=$(installed_entries)
[[ "$entries" == "$version|Notenstatistik|https://"* && $(wc -l <<<"$entries") == 1 ]] ||
    fail "the entries under \"Apps & Features\" read: $entries"
# "Apps & Features" shows the icon that Windows Installer keeps for the product.
icon=$(registry_entries 'HKLM\Software\Classes\Installer\Products' ProductName Notenstatistik ProductIcon)
[[ -n "$icon" && -f "$(winepath -u "$icon" 2>/dev/null)" ]] || fail "no product icon: '$icon'"
ok "\"Apps & Features\": one entry Notenstatistik $version of Notenstatistik, with icon and help link"

# --- A newer version over it, and the same version again --------------------------------------
status=$(msiexec /i "$newer_msi")
[[ $status == 0 ]] || fail "msiexec /i $(basename "$newer_msi") /qn ended with $status"
entries=$(installed_entries)
[[ "$entries" == "$newer_version|"* && $(wc -l <<<"$entries") == 1 ]] ||
    fail "after the upgrade to $newer_version the entries read: $entries"
diff <(file_list "$folder") <(file_list "$program_files") ||
    fail "after the upgrade Program Files\\Notenstatistik holds other files than the package"
ok "version $newer_version replaces $version: one entry, the same files"

# Another package of the installed version: Windows Installer refuses it (1638, "another
# version of this product is already installed") rather than adding a second entry.
status=$(msiexec /i "$rebuilt_msi")
[[ $status == 0 || $status == 1638 ]] || fail "the same version again ended with $status"
entries=$(installed_entries)
[[ "$entries" == "$newer_version|"* && $(wc -l <<<"$entries") == 1 ]] ||
    fail "after the same version again the entries read: $entries"
ok "the same version again leaves one entry (msiexec: $status)"

# --- Uninstalled silently --------------------------------------------------------------------
status=$(msiexec /x "$newer_msi")
[[ $status == 0 ]] || fail "msiexec /x … /qn ended with $status"
left=$(cd "$WINEPREFIX/drive_c" && find "Program Files/Notenstatistik" -type f 2>/dev/null || true)
[[ -z "$left" ]] || fail "left after the uninstall: $left"
[[ -z "$(start_menu_shortcut)" ]] || fail "the Start-menu shortcut is left after the uninstall"
[[ -z "$(installed_entries)" ]] || fail "\"Apps & Features\" still lists Notenstatistik"
ok "msiexec /x … /qn removes every installed file, the shortcut and the entry"
echo "scripts/windows/msi-test.sh: passed in $((SECONDS - started)) s"

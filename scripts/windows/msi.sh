#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows Installer package from packaging/windows/notenstatistik.wxs with wixl, out
# of the portable zip's folder (built by scripts/windows/package.sh, which this runs first when
# no folder is given), signs it when scripts/windows/sign.sh has a certificate, and prints its
# path:
#   msi.sh [FOLDER [VERSION [OUTPUT-FOLDER]]]
#   -> OUTPUT-FOLDER/Notenstatistik-<version>-x64.msi   (beside FOLDER by default)
# VERSION defaults to the project's; another one gives a package of the same files under that
# version (the upgrade test installs one over the other).
# Installed with `msiexec /i Notenstatistik-<version>-x64.msi /qn` into Program Files, with a
# Start-menu shortcut and an entry under "Apps & Features"; `msiexec /x … /qn` removes it.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages wixl python3

if [[ -n "${1:-}" ]]; then
    folder=$(realpath "$1")
else
    zip_file=$("$windows_scripts/package.sh")
    folder=${zip_file%.zip}
fi
[[ -f "$folder/notenstatistik.exe" && -f "$folder/notenstatistik-cli.exe" ]] ||
    { echo "msi.sh: $folder holds no package of the programs" >&2; exit 1; }
# package.sh names the folder notenstatistik-<version>-windows-x86_64.
project_version=$(basename "$folder" | sed -nE 's/^notenstatistik-(.+)-windows-x86_64$/\1/p')
version=${2:-$project_version}
[[ -n "$version" ]] || { echo "msi.sh: no version in the folder's name $folder" >&2; exit 1; }
# The icon the build made for the programs' resources.
icon=$(dirname "$folder")/windows/notenstatistik.ico
[[ -f "$icon" ]] || { echo "msi.sh: no program icon $icon" >&2; exit 1; }
output=$(mkdir -p "${3:-$(dirname "$folder")}" && realpath "${3:-$(dirname "$folder")}")
msi=$output/Notenstatistik-$version-x64.msi

upgrade_code=$(sed -nE 's/.*UpgradeCode="([0-9A-F-]+)".*/\1/p' "$repo/packaging/windows/notenstatistik.wxs")
# One product code for each version, the same whenever that version is built.
product_code=$(python3 -c 'import sys, uuid; print(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2]))' \
    "$upgrade_code" "$version")

# wixl takes the files relative to its include folder; the work folder holds the file list and
# links to the package folder and the icon.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$folder" "$work/files"
ln -s "$icon" "$work/notenstatistik.ico"
# Every file but notenstatistik.exe, which the .wxs names itself for its shortcut.
(cd "$work" && find -L files -type f ! -path files/notenstatistik.exe | LC_ALL=C sort |
    wixl-heat --var var.SourceDir -p files/ --directory-ref INSTALLDIR \
        --component-group ProgramFiles --win64 >"$work/files.wxs")
rm -f "$msi"
(cd "$work" && wixl --arch x64 --includedir . \
    -D Version="$version" -D ProductCode="$product_code" -D SourceDir=files \
    -D Icon=notenstatistik.ico -D Win64=yes -o "$msi" "$repo/packaging/windows/notenstatistik.wxs" files.wxs) >&2
"$windows_scripts/sign.sh" "$msi"
echo "$msi"

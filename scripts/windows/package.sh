#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the portable Windows program: both programs cross-built against the Qt of
# scripts/windows/build-qt.sh (built first if missing), in one folder with the DLLs they load,
# Qt's German texts, the licence and a German read-me, zipped as
#   build-windows-package/notenstatistik-<version>-windows-x86_64.zip   (or $NOTEN_WINDOWS_PACKAGE_DIR)
# Both programs are signed when scripts/windows/sign.sh has a certificate. Prints the zip's path.
# Unpacked anywhere, notenstatistik.exe starts: nothing is installed. scripts/windows/msi.sh
# builds the installer package from the same folder.
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=${NOTEN_WINDOWS_PACKAGE_DIR:-$repo/build-windows-package}

ensure_packages g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake ninja-build \
    imagemagick zip qt6-translations-l10n
"$windows_scripts/build-qt.sh" >&2
qt_prefix=$(qt_windows_prefix)

rm -rf "$build"
configure_windows_build "$build" "$qt_prefix" -DCMAKE_BUILD_TYPE=Release -DNOTEN_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target notenstatistik notenstatistik-cli >&2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
qt_version=$(sed -n 's/^Qt6Core_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
qt_version=${qt_version:-$(basename "$qt_prefix" | sed -E 's/^qt-([^-]*)-.*/\1/')}
name=notenstatistik-$version-windows-x86_64
folder=$build/$name
mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations"

cp "$build/bin/notenstatistik.exe" "$build/bin/notenstatistik-cli.exe" "$folder/"
# The window's platform (without it Qt starts no window) and the native look of Windows.
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"

# A DLL that Windows itself provides: one for which MinGW-w64 has an import library, or an API
# set (api-ms-win-...), which the Windows loader resolves itself.
is_system_dll() {
    local base
    base=$(tr '[:upper:]' '[:lower:]' <<<"${1%.*}")
    [[ $base == api-ms-win-* || -f /usr/$mingw_triple/lib/lib$base.a ]]
}

# Copies every DLL the programs and plugins load, and the DLLs those load, from Qt's prefix
# or the compiler's runtime; stops at a DLL that is neither there nor part of Windows.
copy_needed_dlls() {
    local queue=("$@") file dll source
    while [[ ${#queue[@]} -gt 0 ]]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r dll; do
            [[ -n "$dll" && ! -e "$folder/$dll" ]] || continue
            if [[ -f "$qt_prefix/bin/$dll" ]]; then
                source=$qt_prefix/bin/$dll
            elif is_system_dll "$dll"; then
                continue
            elif ! source=$(mingw_runtime_dll "$dll" 2>/dev/null); then
                echo "package.sh: $(basename "$file") needs $dll, which is neither in Qt's" \
                    "prefix, nor the compiler's runtime, nor part of Windows" >&2
                exit 1
            fi
            cp "$source" "$folder/$dll"
            queue+=("$folder/$dll")
        done < <("$mingw_triple-objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    done
}
copy_needed_dlls "$folder"/*.exe "$folder"/platforms/*.dll "$folder"/styles/*.dll
for runtime in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    [[ -f "$folder/$runtime" ]] || { echo "package.sh: $runtime is missing" >&2; exit 1; }
done
"$mingw_triple-strip" --strip-unneeded "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll
# Signed when scripts/windows/sign.sh is given a certificate, after stripping, which would
# break the signature.
"$windows_scripts/sign.sh" "$folder"/*.exe

# Qt looks for its plugins and translations relative to its prefix; this file makes the
# program's own folder the prefix, so the folder works wherever it is unpacked.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$folder/qt.conf"
cp /usr/share/qt6/translations/qtbase_de.qm "$folder/translations/"

# Texts for Windows editors: CR LF line ends, and the read-me with a byte order mark so that
# older Notepads read its umlauts as UTF-8.
to_crlf() { sed 's/\r$//; s/$/\r/' "$1"; }
to_crlf "$repo/LICENSE" >"$folder/LICENSE.txt"
to_crlf "$repo/README.md" >"$folder/README.md"
mkdir -p "$folder/docs"  # the pages the read-me leads to
for page in "$repo"/docs/*.md; do
    to_crlf "$page" >"$folder/docs/$(basename "$page")"
done
{
    printf '\xef\xbb\xbf'
    sed -e "s/@VERSION@/$version/" -e "s/@QT_VERSION@/$qt_version/" \
        "$repo/packaging/windows/LIESMICH.txt" | sed 's/$/\r/'
} >"$folder/LIESMICH.txt"

# The zip holds the folder; its entries are sorted and dated with the last commit, so the
# same sources give the same listing.
epoch=$(git -C "$repo" log -1 --format=%ct 2>/dev/null || date +%s)
find "$folder" -exec touch -h -d "@$epoch" {} +
zip_file=$build/$name.zip
rm -f "$zip_file"
(cd "$build" && find "$name" | LC_ALL=C sort | zip -X -q -@ "$zip_file")
echo "$zip_file"

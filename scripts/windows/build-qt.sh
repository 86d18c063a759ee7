#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the part of Qt the program needs for 64-bit Windows, once, from Debian's own qtbase
# source, cross-compiled with MinGW-w64 and Debian's Qt host tools (moc, rcc, uic).
#   scripts/windows/build-qt.sh          builds only when the prefix is missing
# The prefix lives outside the repository:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/notenstatistik/qt-<Qt version>-mingw-<gcc version>
# and counts as complete only when its stamp file exists, which is written last. Other
# scripts find it with qt_windows_prefix of common.sh.
set -euo pipefail
# shellcheck source=scripts/windows/common.sh
source "$(dirname "$0")/common.sh"

# The cross compiler, Debian's Qt (its host tools must be the same version as the source),
# the tools to unpack a Debian source package, and fonts for the offscreen platform.
ensure_packages g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev xz-utils \
    qt6-base-dev qt6-base-dev-tools fonts-dejavu-core

qt_package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=$(qt_version)
gcc_version=$(mingw_version)
prefix=$(qt_windows_prefix)
stamp=$prefix/.build-complete
# Qt's German texts, from Debian's package of Qt's translations, where the tests built against
# this prefix look for them (the portable zip carries its own copy).
add_german_translations() {
    ensure_packages qt6-translations-l10n
    mkdir -p "$prefix/translations"
    cp /usr/share/qt6/translations/qtbase_de.qm "$prefix/translations/"
}
if [[ -f "$stamp" ]]; then
    [[ -f "$prefix/translations/qtbase_de.qm" ]] || add_german_translations
    echo "Qt $qt_version for Windows is already built: $prefix"
    exit 0
fi

# apt-get source needs a deb-src entry for the archive the binary packages come from. Add
# one beside the existing entries for Debian's archive unless there is one already.
ensure_source_entries() {
    if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local list_file entries=""
    for list_file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$list_file" ]] && grep -qE '^URIs:.*debian\.org' "$list_file" || continue
        entries+=$(sed -E 's/^Types:.*/Types: deb-src/' "$list_file")$'\n\n'
    done
    local legacy_lines=""
    if [[ -f /etc/apt/sources.list ]]; then
        legacy_lines=$(sed -nE 's/^deb (.*debian\.org.*)/deb-src \1/p' /etc/apt/sources.list)
    fi
    if [[ -z "$entries" && -z "$legacy_lines" ]]; then
        echo "No Debian archive entry found in /etc/apt to add a deb-src line for" >&2
        exit 1
    fi
    echo "Adding deb-src entries for Debian's archive"
    [[ -n "$entries" ]] &&
        printf '%s' "$entries" | "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    [[ -n "$legacy_lines" ]] &&
        printf '%s\n' "$legacy_lines" | "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    apt_get update -qq
}

start_seconds=$SECONDS
# A build that was interrupted goes on where it stopped, in the same work folder.
work=${NOTEN_QT_WORK_DIR:-/var/tmp/notenstatistik-qt-$qt_version-mingw-$gcc_version}
source_dir=$work/qt6-base-${qt_package_version%-*}
rm -rf "$prefix"
mkdir -p "$windows_cache"
if [[ ! -f "$source_dir/CMakeLists.txt" ]]; then
    rm -rf "$work"
    mkdir -p "$work"
    ensure_source_entries
    echo "Fetching Debian's qtbase source $qt_package_version into $work"
    (cd "$work" && apt_get source -qq "qt6-base=$qt_package_version")
    [[ -f "$source_dir/CMakeLists.txt" ]] || { echo "qtbase source not unpacked in $source_dir" >&2; exit 1; }
fi

configure_options=(
    -G Ninja
    -S "$source_dir" -B "$work/build"
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake"
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_BUILD_TYPE=Release
    # moc, rcc, uic and the other host tools come from Debian's Qt of the same version, so
    # none of them has to be built for Linux first.
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR="$(qt_host_cmake_dir)"
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    # The program reads and writes local files only, talks to no service and needs no XML.
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    # The SQL module needs the bundled sqlite, which Debian's source leaves out.
    -DFEATURE_sql=OFF
    # Everything is drawn with QPainter; no 3D API and no GPU painting are used.
    -DINPUT_opengl=no
    -DFEATURE_vulkan=OFF
    -DFEATURE_direct2d=OFF
    # Qt builds its DirectWrite font engine only together with direct2d, but the windows
    # platform plugin (directwrite3) and the Windows print engine (directwrite) use it when
    # these are on, and fail to link (Qt 6.4.2). Text is drawn through GDI instead.
    -DFEATURE_directwrite=OFF
    -DFEATURE_directwrite3=OFF
    # Needs src/3rdparty/wintab, which Debian's source leaves out; no pen input is used.
    -DFEATURE_tabletevent=OFF
    # Only PNG pictures (icon, clipboard) are read or written.
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    # No ICU for MinGW here; Qt's own tables cover the German and English locales.
    -DFEATURE_icu=OFF
    # Windows has none of these libraries: build the copies that come with Qt.
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF
    # FreeType draws the text on the offscreen platform that the window tests use.
    -DFEATURE_freetype=ON
    -DFEATURE_system_freetype=OFF
)

echo "Configuring Qt $qt_version for $mingw_triple (gcc $gcc_version) into $prefix"
# Low priority: the machine is shared with other builds.
nice -n 19 cmake "${configure_options[@]}"
nice -n 19 cmake --build "$work/build" --parallel "$(nproc)"
nice -n 19 cmake --install "$work/build" --strip

# Qt's offscreen platform on Windows reads its fonts from <prefix>/lib/fonts.
mkdir -p "$prefix/lib/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
    "$prefix/lib/fonts/"

add_german_translations

rm -rf "$work"
elapsed=$((SECONDS - start_seconds))
printf 'qt %s, mingw gcc %s, source %s, built in %d s\n' \
    "$qt_version" "$gcc_version" "$qt_package_version" "$elapsed" >"$stamp"
echo "Qt $qt_version for Windows built in $((elapsed / 60)) min $((elapsed % 60)) s:" \
    "$prefix ($(du -sh "$prefix" | cut -f1))"

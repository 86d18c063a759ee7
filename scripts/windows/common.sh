# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts in scripts/windows: package installation (scripts/packages.sh), the
# caches and the Qt prefix for Windows, the cross-build configuration, the Wine session and the
# DLL path they share.
windows_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$windows_scripts/../.." && pwd)
mingw_triple=x86_64-w64-mingw32
mingw_cxx=$mingw_triple-g++-posix

# shellcheck source=scripts/packages.sh
source "$repo/scripts/packages.sh"

# The caches that the Windows builds keep outside the repository, each named after what it was
# built from and with: the compiler's Debian version (its own macros say 12.0.0 for 12.2.0).
windows_cache=${XDG_CACHE_HOME:-$HOME/.cache}/notenstatistik
mingw_version() {
    local package_version
    package_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
    echo "${package_version%%-*}"
}

# The Qt version of Debian's Qt, whose source and host tools the Qt for Windows is built from.
qt_version() {
    local package_version
    package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    echo "${package_version%%[+-]*}"
}

# The prefix of the Qt that scripts/windows/build-qt.sh builds (or has built).
qt_windows_prefix() {
    echo "$windows_cache/qt-$(qt_version)-mingw-$(mingw_version)"
}

# Where Debian's Qt keeps its CMake packages, for Qt's host tools (moc, rcc, uic).
qt_host_cmake_dir() {
    local config
    config=$(dpkg-query -L qt6-base-dev | grep '/cmake/Qt6/Qt6Config\.cmake$') ||
        { echo "qt6-base-dev has no Qt6Config.cmake" >&2; return 1; }
    dirname "$(dirname "$config")"
}

# The Windows name of a Linux path, as Wine maps the root to drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Configures a cross build of the project in `build` against the prefixes `prefix_path` (a
# CMake list: the Qt for Windows and whatever else the build needs), with further CMake options
# after them; warnings are errors when NOTEN_WARNINGS_AS_ERRORS=ON. Qt's host tools (moc, rcc,
# uic) are Debian's own. Shows only the lines naming tests left out of a Windows build, or all
# of CMake's output when it fails, and then fails.
configure_windows_build() {
    local build=$1 prefix_path=$2 host_cmake_dir
    shift 2
    host_cmake_dir=$(qt_host_cmake_dir)
    mkdir -p "$build"
    if ! cmake -S "$repo" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_PREFIX_PATH="$prefix_path" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        -DCMAKE_COMPILE_WARNING_AS_ERROR="${NOTEN_WARNINGS_AS_ERRORS:-OFF}" \
        "$@" >"$build/configure.log" 2>&1; then
        cat "$build/configure.log" >&2
        echo "configuring the Windows build in $build failed" >&2
        return 1
    fi
    grep 'Linux only' "$build/configure.log" >&2 || true  # none left out is fine
}

# The WINEPATH under which a program built against the Qt for Windows at `qt_prefix` finds
# Qt's DLLs and the compiler's runtime.
wine_dll_path() {
    local qt_prefix=$1 dll runtime dir dirs=() path=""
    dirs=("$qt_prefix/bin")
    for dll in libstdc++-6.dll libwinpthread-1.dll; do
        runtime=$(mingw_runtime_dll "$dll") || return 1
        dirs+=("$(dirname "$runtime")")
    done
    for dir in "${dirs[@]}"; do
        path+="${path:+;}$(windows_path "$dir")"
    done
    echo "$path"
}

# The MinGW runtime DLL `name` as the cross compiler finds it; fails if it has none.
mingw_runtime_dll() {
    local path
    path=$("$mingw_cxx" -print-file-name="$1")
    if [[ "$path" != /* || ! -f "$path" ]]; then
        echo "$mingw_cxx does not find $1" >&2
        return 1
    fi
    realpath "$path"
}

# A fresh 64-bit Wine prefix in `folder`/wine on an Xvfb display of its own (1024x768), with
# Wine's fonts: exports WINEPREFIX, DISPLAY and the rest and sets xvfb_pid. The caller ends
# both with stop_wine_session (in its EXIT trap) and removes the folder.
start_wine_session() {
    local folder=$1
    export WINEPREFIX=$folder/wine WINEARCH=win64 WINEDEBUG=-all
    # No Mono or Gecko download dialogs when the prefix is made, and no menu entries on the
    # Linux desktop for what a Windows installer adds to the Start menu.
    export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
    # shellcheck source=scripts/xvfb.sh
    source "$repo/scripts/xvfb.sh"
    start_xvfb 1024x768x24 "$folder/xvfb.log" || { echo "no free display for Xvfb" >&2; return 1; }
    wineboot --init >/dev/null 2>&1
    wineserver --wait
    # Wine's own fonts (fonts-wine) in the Windows font folder, where a Windows program finds
    # them. Debian's Wine 8 never reads them from /usr/share/wine/fonts itself, so without this
    # "Tahoma" and "MS Shell Dlg 2" fall back to the first host font, a serif.
    local fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    ln -sf /usr/share/wine/fonts/*.ttf "$fonts/"
}

# Ends what start_wine_session started, if it got that far.
stop_wine_session() {
    [[ -d "${WINEPREFIX:-}" ]] && wineserver -k 2>/dev/null
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null
    return 0
}

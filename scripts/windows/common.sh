# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts in scripts/windows: package installation that waits for a busy apt,
# the Qt prefix for Windows, and the cross-build configuration they share.
windows_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$windows_scripts/../.." && pwd)
mingw_triple=x86_64-w64-mingw32
mingw_cxx=$mingw_triple-g++-posix

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

# Another apt may hold the lock (other builds on the machine): wait for it rather than fail.
apt_get() {
    local attempt
    for attempt in $(seq 60); do
        if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout=60 "$@"; then
            return 0
        fi
        echo "apt-get $1 failed (attempt $attempt), retrying in 10 s" >&2
        sleep 10
    done
    return 1
}

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}" >&2
    apt_get update -qq >&2
    apt_get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# The prefix of the Qt that scripts/windows/build-qt.sh builds (or has built).
qt_windows_prefix() {
    "$windows_scripts/build-qt.sh" --print-prefix
}

# The Windows name of a Linux path, as Wine maps the root to drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Configures a cross build of the project in `build` against the Qt for Windows at `qt_prefix`,
# with further CMake options after them. Qt's host tools (moc, rcc, uic) are Debian's own.
configure_windows_build() {
    local build=$1 qt_prefix=$2
    shift 2
    cmake -S "$repo" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_PREFIX_PATH="$qt_prefix" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "$@"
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

# Wine's own fonts (fonts-wine) in the Windows font folder of WINEPREFIX, where a Windows program
# finds them. Debian's Wine 8 never reads them from /usr/share/wine/fonts itself, so without this
# "Tahoma" and "MS Shell Dlg 2" fall back to the first host font, a serif.
add_wine_fonts() {
    local fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    ln -sf /usr/share/wine/fonts/*.ttf "$fonts/"
}

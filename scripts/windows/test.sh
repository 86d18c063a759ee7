#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build of the core and notenstatistik-cli, tested under Wine: installs MinGW-w64
# and Wine when missing, cross-builds the command-line program and its unit tests (GoogleTest
# from Debian's sources, built once into the cache), runs the tests under Wine in a fresh
# Wine prefix, and checks that notenstatistik-cli.exe writes byte for byte what the Linux
# build writes, errors included.
# Uses a Qt for Windows when scripts/windows/build-qt.sh is there to make one; without it the
# Windows program takes the decimal separator from the user's regional settings itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${NOTEN_WINDOWS_BUILD_DIR:-$root/build-windows}
linux_build=${NOTEN_BUILD_DIR:-$root/build}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/notenstatistik
started=$(date +%s)

# --- The toolchain and Wine ------------------------------------------------------------------
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
packages=(g++-mingw-w64-x86-64-posix wine googletest)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "installing ${missing[*]}"
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 \
        install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
"$root/scripts/setup-deps.sh"

toolchain=$root/cmake/mingw-w64-x86_64.cmake
gcc_version=$(x86_64-w64-mingw32-g++-posix -dumpversion)
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")

# --- GoogleTest for Windows, built once from Debian's sources --------------------------------
gtest_version=$(dpkg-query -W -f='${Version}' googletest | sed 's/-.*//')
gtest=$cache/googletest-$gtest_version-mingw-$gcc_version
if [[ ! -f $gtest/lib/cmake/GTest/GTestConfig.cmake ]]; then
    echo "building GoogleTest $gtest_version for Windows into $gtest"
    gtest_build=$(mktemp -d)
    cmake -S /usr/src/googletest -B "$gtest_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$gtest_build" >/dev/null
    cmake --install "$gtest_build" >/dev/null
    rm -rf "$gtest_build"
fi

# --- Qt for Windows, where the script that builds it is there --------------------------------
prefix_path=$gtest
qt_bin=
qt_host=()
if [[ -x $root/scripts/windows/build-qt.sh ]]; then
    "$root/scripts/windows/build-qt.sh" >/dev/null  # builds into the cache once
fi
qt=$(find "$cache" -maxdepth 1 -type d -name 'qt-*-mingw-*' 2>/dev/null | sort -V | tail -n 1)
if [[ -n $qt && -f $qt/lib/cmake/Qt6Core/Qt6CoreConfig.cmake ]]; then
    prefix_path="$prefix_path;$qt"
    qt_bin="$qt/bin"
    # Qt's tools (moc and the like) come from Debian's Qt of the same version.
    qt_host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    echo "Qt for Windows: $qt"
else
    echo "no Qt for Windows (scripts/windows/build-qt.sh): the decimal separator comes from the regional settings"
fi

# --- A fresh Wine prefix, removed afterwards --------------------------------------------------
work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The MinGW runtime and Qt's DLLs, found through Wine's PATH.
export WINEPATH="$runtime;/usr/x86_64-w64-mingw32/lib${qt_bin:+;$qt_bin}"
wine wineboot --init >/dev/null 2>&1
wineserver -w

# --- Cross-build and unit tests under Wine ----------------------------------------------------
generator=()
[[ -f "$build/CMakeCache.txt" ]] || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOTEN_GUI=OFF -DCMAKE_PREFIX_PATH="$prefix_path" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine "${qt_host[@]}" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${NOTEN_WARNINGS_AS_ERRORS:-OFF}" | grep 'Linux only' || true
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# --- The Windows program against the Linux program, byte for byte -----------------------------
"$root/scripts/build.sh" --target notenstatistik-cli >/dev/null
linux_cli=$linux_build/bin/notenstatistik-cli
windows_cli=$build/bin/notenstatistik-cli.exe
"$root/scripts/windows/compare-cli.sh" "$linux_cli" "$windows_cli" "$work/compare"

echo "scripts/windows/test.sh: passed in $(($(date +%s) - started)) s"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build, tested under Wine: installs MinGW-w64 and Wine when missing, builds Qt for
# Windows once (scripts/windows/build-qt.sh, a no-op when its cache is complete), cross-builds
# both programs and every test that Windows can run (GoogleTest from Debian's sources, built
# once into the cache), runs them under Wine in a fresh Wine prefix on an Xvfb display, and
# checks that notenstatistik-cli.exe writes byte for byte what the Linux build writes, errors
# included.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${NOTEN_WINDOWS_BUILD_DIR:-$root/build-windows}
linux_build=${NOTEN_BUILD_DIR:-$root/build}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/notenstatistik
started=$(date +%s)

# --- The toolchain and Wine ------------------------------------------------------------------
source "$root/scripts/windows/common.sh"
# fonts-wine: Tahoma, Wine's dialog font, which the window tests on Windows' own platform expect.
ensure_packages g++-mingw-w64-x86-64-posix wine fonts-wine googletest xvfb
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

# --- Qt for Windows, built once into the cache ------------------------------------------------
"$root/scripts/windows/build-qt.sh"  # a no-op once its cache is complete
qt=$("$root/scripts/windows/build-qt.sh" --print-prefix)
export NOTEN_WINDOWS_QT_PREFIX=$qt  # for scripts/windows/wine-run.sh
prefix_path="$gtest;$qt"
qt_bin="$qt/bin"
# Qt's tools (moc and the like) come from Debian's Qt of the same version.
qt_host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

# --- A fresh Wine prefix, removed afterwards --------------------------------------------------
work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=""
cleanup() {
    wineserver -k 2>/dev/null || true
    [[ -z "$xvfb_pid" ]] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The MinGW runtime and Qt's DLLs, found through Wine's PATH.
export WINEPATH="$runtime;/usr/x86_64-w64-mingw32/lib;$qt_bin"
# Windows programs need a display, the window tests on Qt's offscreen platform too.
source "$root/scripts/xvfb.sh"
start_xvfb 1024x768x24 "$work/xvfb.log" || { echo "no free display for Xvfb" >&2; exit 1; }
wine wineboot --init >/dev/null 2>&1
wineserver -w
add_wine_fonts

# --- Cross-build and unit tests under Wine ----------------------------------------------------
generator=()
[[ -f "$build/CMakeCache.txt" ]] || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOTEN_GUI=ON -DCMAKE_PREFIX_PATH="$prefix_path" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh" "${qt_host[@]}" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${NOTEN_WARNINGS_AS_ERRORS:-OFF}" | grep 'Linux only' || true
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# --- The Windows program against the Linux program, byte for byte -----------------------------
"$root/scripts/build.sh" --target notenstatistik-cli >/dev/null
linux_cli=$linux_build/bin/notenstatistik-cli
windows_cli=$build/bin/notenstatistik-cli.exe
"$root/scripts/windows/compare-cli.sh" "$linux_cli" "$windows_cli" "$work/compare"

echo "scripts/windows/test.sh: passed in $(($(date +%s) - started)) s"

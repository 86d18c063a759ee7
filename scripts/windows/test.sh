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
started=$(date +%s)

# --- The toolchain and Wine ------------------------------------------------------------------
source "$root/scripts/windows/common.sh"
# fonts-wine: Tahoma, Wine's dialog font, which the window tests on Windows' own platform expect.
ensure_packages g++-mingw-w64-x86-64-posix wine fonts-wine googletest xvfb
"$root/scripts/setup-deps.sh"

# --- GoogleTest for Windows, built once from Debian's sources --------------------------------
gtest_version=$(dpkg-query -W -f='${Version}' googletest | sed 's/-.*//')
gtest=$windows_cache/googletest-$gtest_version-mingw-$(mingw_version)
if [[ ! -f $gtest/lib/cmake/GTest/GTestConfig.cmake ]]; then
    echo "building GoogleTest $gtest_version for Windows into $gtest"
    gtest_build=$(mktemp -d)
    cmake -S /usr/src/googletest -B "$gtest_build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$gtest_build" >/dev/null
    cmake --install "$gtest_build" >/dev/null
    rm -rf "$gtest_build"
fi

# --- Qt for Windows, built once into the cache ------------------------------------------------
"$root/scripts/windows/build-qt.sh"  # a no-op once its cache is complete
qt=$(qt_windows_prefix)

# --- A fresh Wine prefix, removed afterwards --------------------------------------------------
work=$(mktemp -d)
cleanup() {
    stop_wine_session
    rm -rf "$work"
}
trap cleanup EXIT
# Windows programs need a display, the window tests on Qt's offscreen platform too.
start_wine_session "$work"
# For notenstatistik-cli.exe started here; the tests find the DLLs through wine-run.sh.
WINEPATH=$(wine_dll_path "$qt")
export WINEPATH

# --- Cross-build and unit tests under Wine ----------------------------------------------------
configure_windows_build "$build" "$gtest;$qt" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOTEN_GUI=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# --- The Windows program against the Linux program, byte for byte -----------------------------
"$root/scripts/build.sh" --target notenstatistik-cli >/dev/null
linux_cli=$linux_build/bin/notenstatistik-cli
windows_cli=$build/bin/notenstatistik-cli.exe
"$root/scripts/windows/compare-cli.sh" "$linux_cli" "$windows_cli" "$work/compare"

echo "scripts/windows/test.sh: passed in $(($(date +%s) - started)) s"

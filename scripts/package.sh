#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a clean configure in build-package/ (or $NOTEN_PACKAGE_DIR):
# a Release build with Debian's compiler flags, without the tests. Prints the .deb's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NOTEN_PACKAGE_DIR:-$root/build-package}
cd "$root"
"$root/scripts/setup-deps.sh" >&2

# Debian's own compiler and linker flags: stack protector, _FORTIFY_SOURCE, full RELRO, and
# source paths relative to the tree, so the build folder leaves no trace in the binaries.
# -O2 as Debian builds everything (GCC 12 at -O3 also warns falsely about std::string appends).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

rm -rf "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DNOTEN_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >&2
cmake --build "$build" -j"$(nproc)" >&2
(cd "$build" && cpack -G DEB >&2)
ls "$build"/notenstatistik_*.deb

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -euo pipefail
# shellcheck source=scripts/packages.sh
source "$(dirname "$0")/packages.sh"

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev
    libqt6svg6                                      # SVG: the icon test draws the drawing
    qt6-translations-l10n                           # German texts of Qt's standard buttons
    libgtest-dev libgmock-dev
    fonts-dejavu-core fontconfig
    locales                                         # a German C library locale for the tests
    xvfb xdotool imagemagick x11-utils libx11-dev   # real-window test and headless start
    libxcb1-dev                                     # asks X11 whether a dialog window still exists
    libsm-dev libice-dev                            # the logout test's session manager
    xauth                                           # xvfb-run in the package check
    dpkg-dev file lintian                           # the Debian package and its checks
    desktop-file-utils appstream man-db             # desktop entry, AppStream, manual pages
    python3                                         # the CSV test reads the table back
    poppler-utils                                   # the printed page read back (pdftotext)
    dbus at-spi2-core python3-pyatspi               # the window read as a screen reader does
    cups-daemon cups-client                         # the print tests' own test printer
)
if [[ "${NOTEN_WITH_CLANG:-0}" == 1 ]]; then
    packages+=(clang libclang-rt-14-dev)            # fuzzing and sanitizer builds
fi

# The tests check that a German process locale (decimal comma) changes no conversion.
ensure_german_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: de_DE.UTF-8 not generated" >&2
}

ensure_packages "${packages[@]}"
ensure_german_locale

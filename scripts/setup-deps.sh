#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -euo pipefail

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

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

# The tests check that a German process locale (decimal comma) changes no conversion.
ensure_german_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: de_DE.UTF-8 not generated" >&2
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    ensure_german_locale
    exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_german_locale

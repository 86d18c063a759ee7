// SPDX-License-Identifier: GPL-3.0-or-later
// The separator for a Windows build made without a Qt for Windows: the user's regional
// settings, which are what QLocale::system() reads there too.
#include <windows.h>

#include "locale/decimal_separator.h"

namespace noten {

char systemDecimalSeparator() {
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) < 2) {
        return '.';
    }
    const wchar_t first = separator[0];
    if (first <= 0x20 || first >= 0x7f) {
        return '.';
    }
    return static_cast<char>(first);
}

}  // namespace noten

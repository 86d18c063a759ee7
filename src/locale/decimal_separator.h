// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace noten {

// The decimal separator of the system locale (on Unix the one named by LC_ALL, LC_NUMERIC or
// LANG, from Qt's own locale data, so it works without C library locale files): its first
// character, or '.' when it has none or it is not a single ASCII character.
char systemDecimalSeparator();

// The separator of the named locale as systemDecimalSeparator() gives it, read the way
// QLocale reads a name: language, optional script and territory, separated by '_' or '-'
// ("de_DE.UTF-8@euro" is German in Germany); "C", "POSIX" and unknown languages give '.'.
// Answers from a table of Qt's locale data made at build time, so it needs no Qt.
char decimalSeparatorForLocaleName(std::string_view name);

}  // namespace noten

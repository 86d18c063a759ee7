// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace noten {

// The decimal separator of the system locale as Qt gives it (QLocale::system(): on Unix the
// locale named by LC_ALL, LC_NUMERIC or LANG, on Windows the user's regional settings), or of
// the locale QLocale::setDefault made the program's: its
// first character, or '.' when it has none or it is not printable ASCII (such as the Arabic
// decimal mark), as the core works on single-byte separators and every user can type the point.
// Qt reads the environment once per process.
char systemDecimalSeparator();

}  // namespace noten

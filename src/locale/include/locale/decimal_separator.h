// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace noten {

// The decimal separator of the system locale as Qt's QLocale::system() gives it (on Unix the
// locale named by LC_ALL, LC_NUMERIC or LANG, on Windows the user's regional settings): its
// first character, or '.' when it has none or it is not printable ASCII (such as the Arabic
// decimal mark), as the core works on single-byte separators and every user can type the point.
// Qt reads the system locale once per process.
char systemDecimalSeparator();

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Only for code that links Qt Core: the table generator, the fallback of systems whose locale
// is not named in the environment, and the tests that check the table against Qt.
#include <QChar>
#include <QLocale>
#include <QString>

namespace noten {

// The separator the program uses for a Qt locale: the first character of its decimal point,
// or '.' when it has none or it is not printable ASCII (such as the Arabic decimal mark), as
// the core works on single-byte separators and every user can type the point.
inline char programDecimalSeparator(const QLocale& locale) {
    const QString separator = locale.decimalPoint();
    if (separator.isEmpty()) {
        return '.';
    }
    const QChar first = separator.front();
    if (first.unicode() > 0x7f || !first.isPrint()) {
        return '.';
    }
    return static_cast<char>(first.unicode());
}

}  // namespace noten

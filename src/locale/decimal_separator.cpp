// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/decimal_separator.h"

#include <QChar>
#include <QLocale>
#include <QString>

namespace noten {

char systemDecimalSeparator() {
    // The default locale is the system locale (QLocale::system()) unless the program sets
    // another, and it follows a change of the system's settings that Qt learns of.
    const QString separator = QLocale().decimalPoint();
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

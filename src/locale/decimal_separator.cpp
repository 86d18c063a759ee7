// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/decimal_separator.h"

#include <QChar>
#include <QLocale>
#include <QString>

namespace noten {

char systemDecimalSeparator() {
    const QString separator = QLocale::system().decimalPoint();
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/unnamed_locale.h"

#include <QLocale>

#include "locale/qt_decimal_point.h"

namespace noten {

// Windows and macOS keep the user's locale outside the environment: Qt asks the system.
char unnamedLocaleDecimalSeparator() {
    return programDecimalSeparator(QLocale::system());
}

}  // namespace noten

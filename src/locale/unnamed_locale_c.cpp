// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/unnamed_locale.h"

namespace noten {

// Where the locale is named in the environment, naming none means the C locale, whose
// separator is the point (Qt's system locale says the same there).
char unnamedLocaleDecimalSeparator() {
    return '.';
}

}  // namespace noten

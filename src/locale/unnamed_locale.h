// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace noten {

// The decimal separator when none of LC_ALL, LC_NUMERIC and LANG names a locale.
char unnamedLocaleDecimalSeparator();

}  // namespace noten

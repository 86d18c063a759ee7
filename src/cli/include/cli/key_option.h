// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/grading_key.h"

namespace noten {

// The key of `--punkte MAX [--schluessel KEY] [--tendenz]`: MAX in points, 0.5 to 1000 in steps
// of 0.5, with a decimal point or comma; KEY "ihk" (also when empty), "linear" (pass mark
// 50 %), "linear:P" (P in percent, point or comma) or five limits in percent "L1,L2,L3,L4,L5"
// (each with at most one decimal after a point). Throws EKeyError with a German message naming
// what does not fit.
GradingKey keyOfOptions(std::string_view maximum, std::string_view key, bool tendencies);

}  // namespace noten

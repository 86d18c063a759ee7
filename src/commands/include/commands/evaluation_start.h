// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "stats/grade_statistics.h"

namespace noten {

// The first step of every evaluation, typed or from a file, in the window and on the command
// line: puts the floating-point environment in force again and checks it (a library loaded
// since the last evaluation, a printer driver or an input method, may have changed it), then
// gradeCount := count, gradeSum := 0 and the tally cleared. Throws Exception, with nothing
// changed, when the environment cannot be established.
void startEvaluation(GradeStatistics& statistics, std::int32_t count);

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/evaluation_start.h"

#include "core/floating_point.h"

namespace noten {

void startEvaluation(GradeStatistics& statistics, std::int32_t count) {
    // Runs before any field is touched, so a throw from it leaves statistics unchanged.
    setupFloatingPointEnvironment();
    statistics.gradeCount = count;
    statistics.gradeSum = 0.0f;
    statistics.resetTally();
}

}  // namespace noten

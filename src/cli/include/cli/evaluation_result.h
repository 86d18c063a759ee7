// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/captured_results.h"
#include "stats/grade_statistics.h"

namespace noten {

// One finished evaluation: the statistics it left, its deviation and the texts the window
// would show for them.
struct EvaluationResult {
    GradeStatistics statistics;
    float deviation = 0.0f;
    CapturedResults texts;
    // A regular grade file had more text after its announced grades, which was not evaluated.
    bool ignoredTextAfter = false;
};

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "cli/captured_results.h"
#include "core/grading_key.h"
#include "stats/grade_statistics.h"

namespace noten {

// One finished evaluation: the statistics it left, its deviation and the texts the window
// would show for them.
struct EvaluationResult {
    GradeStatistics statistics;
    float deviation = 0.0f;
    CapturedResults texts;
    // Whether the grade file had more text after its announced grades, which was not
    // evaluated; nothing for a terminal, which is not waited for.
    std::optional<bool> ignoredTextAfter = false;
    // For scores evaluated through a key: the key and the scores in half points, in order.
    std::optional<GradingKey> key;
    std::vector<int> scoreHalves;
};

}  // namespace noten

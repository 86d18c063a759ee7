// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/evaluation_start.h"
#include "stats/grade_statistics.h"

namespace noten {

// The statistics of `count` grades (1 to kGradeStoreSize), the one sequence every evaluation
// of a given number of grades runs: the start, then for each grade, as nextGrade(position)
// gives it (position 1 first): currentGrade, the sum, `store` and the tally; then the mean
// and the deviation, which is returned. An error of nextGrade or of the statistics ends it with
// what was stored so far kept.
template <class NextGrade>
float evaluateGradeSequence(GradeStatistics& statistics, std::int32_t count, GradeStore& store,
                            NextGrade&& nextGrade) {
    startEvaluation(statistics, count);
    for (std::int32_t i = 0; i < count; ++i) {
        statistics.currentGrade = nextGrade(i + 1);
        statistics.addToSum(statistics.currentGrade);
        store[static_cast<std::size_t>(i)] = statistics.currentGrade;
        statistics.tallyGrade(statistics.currentGrade);
    }
    statistics.computeMean();
    return statistics.computeDeviation(store);
}

}  // namespace noten

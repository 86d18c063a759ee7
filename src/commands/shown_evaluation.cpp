// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/shown_evaluation.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/chart_columns.h"
#include "core/number_to_text.h"

namespace noten {

// Copies everything it shows when it is built, so later changes to the statistics or the store do
// not alter it. The grade count is clamped to 0 to kGradeStoreSize before the store is sliced, so
// a negative count gives no grades and the copy never reads past the store.
ShownEvaluation::ShownEvaluation(const GradeStatistics& statistics, const GradeStore& store,
                                 float gradeDeviation, char decimalSeparator, std::string source)
    : mean_(statistics.gradeMean),
      deviation_(gradeDeviation),
      counts_(gradeCountsOf(statistics)),
      // A negative count (a damaged file's) has no grades at all, so none outside.
      outside_(static_cast<int>(
          std::clamp<std::int64_t>(gradesOutsideOneToSix(counts_), 0, kGradeStoreSize))),
      source_(std::move(source)),
      decimalSeparator_(decimalSeparator),
      grades_(store.begin(),
              store.begin() + std::clamp<std::int32_t>(statistics.gradeCount, 0, kGradeStoreSize)) {
}

// Both texts use the separator fixed when the evaluation was built.
std::string ShownEvaluation::meanText() const {
    return formatTenths(mean_, decimalSeparator_);
}

std::string ShownEvaluation::deviationText() const {
    return formatTenths(deviation_, decimalSeparator_);
}

std::string ShownEvaluation::countText() const {
    return integerToText(counts_.count);
}

// Column 1 to 6 maps through chartColumnIndex into perGrade, where index 0 holds grade 1.
std::string ShownEvaluation::columnText(int column) const {
    return integerToText(counts_.perGrade[chartColumnIndex(column)]);
}

}  // namespace noten

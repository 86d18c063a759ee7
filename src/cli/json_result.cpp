// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_result.h"

#include <cstddef>

#include "cli/json_text.h"
#include "commands/grade_shares.h"

namespace noten {

std::string jsonResultLine(const std::string& name, const EvaluationResult& result) {
    const GradeStatistics& statistics = result.statistics;
    std::string line =
        "{\"file\": " + jsonString(name) + ", \"count\": " + std::to_string(statistics.gradeCount) +
        ", \"mean\": " + jsonNumber(statistics.gradeMean) +
        ", \"deviation\": " + jsonNumber(result.deviation) +
        ", \"mean_text\": " + jsonString(result.texts.mean()) +
        ", \"deviation_text\": " + jsonString(result.texts.deviation()) + ", \"tally\": [";
    for (std::size_t column = 1; column <= 6; ++column) {
        line += (column > 1 ? ", " : "") + std::to_string(statistics.gradeTally[column]);
    }
    const GradeCounts counts = gradeCountsOf(statistics);
    return line + "], \"share_5_6\": " + tenthsText(shareOfFivesAndSixesInTenths(counts), '.') +
           ", \"outside_1_6\": " + std::to_string(gradesOutsideOneToSix(counts)) +
           ", \"ignored_text_after\": " +
           (!result.ignoredTextAfter   ? "null"
            : *result.ignoredTextAfter ? "true"
                                       : "false") +
           "}\n";
}

std::string jsonFailureLine(const std::string& name, const Exception& error) {
    return "{\"file\": " + jsonString(name) + ", \"error\": " + jsonString(error.message()) + "}\n";
}

}  // namespace noten

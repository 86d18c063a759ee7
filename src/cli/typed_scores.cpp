// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/typed_scores.h"

#include <string>
#include <vector>

#include "cli/typed_entry.h"
#include "commands/points_evaluation.h"
#include "commands/show_results.h"
#include "core/errors.h"
#include "stats/grade_statistics.h"

namespace noten {

namespace {

// Collects typed scores and grades them with a key. Each line is read through LineInput; a blank
// line or end of input stops the entry, and a line that scoreFromText rejects with EKeyError is
// reported and asked for again under the same number. At most kGradeStoreSize scores are taken.
// The scores are then evaluated into fresh statistics and a grade store, and the result texts are
// prepared. The key and the scores are kept in the result for the report.
const std::string kCaption = "Punkte eingeben";

bool isBlankLine(const std::string& line) {
    // Only spaces and tabs count as blank, and an empty line is blank as well.
    return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

std::optional<EvaluationResult> evaluateTypedScores(std::FILE* input, Output& messages, bool prompt,
                                                    char decimalSeparator, const GradingKey& key) {
    LineInput lines(input, messages, prompt);
    MessageLineReporter reporter(messages);
    std::vector<int> scores;
    while (scores.size() < static_cast<std::size_t>(kGradeStoreSize)) {
        const std::string line = lines.inputText(
            kCaption,
            "Punktzahl " + std::to_string(scores.size() + 1) + " (leere Zeile beendet): ", "");
        if (isBlankLine(line)) {
            break;
        }
        try {
            scores.push_back(scoreFromText(line, decimalSeparator, key.maxHalves()));
        } catch (const EKeyError& error) {
            reporter.showError(error);  // a typing mistake: the next line is the same score
        }
    }
    // A blank first line or immediate end of input means no score, and so no result.
    if (scores.empty()) {
        return std::nullopt;
    }
    EvaluationResult result;
    GradeStore store;
    result.deviation = evaluatePoints(scores, key, result.statistics, store);
    showResults(result.statistics, store, result.deviation, result.texts, decimalSeparator,
                kTypedSource);
    result.key = key;
    // The scores are moved only after evaluatePoints and showResults have used them.
    result.scoreHalves = std::move(scores);
    return result;
}

}  // namespace noten

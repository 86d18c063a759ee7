// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/points_evaluation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "commands/grade_sequence.h"
#include "core/decimal_token.h"
#include "core/errors.h"
#include "core/utf8.h"

namespace noten {

namespace {

// A score is a few characters; a longer token is kept this far, enough to see it is none.
constexpr std::size_t kKeptScoreBytes = 256;
// Characters of a wrong score quoted in its message, as for a grade.
constexpr std::size_t kQuotedScoreLength = 20;
// Point files, like grade files, always write the decimal point.
constexpr char kFileSeparator = '.';

}  // namespace

std::vector<int> readPointFile(GradeReader& reader, int maxHalves) {
    const std::string name = "'" + reader.name() + "'";
    const std::int32_t count = reader.readCount(GradeReader::Counted::kScores);
    std::vector<int> scores;
    scores.reserve(static_cast<std::size_t>(count));
    for (std::int32_t position = 1; position <= count; ++position) {
        const std::optional<std::string> token = reader.readToken(kKeptScoreBytes);
        if (!token) {
            throw EGradeFileError(name + " enthält nur " + std::to_string(position - 1) + " von " +
                                  std::to_string(count) + " Punktzahlen");
        }
        // A token cut short is surely no score, whatever its first characters say.
        const ScoreReading score = token->size() < kKeptScoreBytes
                                       ? readScore(*token, kFileSeparator, maxHalves)
                                       : ScoreReading{0, ScoreFault::kNoNumber};
        if (score.fault != ScoreFault::kNone) {
            throw EGradeFileError(name + ": Punktzahl " + std::to_string(position) + " ('" +
                                  visibleText(*token, kQuotedScoreLength) + "') " +
                                  scoreFaultText(score.fault, maxHalves));
        }
        scores.push_back(score.halves);
    }
    return scores;
}

float evaluatePoints(const std::vector<int>& scoreHalves, const GradingKey& key,
                     GradeStatistics& statistics, GradeStore& store) {
    if (scoreHalves.empty()) {
        throw Exception("Es gibt keine Punktzahlen auszuwerten");
    }
    if (scoreHalves.size() > static_cast<std::size_t>(kGradeStoreSize)) {
        throw Exception("Mehr als " + std::to_string(kGradeStoreSize) +
                        " Punktzahlen lassen sich nicht auswerten");
    }
    // Every score is checked before the statistics change.
    std::vector<std::string> grades;
    grades.reserve(scoreHalves.size());
    for (const int score : scoreHalves) {
        grades.push_back(key.gradeText(score));
    }
    return evaluateGradeSequence(
        statistics, static_cast<std::int32_t>(grades.size()), store,
        [&grades](std::int32_t position) {
            // A grade text of a key is always a token of the grade grammar.
            return decimal_token::exactGrade(grades[static_cast<std::size_t>(position - 1)])
                .value();
        });
}

std::string ignoredTextAfterScoresNote(const std::string& name, std::int32_t count) {
    return "Hinweis: '" + visibleText(name) + "' enthält nach der " + std::to_string(count) +
           ". Punktzahl weiteren Text, der nicht ausgewertet wird.";
}

}  // namespace noten

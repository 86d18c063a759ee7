// SPDX-License-Identifier: GPL-3.0-or-later
// The grades of an evaluation, saved as a grade file, evaluate bit for bit as the evaluation
// they came from: typed with a comma or a point, or read from a file in any spelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "commands/file_evaluation.h"
#include "commands/grade_reader.h"
#include "commands/interactive_entry.h"
#include "commands/points_evaluation.h"
#include "commands/shown_evaluation.h"
#include "core/grade_text.h"
#include "core/grading_key.h"
#include "support/scripted_front_end.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

using test::ScriptedFrontEnd;

std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

std::vector<std::uint32_t> bitsOf(std::span<const float> values) {
    std::vector<std::uint32_t> all;
    for (const float value : values) {
        all.push_back(bits(value));
    }
    return all;
}

// Saves the grades of `shown`, evaluates the saved file as a dropped file and expects the same
// results, bit for bit: mean, deviation, count, the counts of 1 to 6, and the grades.
void expectSavedFileEvaluatesTheSame(const ShownEvaluation& shown) {
    test::TemporaryFolder folder;
    const std::string path = folder.write("gespeichert.txt", gradeFileText(shown.grades()));
    ScriptedFrontEnd again;
    CommandContext context = again.context();
    evaluateDroppedFile(context, path);
    ASSERT_TRUE(again.shownEvaluation.has_value());
    const ShownEvaluation& saved = *again.shownEvaluation;
    EXPECT_EQ(bits(saved.mean()), bits(shown.mean())) << saved.mean() << " " << shown.mean();
    EXPECT_EQ(bits(saved.deviation()), bits(shown.deviation()))
        << saved.deviation() << " " << shown.deviation();
    EXPECT_EQ(saved.counts().count, shown.counts().count);
    EXPECT_EQ(saved.counts().perGrade, shown.counts().perGrade);
    EXPECT_EQ(bitsOf(saved.grades()), bitsOf(shown.grades()));
}

TEST(SavedGrades, TypedGradesEvaluateTheSameWithCommaAndPoint) {
    // Texts whose floats need all their digits, lie between two short decimals, end in a
    // long tail of digits that the float cannot hold, or are typed with an exponent.
    const std::vector<std::string> typed = {"2,3",
                                            "1,7",
                                            "0,1",
                                            "5,55",
                                            "1,15",
                                            "2,675",
                                            "4,0000001",
                                            "3,99999999",
                                            "1,333333333",
                                            " 3 ",
                                            ",5",
                                            "6,4999999",
                                            "1e-7",
                                            "7",
                                            "1234567,891",
                                            "9e17",
                                            "0,30000001192092896",
                                            "2,5E0",
                                            "1E-38",
                                            "1,0000000596046448"};
    for (const char separator : {',', '.'}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        ScriptedFrontEnd frontEnd;
        for (std::string text : typed) {
            std::replace(text.begin(), text.end(), ',', separator);
            frontEnd.answer(text);
        }
        frontEnd.answer("0");
        CommandContext context = frontEnd.context(separator);
        ASSERT_TRUE(enterGrades(context).has_value());
        EXPECT_TRUE(frontEnd.errorMessages.empty());
        ASSERT_TRUE(frontEnd.shownEvaluation.has_value());
        ASSERT_EQ(frontEnd.shownEvaluation->grades().size(), typed.size());
        expectSavedFileEvaluatesTheSame(*frontEnd.shownEvaluation);
    }
}

TEST(SavedGrades, AFileEvaluatedThenSavedEvaluatesTheSame) {
    test::TemporaryFolder folder;
    const std::string path =
        folder.write("7b Mathe.txt",
                     "\xEF\xBB\xBF"
                     "12\r\n2.50 25e-1 +1 .5 5. 0.1000000001\r\n-2 -0 1e-45 6.4999999999\n"
                     "0.30000001192092896 3.4e-39\nnicht gelesen");
    ScriptedFrontEnd frontEnd;
    CommandContext context = frontEnd.context();
    evaluateDroppedFile(context, path);
    ASSERT_TRUE(frontEnd.shownEvaluation.has_value());
    ASSERT_EQ(frontEnd.shownEvaluation->grades().size(), 12u);
    expectSavedFileEvaluatesTheSame(*frontEnd.shownEvaluation);
}

// The grades a key gives to scores, with tendencies such as "2-" and "2.7".
TEST(SavedGrades, GradesOfScoresEvaluateTheSame) {
    GradeStatistics statistics;
    GradeStore store;
    const std::vector<int> scores = {120, 111, 97, 96, 80, 61, 60, 41, 20, 0};
    const float deviation = evaluatePoints(scores, GradingKey::ihk(120, true), statistics, store);
    expectSavedFileEvaluatesTheSame(ShownEvaluation(statistics, store, deviation, ',', "Eingabe"));
}

// Random floats of every size and sign, a thousand to a file: the real reader gives each one
// back from its saved text.
TEST(SavedGrades, RandomGradesReadBackThroughTheReader) {
    std::mt19937 random(20261213);
    test::TemporaryFolder folder;
    for (int file = 0; file < 200 && !testing::Test::HasFailure(); ++file) {
        std::vector<float> grades;
        while (grades.size() < 1000) {
            const float grade = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
            if (std::isfinite(grade)) {
                grades.push_back(grade);
            }
        }
        GradeReader reader;
        ASSERT_TRUE(reader.open(folder.write("zufall.txt", gradeFileText(grades))));
        ASSERT_EQ(reader.readCount(), 1000);
        for (std::int32_t i = 0; i < 1000; ++i) {
            const float read = reader.readGrade(i + 1, 1000);
            ASSERT_EQ(bits(read), bits(grades[static_cast<std::size_t>(i)]))
                << gradeText(grades[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(reader.textFollows(), false);
    }
}

}  // namespace
}  // namespace noten

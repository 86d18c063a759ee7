// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/points_evaluation.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "commands/file_evaluation.h"
#include "commands/grade_reader.h"
#include "core/errors.h"
#include "core/grading_key.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

using test::TemporaryFolder;

// The scores of a point file with `content`, or the message of its refusal with the file named
// 'punkte.txt'.
struct Outcome {
    std::vector<int> scores;
    std::string error;
};

// Writes `content` to a fresh temporary folder, reads it through a GradeReader and
// `readPointFile`, and turns an EGradeFileError into its message. Any other exception escapes and
// fails the calling test.
Outcome readPoints(const std::string& content, int maxHalves) {
    const TemporaryFolder folder;
    const std::string path = folder.write("punkte.txt", content);
    GradeReader reader;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(reader.open(path));
    Outcome outcome;
    try {
        outcome.scores = readPointFile(reader, maxHalves);
    } catch (const EGradeFileError& error) {
        outcome.error = error.message();
        // The message quotes the full temporary path, which changes on every run. Only its first
        // occurrence is replaced, so expected messages can name the stable 'punkte.txt'.
        const std::string shown = "'" + path + "'";
        if (const std::size_t at = outcome.error.find(shown); at != std::string::npos) {
            outcome.error.replace(at, shown.size(), "'punkte.txt'");
        }
    }
    return outcome;
}

// Scores are returned in half points: "37.5" reads as 75. A byte order mark and CRLF line ends are
// accepted, and text after the announced count of scores is ignored. A comma decimal separator is
// refused, and so are negative, oversized, non-half and missing scores, as well as bad counts and
// UTF-16 files.
TEST(PointFileTest, ReadsScoresAndRefusesWhatNoScoreIs) {
    const struct {
        const char* content;
        std::vector<int> scores;
        const char* error;
    } cases[] = {
        {"3\n55 37.5 0\n", {110, 75, 0}, ""},
        {"\xEF\xBB\xBF"
         "2\r\n60.0\r\n12.50",
         {120, 25},
         ""},
        {"1 7 text after the announced scores", {14}, ""},
        {"3\n55 37,5 0\n", {}, "'punkte.txt': Punktzahl 2 ('37,5') ist keine gültige Zahl"},
        {"2\n-3 4\n", {}, "'punkte.txt': Punktzahl 1 ('-3') ist negativ"},
        {"2\n4 60.5\n",
         {},
         "'punkte.txt': Punktzahl 2 ('60.5') ist größer als die Höchstpunktzahl 60"},
        {"1\n12.3\n", {}, "'punkte.txt': Punktzahl 1 ('12.3') ist kein Vielfaches von 0,5"},
        {"4\n1 2\n", {}, "'punkte.txt' enthält nur 2 von 4 Punktzahlen"},
        {"", {}, "'punkte.txt' enthält keine gültige Anzahl von Punktzahlen"},
        {"2.5\n1 2", {}, "'punkte.txt' enthält keine gültige Anzahl von Punktzahlen"},
        {"0\n", {}, "'punkte.txt' enthält keine Punktzahlen"},
        {"-2\n1 2", {}, "'punkte.txt' enthält eine negative Anzahl von Punktzahlen"},
        {"1001\n", {}, "'punkte.txt' enthält mehr als 1000 Punktzahlen"},
        {"\xFF\xFE"
         "1\0",
         {},
         "'punkte.txt' ist UTF-16-kodiert; bitte als UTF-8 oder ANSI speichern"},
    };
    for (const auto& c : cases) {
        // 120 halves make a maximum of 60 points. That is why "60.0" gives 120 and "60.5" is
        // refused as larger than 60.
        const Outcome outcome = readPoints(c.content, 120);
        EXPECT_EQ(outcome.scores, c.scores) << c.content;
        EXPECT_EQ(outcome.error, c.error) << c.content;
    }
}

TEST(PointFileTest, QuotesALongTokenCutAndRefusesIt) {
    // A score of a thousand zeros and a 5 might pass if only its start were read.
    const Outcome outcome = readPoints("1\n" + std::string(1000, '0') + "5\n", 120);
    // Only the first 20 characters of the token are quoted, followed by an ellipsis, so a huge
    // token does not flood the message.
    EXPECT_EQ(outcome.error,
              "'punkte.txt': Punktzahl 1 ('" + std::string(20, '0') + "…') ist keine gültige Zahl");
}

// Comparing bit patterns tells -0 from 0 and catches a last-bit difference that a float comparison
// with a tolerance would accept.
std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

void expectSameStatistics(const GradeStatistics& fromPoints, float pointsDeviation,
                          const GradeStatistics& fromFile, float fileDeviation) {
    EXPECT_EQ(fromPoints.gradeCount, fromFile.gradeCount);
    EXPECT_EQ(bits(fromPoints.currentGrade), bits(fromFile.currentGrade));
    EXPECT_EQ(bits(fromPoints.gradeMean), bits(fromFile.gradeMean));
    EXPECT_EQ(bits(fromPoints.gradeSum), bits(fromFile.gradeSum));
    EXPECT_EQ(fromPoints.gradeTally, fromFile.gradeTally);
    EXPECT_EQ(bits(pointsDeviation), bits(fileDeviation));
}

// The three kinds of key are equally likely. The maximum is 1 to 2000 halves, and tendencies are
// switched on with probability 0.6.
GradingKey randomKey(std::mt19937& random) {
    const int maxHalves = std::uniform_int_distribution(1, 2000)(random);
    const bool tendencies = std::bernoulli_distribution(0.6)(random);
    switch (std::uniform_int_distribution(0, 2)(random)) {
        case 0:
            return GradingKey::ihk(maxHalves, tendencies);
        case 1:
            return GradingKey::linear(
                maxHalves,
                std::uniform_int_distribution(kLowestPassTenths, kHighestPassTenths)(random),
                tendencies);
        default:
            break;
    }
    // Draws five strictly falling limits, each in [5 - i, previous - 1], so every later draw still
    // has room. With limits[0] = 5, the only possible sequence is 5, 4, 3, 2, 1.
    std::array<int, 5> limits{};
    int below = kFullTenths + 1;
    for (std::size_t i = 0; i < limits.size(); ++i) {
        below =
            std::uniform_int_distribution(static_cast<int>(limits.size() - i), below - 1)(random);
        limits[i] = below;
    }
    return GradingKey::own(maxHalves, limits, tendencies);
}

// The seed is fixed, so a failing round repeats with the same keys and scores.
TEST(PointsEvaluationTest, StatisticsEqualThoseOfAGradeFileWithTheSameGrades) {
    const TemporaryFolder folder;
    std::mt19937 random(2027);
    for (int round = 0; round < 200; ++round) {
        const GradingKey key = randomKey(random);
        // Mostly short classes; now and then a full store.
        const int count =
            round % 25 == 0 ? kGradeStoreSize : std::uniform_int_distribution(1, 40)(random);
        std::vector<int> scores;
        std::string file = std::to_string(count) + "\n";
        for (int i = 0; i < count; ++i) {
            // Scores range inclusively from 0 to the key's maximum, so both the best and the worst
            // grade can occur.
            scores.push_back(std::uniform_int_distribution(0, key.maxHalves())(random));
            file += key.gradeText(scores.back()) + "\n";
        }
        GradeStatistics fromFile;
        GradeReader reader;
        ASSERT_TRUE(reader.open(folder.write("noten.txt", file)));
        GradeStore fileGrades;
        const float fileDeviation = evaluateGradeFile(reader, fromFile, fileGrades);
        // Closed each round before the next round writes noten.txt again.
        reader.close();

        GradeStatistics fromPoints;
        GradeStore pointGrades;
        const float pointsDeviation = evaluatePoints(scores, key, fromPoints, pointGrades);
        SCOPED_TRACE(key.description() + ", round " + std::to_string(round));
        expectSameStatistics(fromPoints, pointsDeviation, fromFile, fileDeviation);
    }
}

// With IHK and 120 halves, the scores give the grades 1, 2 and 4. The mean is 7/3. The population
// deviation is sqrt(((4/3)² + (1/3)² + (5/3)²) / 3) = sqrt(14/9) ≈ 1.2472. The current grade is
// the last grade given.
TEST(PointsEvaluationTest, GivesTheGradesOfTheKey) {
    GradeStatistics statistics;
    // 60, 49 and 30 of 60 points: 1, 2 and 4.
    GradeStore store;
    const float deviation =
        evaluatePoints({120, 98, 60}, GradingKey::ihk(120, false), statistics, store);
    EXPECT_EQ(statistics.gradeCount, 3);
    EXPECT_EQ(statistics.gradeMean, 7.0f / 3.0f);
    EXPECT_EQ(statistics.gradeTally, (std::array<std::int32_t, 7>{0, 1, 1, 0, 1, 0, 0}));
    EXPECT_NEAR(deviation, 1.2472, 1e-4);
    EXPECT_EQ(statistics.currentGrade, 4.0f);
}

// Starts from nonzero statistics, so that any write made before a refusal would show.
TEST(PointsEvaluationTest, RefusesBeforeTheStatisticsChange) {
    GradeStatistics statistics;
    statistics.gradeCount = 7;
    statistics.gradeMean = 2.5f;
    const GradingKey key = GradingKey::ihk(120, true);
    GradeStore store;
    EXPECT_THROW(evaluatePoints({}, key, statistics, store), Exception);
    EXPECT_THROW(evaluatePoints(std::vector<int>(1001, 60), key, statistics, store), Exception);
    // 60 is valid and 121 exceeds the key's 120 halves. Since the statistics stay untouched, every
    // score is checked before any of them is counted.
    EXPECT_THROW(evaluatePoints({60, 121}, key, statistics, store), EKeyError);
    EXPECT_EQ(statistics.gradeCount, 7);
    EXPECT_EQ(statistics.gradeMean, 2.5f);
    EXPECT_EQ(statistics.currentGrade, 0.0f);
}

}  // namespace
}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
// A foreign library (a printer driver, an input method) may change the floating-point control
// words at any time after start-up; every evaluation puts them back before it computes.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/file_evaluation.h"
#include "commands/interactive_entry.h"
#include "core/floating_point.h"
#include "stats/grade_statistics.h"
#include "support/scrambled_floating_point.h"
#include "support/scripted_front_end.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

using test::ScriptedFrontEnd;

// Grades whose mean and deviation round differently with a 24-bit significand or upward.
const std::vector<float> kGrades = {1.3f,  2.7f,  3.1f, 4.45f, 5.05f, 1.15f,
                                    2.35f, 3.65f, 4.9f, 5.55f, 6.2f,  0.85f};
const std::string kGradeFile = "12\n1.3 2.7 3.1 4.45 5.05 1.15 2.35 3.65 4.9 5.55 6.2 0.85\n";
const std::vector<std::optional<std::string>> kTypedGrades = {
    "1,3", "2,7", "3,1", "4,45", "5,05", "1,15", "2,35", "3,65", "4,9", "5,55", "6,2", "0,85", "0"};

// Everything an evaluation leaves, bit for bit.
struct Outcome {
    std::uint32_t mean = 0;
    std::uint32_t squaredDifferences = 0;
    std::uint32_t current = 0;
    std::int32_t count = 0;
    std::array<std::int32_t, 7> tally{};
    std::vector<std::string> shown;
    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(const ScriptedFrontEnd& front) {
    const GradeStatistics& s = front.statistics;
    return {std::bit_cast<std::uint32_t>(s.gradeMean),
            std::bit_cast<std::uint32_t>(s.gradeSum),
            std::bit_cast<std::uint32_t>(s.currentGrade),
            s.gradeCount,
            s.gradeTally,
            front.displayWrites};
}

// A front end that scrambles the environment whenever a dialog is answered, as an input
// method loaded while the dialog was open would.
class ScramblingFrontEnd : public ScriptedFrontEnd {
public:
    using ScriptedFrontEnd::ScriptedFrontEnd;
    std::string inputText(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText) override {
        std::string answer = ScriptedFrontEnd::inputText(caption, prompt, defaultText);
        test::scrambleFloatingPointEnvironment();
        return answer;
    }
};

class ScrambledEnvironment : public ::testing::Test {
protected:
    void SetUp() override { setupFloatingPointEnvironment(); }
    void TearDown() override { setupFloatingPointEnvironment(); }

    // The bits of mean and squared differences of kGrades by the statistics alone, in the
    // environment in force.
    static std::array<std::uint32_t, 2> plainResultBits() {
        GradeStatistics statistics;
        GradeStore store{};
        statistics.gradeCount = static_cast<std::int32_t>(kGrades.size());
        for (std::size_t i = 0; i < kGrades.size(); ++i) {
            statistics.addToSum(kGrades[i]);
            store[i] = kGrades[i];
        }
        statistics.computeMean();
        statistics.computeDeviation(store);
        return {std::bit_cast<std::uint32_t>(statistics.gradeMean),
                std::bit_cast<std::uint32_t>(statistics.gradeSum)};
    }

    test::TemporaryFolder folder_;
};

TEST_F(ScrambledEnvironment, WouldChangeTheResultsWereItLeftInForce) {
    const std::array<std::uint32_t, 2> inForce = plainResultBits();
    test::scrambleFloatingPointEnvironment();
    const std::array<std::uint32_t, 2> scrambled = plainResultBits();
    setupFloatingPointEnvironment();
    EXPECT_NE(scrambled[0], inForce[0]) << "mean";
    EXPECT_NE(scrambled[1], inForce[1]) << "squared differences";
}

TEST_F(ScrambledEnvironment, EveryKindOfEvaluationGivesTheSameBits) {
    const std::string path = folder_.write("klasse.txt", kGradeFile);
    const std::string typedName = folder_.pathOf("klasse");
    const struct {
        const char* kind;
        std::function<void(ScriptedFrontEnd&)> run;
        std::vector<std::optional<std::string>> answers;
    } kinds[] = {
        {"grade file",
         [](ScriptedFrontEnd& front) {
             CommandContext context = front.context(',');
             evaluateFromFile(context);
         },
         {typedName}},
        {"dropped file",
         [&](ScriptedFrontEnd& front) {
             CommandContext context = front.context(',');
             evaluateDroppedFile(context, path);
         },
         {}},
        {"typed grades",
         [](ScriptedFrontEnd& front) {
             CommandContext context = front.context(',');
             enterGrades(context);
         },
         kTypedGrades},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        ScriptedFrontEnd inForce(kind.answers);
        kind.run(inForce);
        ASSERT_EQ(inForce.statistics.gradeCount, 12);
        ASSERT_TRUE(inForce.errorMessages.empty());

        // Scrambled before the evaluation, and for typed grades after every answer too.
        ScramblingFrontEnd scrambled(kind.answers);
        test::scrambleFloatingPointEnvironment();
        kind.run(scrambled);
        EXPECT_EQ(outcomeOf(scrambled), outcomeOf(inForce));
    }
}

}  // namespace
}  // namespace noten

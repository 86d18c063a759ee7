// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/interactive_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "support/scripted_front_end.h"

namespace noten {
namespace {

using test::ScriptedFrontEnd;
using Answers = std::vector<std::optional<std::string>>;
using Tally = std::array<std::int32_t, 7>;

// The texts the command must produce, with the typed text placed before kNotANumber.
const std::string kPrompt = "Einzelnote eingeben (Berechnung bei 0) : ";
const std::string kNotANumber = "' ist kein gültiger Fließkommawert";
const std::string kOverflow = "Überlauf bei Fließkommaoperation";
const std::string kInvalidOp = "Fehler bei Fließkommaoperation";

// Builds the display writes the command must make: mean, deviation and count, then bars 1 to 6
// from tally indexes 1 to 6. Index 0 is never shown, and a short tally is zero-filled, so {0, 0,
// 1, 1} gives chart2=1 and chart3=1.
std::vector<std::string> results(const std::string& mean, const std::string& deviation,
                                 const std::string& count, const Tally& tally) {
    std::vector<std::string> writes{"mean=" + mean, "deviation=" + deviation, "count=" + count};
    for (int column = 1; column <= 6; ++column) {
        writes.push_back("chart" + std::to_string(column) + "=" + std::to_string(tally[static_cast<std::size_t>(column)]));
    }
    return writes;
}

// A record left by an earlier evaluation, so that what the command overwrites shows.
void fillWithEarlierRun(GradeStatistics& statistics) {
    // Every field is nonzero, so a field the command does not reset still shows this value
    // afterwards; the mean of 4.5 is one such field.
    statistics.gradeCount = 7;
    statistics.currentGrade = 3.0f;
    statistics.gradeMean = 4.5f;
    statistics.gradeSum = 9.0f;
    statistics.gradeTally = {0, 1, 2, 3, 1, 0, 0};
}

// gradeCount, gradeMean, gradeSum and currentGrade are the record the command must leave; `shown`
// lists the display writes it must make.
struct RunCase {
    std::string name;
    Answers answers;
    std::vector<std::string> shown;
    std::int32_t gradeCount;
    float gradeMean;
    float gradeSum;  // the sum of squared differences after the evaluation
    float currentGrade;
};

// The deviation shown is the square root of the squared differences over the count: sqrt(0.5 / 2)
// = 0.5 for 2 and 3. Values are shown with one decimal that is cut, not rounded, so 2.75 appears
// as 2,7 and 3.495 as 3,4. Whole values such as 10 are shown without decimals.
TEST(EnterGrades, EvaluatesTheGradesBeforeTheEndingEntry) {
    const std::optional<std::string> cancel = ScriptedFrontEnd::kCancel;
    const std::vector<RunCase> cases{
        {"2, 3, 0", {"2", "3", "0"}, results("2,5", "0,5", "2", {0, 0, 1, 1}), 2, 2.5f, 0.5f, 0.0f},
        {"2, cancelled", {"2", cancel}, results("2", "0", "1", {0, 0, 1}), 1, 2.0f, 0.0f, 0.0f},
        {"2, 3, -1: the negative end is not summed",
         {"2", "3", "-1"},
         results("2,5", "0,5", "2", {0, 0, 1, 1}),
         2,
         2.5f,
         0.5f,
         -1.0f},
        {"2, 3, -0",
         {"2", "3", "-0"},
         results("2,5", "0,5", "2", {0, 0, 1, 1}),
         2,
         2.5f,
         0.5f,
         -0.0f},
        {"2,5 and blanks around 3",
         {"2,5", " 3 ", ""},
         results("2,7", "0,2", "2", {0, 0, 0, 2}),
         2,
         2.75f,
         0.125f,
         0.0f},
        {"1e1 is 10, in no bar", {"1e1", "0"}, results("10", "0", "1", {}), 1, 10.0f, 0.0f, 0.0f},
        {"the separator alone ends",
         {"2", ",", "5"},
         results("2", "0", "1", {0, 0, 1}),
         1,
         2.0f,
         0.0f,
         0.0f},
        {"0,4 and 7 count in no bar",
         {"0,4", "7", "0"},
         results("3,7", "3,3", "2", {}),
         2,
         3.7f,
         21.78f,
         0.0f},
        {"1E-50 becomes 0 and ends",
         {"1", "1E-50", "4"},
         results("1", "0", "1", {0, 1}),
         1,
         1.0f,
         0.0f,
         0.0f},
        {"0,5 and 6,49 are the edges of the bars",
         {"0,5", "6,49", "0"},
         results("3,4", "2,9", "2", {0, 1, 0, 0, 0, 0, 1}),
         2,
         3.495f,
         17.94005f,
         0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedFrontEnd frontEnd(c.answers);
        fillWithEarlierRun(frontEnd.statistics);
        CommandContext context = frontEnd.context(',');
        enterGrades(context);
        // The display writes are compared whole and in order, so an extra, missing or reordered
        // field fails the case.
        EXPECT_EQ(frontEnd.displayWrites, c.shown);
        EXPECT_TRUE(frontEnd.errorMessages.empty());
        const GradeStatistics& s = frontEnd.statistics;
        EXPECT_EQ(s.gradeCount, c.gradeCount);
        EXPECT_FLOAT_EQ(s.gradeMean, c.gradeMean);
        EXPECT_NEAR(s.gradeSum, c.gradeSum, 1e-4f);
        EXPECT_EQ(s.currentGrade, c.currentGrade);
        EXPECT_EQ(std::signbit(s.currentGrade), std::signbit(c.currentGrade));
        // The answers after the ending entry are never asked for.
        EXPECT_EQ(frontEnd.questions.size(), c.answers.size() - frontEnd.answersLeft());
    }
}

// The question after the refused "abc" is asked with the same caption, prompt and empty default as
// the others.
TEST(EnterGrades, AsksInTheGradeDialogWithAnEmptyDefault) {
    ScriptedFrontEnd frontEnd({"2", "abc", "3", "0"});
    CommandContext context = frontEnd.context(',');
    enterGrades(context);
    ASSERT_EQ(frontEnd.questions.size(), 4u);
    for (const auto& question : frontEnd.questions) {
        EXPECT_EQ(question.caption, "Einzelnote");
        EXPECT_EQ(question.prompt, kPrompt);
        EXPECT_EQ(question.defaultText, "");
    }
}

// Each of these ends the entry at once: nothing is shown, and count, sum and tally are cleared,
// but the mean keeps the earlier run's 4.5.
TEST(EnterGrades, AnEndingFirstEntryShowsNothingAndClearsTheRun) {
    const std::vector<std::optional<std::string>> endings{
        "", ScriptedFrontEnd::kCancel, "0", "-0", ",", "0,0e5", "-1", "-2,5", "1E-50"};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.value_or("<cancelled>"));
        ScriptedFrontEnd frontEnd({ending});
        fillWithEarlierRun(frontEnd.statistics);
        CommandContext context = frontEnd.context(',');
        EXPECT_NO_THROW(enterGrades(context));
        EXPECT_TRUE(frontEnd.displayWrites.empty());
        EXPECT_TRUE(frontEnd.errorMessages.empty());
        const GradeStatistics& s = frontEnd.statistics;
        EXPECT_EQ(s.gradeCount, 0);
        EXPECT_EQ(s.gradeSum, 0.0f);
        EXPECT_EQ(s.gradeTally, (Tally{}));
        EXPECT_EQ(s.gradeMean, 4.5f);
        EXPECT_LE(s.currentGrade, 0.0f);
    }
}

// The decimal separator comes from the context, so "2.5" is a mistake with ',' and "2,5" is a
// mistake with '.'. Text beyond the double range is reported as not a number, values beyond the
// float range as an overflow, and values too large to place in a bar as an invalid operation.
TEST(EnterGrades, ATypingMistakeIsReportedAndTheSameGradeAskedAgain) {
    struct MistakeCase {
        std::string typed;
        char separator;
        std::string message;
    };
    const std::vector<MistakeCase> cases{
        {"2.5", ',', "'2.5" + kNotANumber},
        {"2,5", '.', "'2,5" + kNotANumber},
        {"   ", ',', "'   " + kNotANumber},
        {"abc", ',', "'abc" + kNotANumber},
        {"1e5000", ',', "'1e5000" + kNotANumber},
        {"1,19e4932", ',', "'1,19e4932" + kNotANumber},
        {"1E39", ',', kOverflow},
        {"-1E39", ',', kOverflow},
        {"1e400", ',', kOverflow},  // beyond the double range too
        // Too large to be counted under a whole grade.
        {"1e18", ',', kInvalidOp},
        {"3e38", ',', kInvalidOp},
        {"9,3e17", ',', kInvalidOp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedFrontEnd frontEnd({"2", c.typed, "3", "0"});
        float gradeWhenShown = -99.0f;
        std::int32_t countWhenShown = -99;
        // Records the state at the moment the error box appears, which shows that the refused
        // entry was not yet counted.
        frontEnd.onError = [&](const Exception&) {
            gradeWhenShown = frontEnd.statistics.currentGrade;
            countWhenShown = frontEnd.statistics.gradeCount;
        };
        CommandContext context = frontEnd.context(c.separator);
        enterGrades(context);
        EXPECT_EQ(frontEnd.errorMessages, std::vector<std::string>{c.message});
        EXPECT_EQ(gradeWhenShown, 2.0f);  // currentGrade keeps the grade before
        EXPECT_EQ(countWhenShown, 1);
        const std::string sep(1, c.separator);
        // After the mistake the entry goes on: the third question gets "3", the fourth gets "0",
        // and the evaluation of 2 and 3 follows.
        const std::vector<std::string> expectedLog{"ask Einzelnote",
                                                   "ask Einzelnote",
                                                   "error " + c.message,
                                                   "ask Einzelnote",
                                                   "ask Einzelnote",
                                                   "mean=2" + sep + "5",
                                                   "deviation=0" + sep + "5",
                                                   "count=2",
                                                   "chart1=0",
                                                   "chart2=1",
                                                   "chart3=1",
                                                   "chart4=0",
                                                   "chart5=0",
                                                   "chart6=0"};
        EXPECT_EQ(frontEnd.log, expectedLog);
        EXPECT_EQ(frontEnd.statistics.gradeCount, 2);
    }
}

// Mistakes alone never count a grade, so cancelling afterwards shows nothing and leaves the
// earlier mean.
TEST(EnterGrades, RepeatedMistakesOnTheFirstGradeThenCancelShowNothing) {
    ScriptedFrontEnd frontEnd({"abc", "2.5", ScriptedFrontEnd::kCancel});
    fillWithEarlierRun(frontEnd.statistics);
    CommandContext context = frontEnd.context(',');
    enterGrades(context);
    EXPECT_EQ(frontEnd.errorMessages,
              (std::vector<std::string>{"'abc" + kNotANumber, "'2.5" + kNotANumber}));
    EXPECT_TRUE(frontEnd.displayWrites.empty());
    EXPECT_EQ(frontEnd.statistics.gradeCount, 0);
    EXPECT_EQ(frontEnd.statistics.gradeMean, 4.5f);
}

// The refused 1e18 leaves only the 5 counted, in tally index 5. After the 3, the mean is (5 + 3) /
// 2 = 4 and the deviation is sqrt((1 + 1) / 2) = 1.
TEST(EnterGrades, AGradeTooLargeToCountIsAskedAgainKeepingTheGradesBefore) {
    ScriptedFrontEnd frontEnd({"5", "1e18", "3", "0"});
    fillWithEarlierRun(frontEnd.statistics);
    GradeStatistics whenShown;
    frontEnd.onError = [&](const Exception&) { whenShown = frontEnd.statistics; };
    CommandContext context = frontEnd.context(',');
    enterGrades(context);
    EXPECT_EQ(frontEnd.errorMessages, std::vector<std::string>{kInvalidOp});
    // Nothing of the refused entry was counted when the box came up.
    EXPECT_EQ(whenShown.gradeCount, 1);
    EXPECT_EQ(whenShown.gradeSum, 5.0f);
    EXPECT_EQ(whenShown.currentGrade, 5.0f);
    EXPECT_EQ(whenShown.gradeTally, (Tally{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(frontEnd.log,
              (std::vector<std::string>{"ask Einzelnote", "ask Einzelnote", "error " + kInvalidOp,
                                        "ask Einzelnote", "ask Einzelnote", "mean=4", "deviation=1",
                                        "count=2", "chart1=0", "chart2=0", "chart3=1", "chart4=0",
                                        "chart5=1", "chart6=0"}));
    EXPECT_EQ(frontEnd.statistics.gradeCount, 2);
    EXPECT_EQ(frontEnd.statistics.gradeMean, 4.0f);
}

// 9e17 lies below the limit that 9,3e17 exceeds in the mistake cases.
TEST(EnterGrades, OnlyGradesBeyondTheClassificationAreRefused) {
    // Just below the limit a grade is counted, in no column; a huge negative entry ends the
    // entry like any negative one.
    ScriptedFrontEnd below({"9e17", "0"});
    CommandContext belowContext = below.context(',');
    enterGrades(belowContext);
    EXPECT_TRUE(below.errorMessages.empty());
    EXPECT_EQ(below.statistics.gradeCount, 1);
    EXPECT_EQ(below.statistics.gradeTally, (Tally{}));

    ScriptedFrontEnd negative({"2", "-1e18"});
    CommandContext negativeContext = negative.context(',');
    enterGrades(negativeContext);
    EXPECT_TRUE(negative.errorMessages.empty());
    EXPECT_EQ(negative.statistics.gradeCount, 1);
    EXPECT_EQ(negative.statistics.gradeMean, 2.0f);
}

// Failing at bar 3 propagates EChartError out of the command without an error message. Mean,
// deviation, count and bars 1 and 2 are already written.
TEST(EnterGrades, AChartErrorLeavesTheCommandWithTheFieldsWritten) {
    ScriptedFrontEnd frontEnd({"2", "3", "0"});
    frontEnd.failingChartColumn = 3;
    CommandContext context = frontEnd.context(',');
    EXPECT_THROW(enterGrades(context), EChartError);
    EXPECT_TRUE(frontEnd.errorMessages.empty());
    EXPECT_EQ(
        frontEnd.displayWrites,
        (std::vector<std::string>{"mean=2,5", "deviation=0,5", "count=2", "chart1=0", "chart2=1"}));
}

// After 998 twos and a 4, the 999th grade ends the entry, so the last answer stays unused. The
// mean 2000/999 ≈ 2.002 is shown as 2. The squared differences are 998 × (2/999)² + (1996/999)² =
// 3992/999.
TEST(EnterGrades, EndsAfterTheLastGradeTheStoreHolds) {
    // 999 grades fill the store but for one place: the entry ends without asking again.
    Answers answers(998, std::optional<std::string>("2"));
    answers.push_back("4");
    answers.push_back("2");  // never asked
    ScriptedFrontEnd frontEnd(answers);
    CommandContext context = frontEnd.context(',');
    enterGrades(context);
    EXPECT_EQ(frontEnd.questions.size(), 999u);
    EXPECT_EQ(frontEnd.answersLeft(), 1u);
    EXPECT_EQ(frontEnd.displayWrites, results("2", "0", "999", {0, 0, 998, 0, 1}));
    const GradeStatistics& s = frontEnd.statistics;
    EXPECT_EQ(s.gradeCount, 999);
    EXPECT_EQ(s.currentGrade, 4.0f);
    // mean (998 * 2 + 4) / 999; the squared differences sum to about 3.996
    EXPECT_FLOAT_EQ(s.gradeMean, 2000.0f / 999.0f);
    EXPECT_NEAR(s.gradeSum, 998.0 * 4.0 / 999.0, 1e-3);
}

// 998 ones leave room for more, so the "0" is asked for and ends the entry, leaving currentGrade
// at 0.
TEST(EnterGrades, NineHundredNinetyEightGradesThenZero) {
    Answers answers(998, std::optional<std::string>("1"));
    answers.push_back("0");
    ScriptedFrontEnd frontEnd(answers);
    CommandContext context = frontEnd.context(',');
    enterGrades(context);
    EXPECT_EQ(frontEnd.answersLeft(), 0u);
    EXPECT_EQ(frontEnd.displayWrites, results("1", "0", "998", {0, 998}));
    EXPECT_EQ(frontEnd.statistics.currentGrade, 0.0f);
}

// The first run makes 9 writes and the second 9 more. The second run's tally holds only its own
// six, so nothing carries over from the first.
TEST(EnterGrades, ASecondRunStartsAfresh) {
    ScriptedFrontEnd frontEnd({"1", "2", "3", "0", "6", ""});
    CommandContext context = frontEnd.context(',');
    enterGrades(context);
    enterGrades(context);
    const std::vector<std::string> second = results("6", "0", "1", {0, 0, 0, 0, 0, 0, 1});
    ASSERT_EQ(frontEnd.displayWrites.size(), 18u);
    EXPECT_EQ(
        std::vector<std::string>(frontEnd.displayWrites.begin() + 9, frontEnd.displayWrites.end()),
        second);
    EXPECT_EQ(frontEnd.statistics.gradeTally, (Tally{0, 0, 0, 0, 0, 0, 1}));
}

}  // namespace
}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/show_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "support/scripted_front_end.h"

namespace noten {
namespace {

using test::ScriptedFrontEnd;

GradeStatistics oneTwoThree() {
    GradeStatistics statistics;
    statistics.gradeCount = 3;
    statistics.gradeMean = 2.0f;
    statistics.gradeTally = {0, 1, 1, 1, 0, 0, 0};
    return statistics;
}

TEST(ShowResults, WritesTheFieldsThenTheSixColumnsInOrder) {
    ScriptedFrontEnd display;
    showResults(oneTwoThree(), 0.8164966106414794921875f, display, ',');
    const std::vector<std::string> expected{"mean=2",   "deviation=0,8", "count=3",
                                            "chart1=1", "chart2=1",      "chart3=1",
                                            "chart4=0", "chart5=0",      "chart6=0"};
    EXPECT_EQ(display.displayWrites, expected);
}

TEST(ShowResults, ANegativeCountFromAnEarlierMeanShowsAsItIs) {
    GradeStatistics statistics = oneTwoThree();
    statistics.gradeCount = -3;
    statistics.gradeTally = {};
    ScriptedFrontEnd display;
    showResults(statistics, -0.0f, display, ',');
    EXPECT_EQ(display.displayWrites[0], "mean=2");
    EXPECT_EQ(display.displayWrites[1], "deviation=0");
    EXPECT_EQ(display.displayWrites[2], "count=-3");
}

TEST(ShowResults, AFailingChartWriteKeepsWhatWasWrittenBeforeIt) {
    ScriptedFrontEnd display;
    display.failingChartColumn = 3;
    EXPECT_THROW(showResults(oneTwoThree(), 0.5f, display, ','), EChartError);
    const std::vector<std::string> expected{"mean=2", "deviation=0,5", "count=3", "chart1=1",
                                            "chart2=1"};
    EXPECT_EQ(display.displayWrites, expected);
}

TEST(ClearResults, BlanksTheFieldsAndZeroesEveryColumn) {
    ScriptedFrontEnd display;
    clearResults(display);
    const std::vector<std::string> expected{
        "mean=",    "deviation=", "count=",   "chart1=0", "chart2=0",
        "chart3=0", "chart4=0",   "chart5=0", "chart6=0"};
    EXPECT_EQ(display.displayWrites, expected);
}

TEST(BlankResults, EmptiesOnlyTheThreeFields) {
    ScriptedFrontEnd display;
    blankResults(display);
    EXPECT_EQ(display.displayWrites, (std::vector<std::string>{"mean=", "deviation=", "count="}));
}

}  // namespace
}  // namespace noten

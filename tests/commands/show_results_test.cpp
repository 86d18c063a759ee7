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

// The statistics of one each of grades 1, 2 and 3: count 3, mean 2, with tally slots 1 to 3 set.
GradeStatistics oneTwoThree() {
    GradeStatistics statistics;
    statistics.gradeCount = 3;
    statistics.gradeMean = 2.0f;
    statistics.gradeTally = {0, 1, 1, 1, 0, 0, 0};
    return statistics;
}

TEST(ShowResults, WritesTheFieldsThenTheSixColumnsInOrder) {
    ScriptedFrontEnd display;
    // With ',' as separator, 0.81649… is shown with one decimal as "0,8". A whole mean is shown
    // without decimals, as "2".
    showResults(oneTwoThree(), GradeStore{}, 0.8164966106414794921875f, display, ',', "klasse.txt");
    const std::vector<std::string> expected{"mean=2",   "deviation=0,8", "count=3",
                                            "chart1=1", "chart2=1",      "chart3=1",
                                            "chart4=0", "chart5=0",      "chart6=0"};
    EXPECT_EQ(display.displayWrites, expected);
    // The source and the outside count are written only after all six columns.
    EXPECT_EQ(display.summaryWrites, (std::vector<std::string>{"source=klasse.txt", "outside=0"}));
}

TEST(ShowResults, CountsTheGradesOutsideOneToSix) {
    GradeStatistics statistics = oneTwoThree();
    // The count is 5 but the tally holds 3, so 5 − 3 = 2 are reported outside.
    statistics.gradeCount = 5;  // two of them below 0.5 or from 6.5 on
    ScriptedFrontEnd display;
    showResults(statistics, GradeStore{}, 0.5f, display, ',', "Eingabe");
    EXPECT_EQ(display.summaryWrites, (std::vector<std::string>{"source=Eingabe", "outside=2"}));
}

// A count of -3 with an empty tally still gives outside=0 rather than -3. A deviation of -0 is
// shown without its sign.
TEST(ShowResults, ANegativeCountFromAnEarlierMeanShowsAsItIs) {
    GradeStatistics statistics = oneTwoThree();
    statistics.gradeCount = -3;
    statistics.gradeTally = {};
    ScriptedFrontEnd display;
    showResults(statistics, GradeStore{}, -0.0f, display, ',', "minus.txt");
    EXPECT_EQ(display.displayWrites[0], "mean=2");
    EXPECT_EQ(display.displayWrites[1], "deviation=0");
    EXPECT_EQ(display.displayWrites[2], "count=-3");
    // No grades at all, so none outside.
    EXPECT_EQ(display.summaryWrites, (std::vector<std::string>{"source=minus.txt", "outside=0"}));
}

// Column 3 throws EChartError. Columns 1 and 2 stay written, and the summary is never reached.
TEST(ShowResults, AFailingChartWriteKeepsWhatWasWrittenBeforeIt) {
    ScriptedFrontEnd display;
    display.failingChartColumn = 3;
    EXPECT_THROW(showResults(oneTwoThree(), GradeStore{}, 0.5f, display, ',', "neu.txt"),
                 EChartError);
    const std::vector<std::string> expected{"mean=2", "deviation=0,5", "count=3", "chart1=1",
                                            "chart2=1"};
    EXPECT_EQ(display.displayWrites, expected);
    // The title and the note keep naming what was shown before.
    EXPECT_TRUE(display.summaryWrites.empty());
}

// Unlike blankResults, this also zeroes every chart column and empties the source.
TEST(ClearResults, BlanksTheFieldsAndZeroesEveryColumn) {
    ScriptedFrontEnd display;
    clearResults(display);
    const std::vector<std::string> expected{
        "mean=",    "deviation=", "count=",   "chart1=0", "chart2=0",
        "chart3=0", "chart4=0",   "chart5=0", "chart6=0"};
    EXPECT_EQ(display.displayWrites, expected);
    EXPECT_EQ(display.summaryWrites, (std::vector<std::string>{"source=", "outside=0"}));
}

TEST(BlankResults, EmptiesOnlyTheThreeFields) {
    ScriptedFrontEnd display;
    blankResults(display);
    EXPECT_EQ(display.displayWrites, (std::vector<std::string>{"mean=", "deviation=", "count="}));
    EXPECT_TRUE(display.summaryWrites.empty());
}

// Keeps only the part after the last '/'. Case, extension and a leading space are left unchanged.
TEST(SourceNameOfFile, DropsTheFoldersAndKeepsTheNameAsItIs) {
    EXPECT_EQ(sourceNameOfFile("mathe.txt"), "mathe.txt");
    EXPECT_EQ(sourceNameOfFile("klassen/7a.txt"), "7a.txt");
    EXPECT_EQ(sourceNameOfFile("/home/lehrer/Noten/ 7b Mathe.TXT"), " 7b Mathe.TXT");
    EXPECT_EQ(sourceNameOfFile("../noten.txt.txt"), "noten.txt.txt");
    EXPECT_EQ(sourceNameOfFile("Prüfung 7ä.txt"), "Prüfung 7ä.txt");
}

// A line break or a tab would break the title line and the copied table; they are shown.
TEST(SourceNameOfFile, ShowsWhatCannotBeSeen) {
    // Control characters become <U+XXXX>. On systems other than Windows, a byte that is not valid
    // UTF-8, such as 0xFC, is shown as \xFC.
    EXPECT_EQ(sourceNameOfFile("klassen/a\nb\tc.txt"), "a<U+000A>b<U+0009>c.txt");
#ifndef _WIN32  // Windows names are always Unicode
    EXPECT_EQ(sourceNameOfFile("M\xFCller.txt"), "M\\xFCller.txt");
#endif
}

}  // namespace
}  // namespace noten

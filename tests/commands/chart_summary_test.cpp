// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's title and note as the commands write them: the name of what was evaluated and
// the number of grades outside 1 to 6, after the six columns of a complete evaluation only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/file_evaluation.h"
#include "commands/interactive_entry.h"
#include "commands/show_results.h"
#include "core/errors.h"
#include "support/scripted_front_end.h"
#include "support/temporary_folder.h"

namespace noten {
namespace {

using test::ScriptedFrontEnd;
using Writes = std::vector<std::string>;

class ChartSummary : public ::testing::Test {
protected:
    test::TemporaryFolder folder_;
    ScriptedFrontEnd front_;
    CommandContext context_ = front_.context(',');
};

TEST_F(ChartSummary, FollowsEachEvaluationAndClear) {
    // Typed grades, two of them outside 1 to 6 (below 0.5 and from 6.5 on).
    for (const char* grade : {"2", "0,3", "6,5", "1", ""}) {
        front_.answer(grade);
    }
    ASSERT_TRUE(enterGrades(context_));
    EXPECT_EQ(front_.summaryWrites, (Writes{"source=Eingabe", "outside=2"}));

    // A file named in the dialog: shown under its name, without the folders typed before it.
    folder_.write("7a Mathe.txt", "3\n2.5 1 7\n");
    front_.answer(folder_.pathOf("7a Mathe"));
    evaluateFromFile(context_);
    EXPECT_EQ(front_.summaryWrites,
              (Writes{"source=Eingabe", "outside=2", "source=7a Mathe.txt", "outside=1"}));

    // A dropped file: its name as dropped, no extension appended.
    const std::string dropped = folder_.write("noten", "2\n1 6\n");
    evaluateDroppedFile(context_, dropped);
    EXPECT_EQ(front_.summaryWrites.size(), 6u);
    EXPECT_EQ(Writes(front_.summaryWrites.end() - 2, front_.summaryWrites.end()),
              (Writes{"source=noten", "outside=0"}));

    // A damaged file shows nothing: the title keeps naming the picture on the screen.
    front_.summaryWrites.clear();
    folder_.write("kaputt.txt", "3\n1 2\n");
    front_.answer(folder_.pathOf("kaputt"));
    EXPECT_THROW(evaluateFromFile(context_), EGradeFileError);
    const std::string missing = folder_.pathOf("fehlt.txt");
    EXPECT_THROW(evaluateDroppedFile(context_, missing), EGradeFileError);
    EXPECT_TRUE(front_.summaryWrites.empty());

    clearResults(front_);
    EXPECT_EQ(front_.summaryWrites, (Writes{"source=", "outside=0"}));
}

TEST_F(ChartSummary, NoGradeTypedLeavesTheTitle) {
    front_.answer("0");
    EXPECT_FALSE(enterGrades(context_));
    EXPECT_TRUE(front_.summaryWrites.empty());
}

TEST_F(ChartSummary, AFailingChartWriteLeavesTheTitle) {
    front_.failingChartColumn = 6;
    for (const char* grade : {"2", "7", ""}) {
        front_.answer(grade);
    }
    EXPECT_THROW(enterGrades(context_), EChartError);
    EXPECT_TRUE(front_.summaryWrites.empty());
}

}  // namespace
}  // namespace noten

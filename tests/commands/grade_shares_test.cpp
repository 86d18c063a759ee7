// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/grade_shares.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace noten {
namespace {

// tenths is 1000 × (fives + sixes) / count, rounded half up. For example, 16 grades with one five
// give 62.5, which becomes 63, and 999 grades with one five give 1.001, which becomes 1. A count
// of zero yields 0 instead of dividing.
TEST(GradeShares, ShareOfFivesAndSixesIsRoundedHalfUpToTenthsOfAPercent) {
    struct ShareCase {
        std::int32_t count;
        std::int32_t fives;
        std::int32_t sixes;
        std::int64_t tenths;
    };
    const std::vector<ShareCase> cases{
        {12, 3, 1, 333},  // 33.33...
        {3, 2, 0, 667},   // 66.66...
        {6, 1, 0, 167},   // 16.66...
        {8, 1, 0, 125},   // exactly 12.5
        {16, 1, 0, 63},   // 6.25: the half rounds up
        {80, 1, 0, 13},   // 1.25
        {400, 0, 1, 3},   // 0.25
        {1000, 0, 1, 1},  // 0.1
        {999, 1, 0, 1},   // 0.1001
        {1000, 0, 0, 0},        {1, 0, 1, 1000},
        {1000, 600, 400, 1000}, {0, 0, 0, 0},  // no grades, no share
    };
    for (const ShareCase& c : cases) {
        GradeStatistics statistics;
        statistics.gradeCount = c.count;
        // Indexes 5 and 6 of the seven-entry tally hold the fives and sixes; index 0 is left out
        // of the whole grades.
        statistics.gradeTally = {0, 0, 0, 0, 0, c.fives, c.sixes};
        EXPECT_EQ(shareOfFivesAndSixesInTenths(gradeCountsOf(statistics)), c.tenths)
            << c.fives << "+" << c.sixes << " of " << c.count;
    }
    // Tenths are written with exactly one decimal and the given separator, so 5 becomes "0,5" and
    // 1000 becomes "100.0".
    EXPECT_EQ(tenthsText(333, ','), "33,3");
    EXPECT_EQ(tenthsText(1000, '.'), "100.0");
    EXPECT_EQ(tenthsText(0, ','), "0,0");
    EXPECT_EQ(tenthsText(5, ','), "0,5");
}

TEST(GradeShares, TheLinesOfTheNotenspiegel) {
    // 100 twos, 12 fives, a six and 37 grades under no whole grade.
    const GradeCounts counts{150, {0, 100, 0, 0, 12, 1}};
    // 150 - (100 + 12 + 1) = 37 grades fall under none of the six whole grades.
    EXPECT_EQ(gradesOutsideOneToSix(counts), 37);
    // 13 of 150 is 1000 × 13 / 150 = 86.67 tenths, rounded to 87, which is shown as 8,7.
    EXPECT_EQ(shareOfFivesAndSixesLine(counts, ','),
              "Anteil der Noten 5 und 6: 8,7 % (13 von 150)");
    EXPECT_EQ(outsideOneToSixLine(counts), "Außerhalb von 1 bis 6: 37 Noten");

    const GradeCounts one{2, {0, 1, 0, 0, 0, 0}};
    EXPECT_EQ(shareOfFivesAndSixesLine(one, '.'), "Anteil der Noten 5 und 6: 0.0 % (0 von 2)");
    // With exactly one grade outside, the noun is singular.
    EXPECT_EQ(outsideOneToSixLine(one), "Außerhalb von 1 bis 6: 1 Note");

    const GradeCounts inside{3, {1, 0, 1, 1, 0, 0}};
    // When no grade lies outside, the line is empty rather than saying 0 grades.
    EXPECT_EQ(outsideOneToSixLine(inside), "");
}

}  // namespace
}  // namespace noten

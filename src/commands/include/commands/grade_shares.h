// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "stats/grade_statistics.h"

namespace noten {

// What a Notenspiegel is made of: the number of grades and how many of them count under each
// whole grade 1 to 6 (perGrade[0] for grade 1), taken from the statistics record.
struct GradeCounts {
    std::int64_t count = 0;
    std::array<std::int64_t, 6> perGrade{};
};

GradeCounts gradeCountsOf(const GradeStatistics& statistics);

// " Note" for one, " Noten" for any other count.
std::string gradeNoun(std::int64_t count);

std::int64_t fivesAndSixes(const GradeCounts& counts);

// The share of the grades counted under 5 and 6 in the number of grades, in tenths of a
// percent, rounded half up and computed exactly with integers (4 of 12 gives 333). No grades
// give 0.
std::int64_t shareOfFivesAndSixesInTenths(const GradeCounts& counts);

// Tenths of a percent as a number with exactly one decimal: 333 gives "33,3", 0 gives "0,0".
std::string tenthsText(std::int64_t tenths, char decimalSeparator);

// How many of the grades fall under no whole grade 1 to 6 (below 0.5, from 6.5 on).
std::int64_t gradesOutsideOneToSix(const GradeCounts& counts);

// "Anteil der Noten 5 und 6: 33,3 % (4 von 12)"
std::string shareOfFivesAndSixesLine(const GradeCounts& counts, char decimalSeparator);

// "Außerhalb von 1 bis 6: 37 Noten", or an empty text when every grade counts under 1 to 6.
std::string outsideOneToSixLine(const GradeCounts& counts);

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/grade_shares.h"

#include <cstddef>

namespace noten {

GradeCounts gradeCountsOf(const GradeStatistics& statistics) {
    GradeCounts counts;
    counts.count = statistics.gradeCount;
    // The tally is indexed by the grade itself, so grade 1 lands in perGrade[0]; index 0 of the
    // tally is not copied.
    for (std::size_t grade = 1; grade <= counts.perGrade.size(); ++grade) {
        counts.perGrade[grade - 1] = statistics.gradeTally[grade];
    }
    return counts;
}

std::string gradeNoun(std::int64_t count) {
    return count == 1 ? " Note" : " Noten";
}

std::int64_t fivesAndSixes(const GradeCounts& counts) {
    // Indices 4 and 5 hold the tallies of grades 5 and 6.
    return counts.perGrade[4] + counts.perGrade[5];
}

std::int64_t shareOfFivesAndSixesInTenths(const GradeCounts& counts) {
    // No grades gives 0 and avoids dividing by zero; with count 3 and two fives or sixes the
    // result is (4000 + 3) / 6 = 667, i.e. 66.7 %.
    if (counts.count <= 0) {
        return 0;
    }
    // round(1000 * part / count) with halves up, as (2 * 1000 * part + count) / (2 * count)
    return (2000 * fivesAndSixes(counts) + counts.count) / (2 * counts.count);
}

std::string tenthsText(std::int64_t tenths, char decimalSeparator) {
    // The sign is split off so the remainder digit is never negative: -5 becomes "-0,5" with ','
    // as separator.
    const std::string sign = tenths < 0 ? "-" : "";
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    return sign + std::to_string(magnitude / 10) + decimalSeparator +
           std::to_string(magnitude % 10);
}

std::int64_t gradesOutsideOneToSix(const GradeCounts& counts) {
    // Grades outside 1 to 6 are those in the count but in no per-grade tally: count 10 with
    // tallies summing to 8 gives 2.
    std::int64_t outside = counts.count;
    for (const std::int64_t perGrade : counts.perGrade) {
        outside -= perGrade;
    }
    return outside;
}

std::string shareOfFivesAndSixesLine(const GradeCounts& counts, char decimalSeparator) {
    return "Anteil der Noten 5 und 6: " +
           tenthsText(shareOfFivesAndSixesInTenths(counts), decimalSeparator) + " % (" +
           std::to_string(fivesAndSixes(counts)) + " von " + std::to_string(counts.count) + ")";
}

std::string outsideOneToSixLine(const GradeCounts& counts) {
    const std::int64_t outside = gradesOutsideOneToSix(counts);
    // An empty line means no such grades, so nothing extra is shown.
    if (outside == 0) {
        return "";
    }
    return "Außerhalb von 1 bis 6: " + std::to_string(outside) + gradeNoun(outside);
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "cli/evaluation_result.h"

namespace noten {

// The share of the grades counted under 5 and 6 in the number of grades, in tenths of a
// percent, rounded half up and computed exactly with integers (4 of 12 gives 333). No grades
// give 0.
std::int64_t shareOfFivesAndSixesInTenths(const GradeStatistics& statistics);

// Tenths of a percent as a number with exactly one decimal: 333 gives "33,3", 0 gives "0,0".
std::string tenthsText(std::int64_t tenths, char decimalSeparator);

// The text output of one evaluation, every line ended by "\n": first the summary line
// "NAME: 3 Noten, Mittelwert 2,5, Abweichung 1,2, Verteilung 1:1 2:0 ...", then, indented by
// two blanks, the Notenspiegel as a table of the grades 1 to 6 over their counts, the share of
// the grades 5 and 6, and, only when there are any, the number of grades outside 1 to 6.
std::string notenspiegelText(const std::string& name, const EvaluationResult& result,
                             char decimalSeparator);

}  // namespace noten

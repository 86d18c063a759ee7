// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "commands/interfaces.h"
#include "stats/grade_statistics.h"

namespace noten {

// The source name of typed grades.
inline const std::string kTypedSource = "Eingabe";

// Writes mean, deviation and count (in this order), then chart columns 1 to 6 with the tally,
// then `source` and the number of grades outside 1 to 6, and last the whole evaluation as a
// value, with its grades (the first gradeCount of `store`). An error of a chart write leaves
// everything written before it, and the source, the note and the kept evaluation as they were.
void showResults(const GradeStatistics& statistics, const GradeStore& store, float gradeDeviation,
                 ResultDisplay& display, char decimalSeparator, const std::string& source);

// The name a grade file is shown under: `path` without its folders, as visibleText shows it, so
// that a line break, a tab or a stray byte in a name is seen and never breaks a line or a table.
std::string sourceNameOfFile(const std::string& path);

// Empties the three result fields (mean, deviation, count, in this order).
void blankResults(ResultDisplay& display);

// "Clear": blankResults, then chart columns 1 to 6 set to "0", no source and no grades outside.
// Leaves the statistics alone.
void clearResults(ResultDisplay& display);

}  // namespace noten

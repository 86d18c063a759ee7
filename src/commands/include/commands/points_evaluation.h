// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/grade_reader.h"
#include "core/grading_key.h"
#include "stats/grade_statistics.h"

namespace noten {

// Reads a point file from a reader the caller has opened: a grade file's format, with the count
// 1 to 1000, then that many scores with a decimal point, each 0 to the maximum in steps of 0.5.
// Returns the scores in half points. Throws EGradeFileError naming the file, and the position
// of a score ("'test.txt': Punktzahl 3 ('61') ist größer als die Höchstpunktzahl 60"), for a
// missing or damaged count, a score that is no number, negative, above the maximum or not a
// multiple of 0.5, or data ending early.
std::vector<int> readPointFile(GradeReader& reader, int maxHalves);

// Turns each score into its grade text through the key and evaluates those texts exactly as a
// grade file holding them would be: the grade file's own conversion of a text to its float,
// and the same statistics in the same order, the grades also into `store`. Returns
// gradeDeviation. Throws EKeyError for a score the key does not take and Exception for no scores
// or more than kGradeStoreSize.
float evaluatePoints(const std::vector<int>& scoreHalves, const GradingKey& key,
                     GradeStatistics& statistics, GradeStore& store);

// The note on a point file with more text after its `count` announced scores, as for a grade
// file: "Hinweis: 'x.txt' enthält nach der 3. Punktzahl weiteren Text, der nicht ausgewertet
// wird."
std::string ignoredTextAfterScoresNote(const std::string& name, std::int32_t count);

}  // namespace noten

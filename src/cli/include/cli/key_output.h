// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/grading_key.h"

namespace noten {

// A grade text of a key with `decimalSeparator` in place of its point: "1,3".
std::string shownGrade(const std::string& grade, char decimalSeparator);

// The key with its maximum, tendencies and limits: "IHK, max. 60, mit Tendenzen (1 ab 92 %,
// 2 ab 81 %, 3 ab 67 %, 4 ab 50 %, 5 ab 30 %)".
std::string keySummary(const GradingKey& key, char decimalSeparator);

// The key table as text, every line ended by "\n": "Schlüssel: " and the summary, then, indented
// by two blanks, each grade with the lowest score that gets it, the scores right-aligned:
//   Note  ab Punkten
//   1           55,5
std::string keyTableText(const GradingKey& key, char decimalSeparator);

// The scores of an evaluation over their grades, indented by two blanks, ten to a pair of lines:
//   Punkte  60  49  30
//   Note     1   2   4
std::string scoreRowsText(const std::vector<int>& scoreHalves, const GradingKey& key,
                          char decimalSeparator);

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/evaluation_result.h"

namespace noten {

// The text output of one evaluation, every line ended by "\n": first the summary line
// "NAME: 3 Noten, Mittelwert 2,5, Abweichung 1,2, Verteilung 1:1 2:0 ...", then, indented by
// two blanks, the Notenspiegel as a table of the grades 1 to 6 over their counts, the share of
// the grades 5 and 6, and, only when there are any, the number of grades outside 1 to 6 (the
// last two lines as the window's printed page has them); for scores evaluated through a key,
// then the key ("Schlüssel: " and keySummary) and the scores over their grades (scoreRowsText).
std::string notenspiegelText(const std::string& name, const EvaluationResult& result,
                             char decimalSeparator);

}  // namespace noten

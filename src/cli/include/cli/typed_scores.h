// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <optional>

#include "cli/evaluation_result.h"
#include "cli/output.h"
#include "core/grading_key.h"

namespace noten {

// Reads the scores typed on `input`, one a line, with `decimalSeparator` and blanks around
// allowed, and evaluates them through `key` with fresh statistics. An empty (or blank) line or
// the end of input ends the entry; after kGradeStoreSize scores it ends by itself. A line that
// is no score of the key is reported on `messages` ("Eingabe: Die Punktzahl '61' ist größer
// als die Höchstpunktzahl 60.") and the next line is taken for the same score. With `prompt`,
// a prompt is written to `messages` before each line. Returns nothing when no score was typed.
// A read error, or an error writing `messages`, is thrown.
std::optional<EvaluationResult> evaluateTypedScores(std::FILE* input, Output& messages, bool prompt,
                                                    char decimalSeparator, const GradingKey& key);

}  // namespace noten

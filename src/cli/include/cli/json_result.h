// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/evaluation_result.h"
#include "core/errors.h"

namespace noten {

// One evaluation as a JSON object on one line, ended by "\n":
// {"file", "file_bytes" (only for a name that is not valid UTF-8: all its bytes in lower-case
// hexadecimal, since "file" shows each invalid byte as U+FFFD), "count", "mean", "deviation",
// "mean_text", "deviation_text", "tally" (the six counts), "share_5_6" (percent of grades 5
// and 6, one decimal), "outside_1_6", "ignored_text_after"}.
std::string jsonResultLine(const std::string& name, const EvaluationResult& result);

// A failed evaluation: {"file": ..., "error": message}, ended by "\n"; "file_bytes" after
// "file" as above.
std::string jsonFailureLine(const std::string& name, const Exception& error);

}  // namespace noten

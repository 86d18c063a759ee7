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
// and 6, one decimal), "outside_1_6", "ignored_text_after"}; for scores evaluated through a key
// also "key" (as jsonKey gives it), "points" (the scores) and "grades" (their grades, as
// numbers: 1.3).
std::string jsonResultLine(const std::string& name, const EvaluationResult& result);

// A key as a JSON object: {"name": "IHK", "max": 60, "limits": [92, 81, 67, 50, 30],
// "tendencies": false}, limits in percent.
std::string jsonKey(const GradingKey& key);

// The key table as one JSON object on a line: {"key": ..., "table": [{"grade": 1,
// "from_points": 55.5}, ...]}, grade 1 first.
std::string jsonKeyTableLine(const GradingKey& key);

// A failed evaluation: {"file": ..., "error": message}, ended by "\n"; "file_bytes" after
// "file" as above.
std::string jsonFailureLine(const std::string& name, const Exception& error);

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/evaluation_result.h"
#include "core/errors.h"

namespace noten {

// How notenstatistik-cli prints its results.
enum class OutputFormat {
    kText,  // a Notenspiegel per evaluation; failures on standard error
    kJson,  // one JSON object per evaluation and line, failures included
    kCsv,   // a header line, then one semicolon-separated line per evaluation, failures included
};

// What comes before the first result: the CSV's byte-order mark and header line (with the key
// column for scores evaluated through a key), nothing for the other formats.
std::string outputHeader(OutputFormat format, bool keyColumn = false);

// The whole output of one evaluation named `name`, line ends included.
std::string resultOutput(OutputFormat format, const std::string& name,
                         const EvaluationResult& result, char decimalSeparator);

// The output of a failed evaluation, line end included: "NAME: message" for standard error in
// text mode, a record for standard output in the others.
std::string failureOutput(OutputFormat format, const std::string& name, const Exception& error,
                          bool keyColumn = false);

// The key table of `key` alone: as text (keyTableText), one JSON line (jsonKeyTableLine) or a
// CSV table (csvKeyTable).
std::string keyTableOutput(OutputFormat format, const GradingKey& key, char decimalSeparator);

// Whether failureOutput belongs on standard output (JSON, CSV) or standard error (text).
bool failuresGoToStandardOutput(OutputFormat format);

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_format.h"

#include "cli/csv_table.h"
#include "cli/json_result.h"
#include "cli/key_output.h"
#include "cli/notenspiegel.h"
#include "core/utf8.h"

namespace noten {

// Dispatches each kind of output to its format: JSON lines, CSV rows or the plain-text report.
// Only CSV has a header, the table start with or without a key column. A result, a failure for a
// named file, or a key table each go to the matching writer. kText, and any value outside the
// three cases, ends after the switch in the text form. failuresGoToStandardOutput is false only
// for the text format.
std::string outputHeader(OutputFormat format, bool keyColumn) {
    return format == OutputFormat::kCsv ? csvTableStart(keyColumn) : std::string();
}

std::string resultOutput(OutputFormat format, const std::string& name,
                         const EvaluationResult& result, char decimalSeparator) {
    switch (format) {
        case OutputFormat::kJson:
            return jsonResultLine(name, result);
        case OutputFormat::kCsv:
            return csvResultLine(name, result, decimalSeparator);
        case OutputFormat::kText:
            break;
    }
    return notenspiegelText(name, result, decimalSeparator);
}

std::string failureOutput(OutputFormat format, const std::string& name, const Exception& error,
                          bool keyColumn) {
    switch (format) {
        case OutputFormat::kJson:
            return jsonFailureLine(name, error);
        case OutputFormat::kCsv:
            return csvFailureLine(name, error, keyColumn);
        case OutputFormat::kText:
            break;
    }
    // In text form a failure is a single line of name and message, passed through visibleText as a
    // whole.
    return visibleText(name + ": " + error.message()) + "\n";
}

std::string keyTableOutput(OutputFormat format, const GradingKey& key, char decimalSeparator) {
    switch (format) {
        case OutputFormat::kJson:
            return jsonKeyTableLine(key);
        case OutputFormat::kCsv:
            return csvKeyTable(key, decimalSeparator);
        case OutputFormat::kText:
            break;
    }
    return keyTableText(key, decimalSeparator);
}

bool failuresGoToStandardOutput(OutputFormat format) {
    return format != OutputFormat::kText;
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_table.h"

#include <vector>

#include "cli/notenspiegel.h"
#include "cli/utf8_text.h"

namespace noten {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

const std::vector<std::string>& headerFields() {
    static const std::vector<std::string> fields{"Datei",
                                                 "Anzahl",
                                                 "Mittelwert",
                                                 "Abweichung",
                                                 "Note 1",
                                                 "Note 2",
                                                 "Note 3",
                                                 "Note 4",
                                                 "Note 5",
                                                 "Note 6",
                                                 "Anteil 5 und 6 in %",
                                                 "Text nach den Noten",
                                                 "Fehler"};
    return fields;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i > 0 ? ";" : "") + csvField(fields[i]);
    }
    return line + std::string(kLineEnd);
}

}  // namespace

std::string csvField(std::string_view text) {
    const std::string valid = withValidUtf8(text);
    const bool needsQuotes = valid.find_first_of(";\"\r\n") != std::string::npos ||
                             (!valid.empty() && (isBlank(valid.front()) || isBlank(valid.back())));
    if (!needsQuotes) {
        return valid;
    }
    std::string quoted = "\"";
    for (const char c : valid) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string csvHeaderLine() {
    return csvLine(headerFields());
}

std::string csvResultLine(const std::string& name, const EvaluationResult& result,
                          char decimalSeparator) {
    const CapturedResults& texts = result.texts;
    std::vector<std::string> fields{name, texts.count(), texts.mean(), texts.deviation()};
    for (int column = 1; column <= 6; ++column) {
        fields.push_back(texts.column(column));
    }
    fields.push_back(tenthsText(shareOfFivesAndSixesInTenths(result.statistics), decimalSeparator));
    fields.emplace_back(result.ignoredTextAfter ? "ja" : "");
    fields.emplace_back();
    return csvLine(fields);
}

std::string csvFailureLine(const std::string& name, const Exception& error) {
    std::vector<std::string> fields(headerFields().size());
    fields.front() = name;
    fields.back() = error.message();
    return csvLine(fields);
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_table.h"

#include <vector>

#include "cli/key_output.h"
#include "commands/grade_shares.h"

namespace noten {

namespace {

// Every line of every table ends with CR LF, the header line and the key table included.
constexpr std::string_view kLineEnd = "\r\n";

// The order of these fields is the order in which csvResultLine pushes its cells. csvFailureLine
// uses their count (14) to size an empty row, so a field added here needs a matching cell there.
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
                                                 "außerhalb 1–6",
                                                 "Anteil 5 und 6 in %",
                                                 "Text nach den Noten",
                                                 "Fehler"};
    return fields;
}

const std::string kKeyHeading = "Schlüssel";

// Only space and tab count as blanks. A field starting or ending with one is quoted so that a
// spreadsheet does not trim it.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Characters with which a spreadsheet starts a formula (or, tab and CR, hides one).
bool startsFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos;
}

// Fields already written as csvField() or csvTextField() give them.
std::string csvLine(const std::vector<std::string>& cells) {
    // The cells must already be escaped. Joining only puts ";" between them, so three cells give
    // two separators and then CR LF.
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        line += (i > 0 ? ";" : "") + cells[i];
    }
    return line + std::string(kLineEnd);
}

}  // namespace

std::string csvField(std::string_view text) {
    // Example: "a;b" becomes "\"a;b\"", and " x" is quoted for its leading blank; "2,5" stays as
    // it is.
    const bool needsQuotes = text.find_first_of(";\"\r\n") != std::string::npos ||
                             (!text.empty() && (isBlank(text.front()) || isBlank(text.back())));
    if (!needsQuotes) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        // Each quote is doubled: he said "hi" becomes "he said ""hi""" inside the outer quotes.
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string csvTextField(std::string_view text) {
    // The apostrophe comes before quoting, so a name "-3;x" becomes "\"'-3;x\"", with the
    // apostrophe inside the quotes.
    return startsFormula(text) ? csvField("'" + std::string(text)) : csvField(text);
}

std::string csvTableStart(bool keyColumn) {
    std::vector<std::string> cells;
    for (const std::string& field : headerFields()) {
        cells.push_back(csvTextField(field));
    }
    if (keyColumn) {
        // Inserted before the last cell, so "Schlüssel" stands just before "Fehler". csvResultLine
        // appends its key cell at the same place.
        cells.insert(cells.end() - 1, csvTextField(kKeyHeading));
    }
    return std::string(kUtf8ByteOrderMark) + csvLine(cells);
}

std::string csvResultLine(const std::string& name, const EvaluationResult& result,
                          char decimalSeparator) {
    const CapturedResults& texts = result.texts;
    std::vector<std::string> cells{csvTextField(name), csvField(texts.count()),
                                   csvField(texts.mean()), csvField(texts.deviation())};
    for (int column = 1; column <= 6; ++column) {
        cells.push_back(csvField(texts.column(column)));
    }
    // Both counts are taken from the same statistics, once for grades outside 1 to 6 and once for
    // the share of 5 and 6.
    cells.push_back(std::to_string(gradesOutsideOneToSix(gradeCountsOf(result.statistics))));
    cells.push_back(csvField(tenthsText(
        shareOfFivesAndSixesInTenths(gradeCountsOf(result.statistics)), decimalSeparator)));
    // An unknown answer (a terminal) writes an empty field, just as false does.
    cells.push_back(csvField(result.ignoredTextAfter.value_or(false) ? "ja" : ""));
    // The row grows by one cell only when the result has a key. It then lines up with a header
    // from csvTableStart(true).
    if (result.key) {
        cells.push_back(csvTextField(keySummary(*result.key, decimalSeparator)));
    }
    cells.emplace_back();
    return csvLine(cells);
}

std::string csvFailureLine(const std::string& name, const Exception& error, bool keyColumn) {
    // All cells start empty. Only the name (first) and the message (last) are filled, so there are
    // 15 cells with the key column.
    std::vector<std::string> cells(headerFields().size() + (keyColumn ? 1 : 0));
    cells.front() = csvTextField(name);
    cells.back() = csvTextField(error.message());
    return csvLine(cells);
}

std::string csvKeyTable(const GradingKey& key, char decimalSeparator) {
    // The key table has its own byte-order mark and header, so it is a whole file of its own, not
    // lines for the results table.
    std::string table = std::string(kUtf8ByteOrderMark) +
                        csvLine({csvTextField("Note"), csvTextField("ab Punkten")});
    for (const KeyTableRow& row : key.table()) {
        table += csvLine({csvField(shownGrade(row.grade, decimalSeparator)),
                          csvField(halvesText(row.lowestHalves, decimalSeparator))});
    }
    return table;
}

}  // namespace noten

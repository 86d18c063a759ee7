// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_result.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "cli/json_text.h"
#include "commands/grade_shares.h"
#include "core/utf8.h"

namespace noten {

namespace {

// Two hexadecimal digits per byte.
std::string hexBytes(std::string_view bytes) {
    // Builds the one-line JSON records the program writes for an evaluated file, for a file that
    // failed, and for a key table. jsonResultLine joins the file fields, the count, mean and
    // deviation with their display texts, the tally of grades 1 to 6, the share of fives and sixes
    // and the count outside 1 to 6. When the result carries a key, it also adds the key object
    // with the scores and their grades. jsonKey is shared with the key table line. Text goes
    // through jsonString, numbers are written with '.', and every record ends in "\n".
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // High nibble first, then low nibble, so byte 0xC3 becomes "c3" and the hex text is twice
        // as long as the name.
        hex += kHex[value >> 4];
        hex += kHex[value & 0xF];
    }
    return hex;
}

// "file" with the name; a name that is not valid UTF-8 loses bytes there, so "file_bytes" adds
// all of them, which keeps two such names apart and lets a program open the file.
std::string fileFields(const std::string& name) {
    std::string fields = "\"file\": " + jsonString(name);
    // The extra field appears only for names that are not valid UTF-8, so valid names give exactly
    // one "file" field.
    if (!isValidUtf8(name)) {
        fields += ", \"file_bytes\": \"" + hexBytes(name) + "\"";
    }
    return fields;
}

// ", "key": ..., "points": [...], "grades": [...]"; a grade text of a key is a JSON number.
std::string keyFields(const GradingKey& key, const std::vector<int>& scoreHalves) {
    std::string points;
    std::string grades;
    for (std::size_t i = 0; i < scoreHalves.size(); ++i) {
        // No separator before the first element, so three scores give "a, b, c" and an empty list
        // gives "[]".
        const std::string separator = i > 0 ? ", " : "";
        points += separator + halvesText(scoreHalves[i], '.');
        // The grade text is inserted without quotes, which relies on the key's grade texts being
        // valid JSON numbers.
        grades += separator + key.gradeText(scoreHalves[i]);
    }
    return ", \"key\": " + jsonKey(key) + ", \"points\": [" + points + "], \"grades\": [" + grades +
           "]";
}

}  // namespace

std::string jsonResultLine(const std::string& name, const EvaluationResult& result) {
    const GradeStatistics& statistics = result.statistics;
    std::string line =
        "{" + fileFields(name) + ", \"count\": " + std::to_string(statistics.gradeCount) +
        ", \"mean\": " + jsonNumber(statistics.gradeMean) +
        ", \"deviation\": " + jsonNumber(result.deviation) +
        ", \"mean_text\": " + jsonString(result.texts.mean()) +
        ", \"deviation_text\": " + jsonString(result.texts.deviation()) + ", \"tally\": [";
    // Only indices 1 to 6 of the tally are written, one per grade, comma-separated.
    for (std::size_t column = 1; column <= 6; ++column) {
        line += (column > 1 ? ", " : "") + std::to_string(statistics.gradeTally[column]);
    }
    const GradeCounts counts = gradeCountsOf(statistics);
    return line + "], \"share_5_6\": " + tenthsText(shareOfFivesAndSixesInTenths(counts), '.') +
           ", \"outside_1_6\": " + std::to_string(gradesOutsideOneToSix(counts)) +
           ", \"ignored_text_after\": " +
           (!result.ignoredTextAfter   ? "null"
            : *result.ignoredTextAfter ? "true"
                                       : "false") +
           (result.key ? keyFields(*result.key, result.scoreHalves) : std::string()) + "}\n";
}

std::string jsonKey(const GradingKey& key) {
    std::string object = "{\"name\": " + jsonString(key.name()) +
                         ", \"max\": " + halvesText(key.maxHalves(), '.') + ", \"limits\": [";
    // Limits are written with '.' as separator, in the key's own order.
    for (std::size_t i = 0; i < key.limitTenths().size(); ++i) {
        object += (i > 0 ? ", " : "") + limitText(key.limitTenths()[i], '.');
    }
    return object + "], \"tendencies\": " + (key.tendencies() ? "true" : "false") + "}";
}

std::string jsonKeyTableLine(const GradingKey& key) {
    std::string line = "{\"key\": " + jsonKey(key) + ", \"table\": [";
    const std::vector<KeyTableRow> table = key.table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // As in keyFields, the grade text goes in unquoted, as a number.
        line += (i > 0 ? ", " : "") + std::string("{\"grade\": ") + table[i].grade +
                ", \"from_points\": " + halvesText(table[i].lowestHalves, '.') + "}";
    }
    return line + "]}\n";
}

std::string jsonFailureLine(const std::string& name, const Exception& error) {
    // A failure record has the same file fields as a result, so the two can be matched by name,
    // followed by the exception's message as a JSON string.
    return "{" + fileFields(name) + ", \"error\": " + jsonString(error.message()) + "}\n";
}

}  // namespace noten

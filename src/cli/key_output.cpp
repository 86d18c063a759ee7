// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/key_output.h"

#include <algorithm>
#include <cstddef>

namespace noten {

namespace {

// Formats a grading key and graded scores as plain text. keySummary gives the key's description,
// the tendency note and the lower limit of grades 1 to 5 in percent. keyTableText puts that
// summary over a two-column table of grades and lowest scores. scoreRowsText prints the scores in
// blocks of ten, each block a line of scores over a line of their grades. shownGrade swaps any '.'
// in a grade text for the chosen separator.
constexpr std::size_t kScoresPerRow = 10;

std::string padLeft(const std::string& text, std::size_t width) {
    // min keeps the fill count at zero for text wider than the width, so such text is returned
    // unpadded instead of the subtraction wrapping around.
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

std::string padRight(const std::string& text, std::size_t width) {
    return text + std::string(width - std::min(width, text.size()), ' ');
}

}  // namespace

std::string shownGrade(const std::string& grade, char decimalSeparator) {
    std::string shown = grade;
    std::ranges::replace(shown, '.', decimalSeparator);
    return shown;
}

std::string keySummary(const GradingKey& key, char decimalSeparator) {
    std::string summary = key.description(decimalSeparator);
    if (key.tendencies()) {
        summary += ", mit Tendenzen";
    }
    summary += " (";
    for (std::size_t i = 0; i < key.limitTenths().size(); ++i) {
        // The limit index plus one is the grade, giving "1 ab … %, 2 ab … %" in limit order.
        summary += (i > 0 ? ", " : "") + std::to_string(i + 1) + " ab " +
                   limitText(key.limitTenths()[i], decimalSeparator) + " %";
    }
    return summary + ")";
}

std::string keyTableText(const GradingKey& key, char decimalSeparator) {
    const std::string gradeHeading = "Note";
    const std::string scoreHeading = "ab Punkten";
    std::string text = "Schlüssel: " + keySummary(key, decimalSeparator) + "\n  " + gradeHeading +
                       "  " + scoreHeading + "\n";
    for (const KeyTableRow& row : key.table()) {
        // The grade is left-aligned to the width of "Note" (4) and the score right-aligned to the
        // width of "ab Punkten" (10), so both columns sit under their headings.
        text += "  " + padRight(shownGrade(row.grade, decimalSeparator), gradeHeading.size()) +
                "  " +
                padLeft(halvesText(row.lowestHalves, decimalSeparator), scoreHeading.size()) + "\n";
    }
    return text;
}

std::string scoreRowsText(const std::vector<int>& scoreHalves, const GradingKey& key,
                          char decimalSeparator) {
    std::string text;
    // 23 scores give rows starting at 0, 10 and 20; the last row holds 3 scores.
    for (std::size_t first = 0; first < scoreHalves.size(); first += kScoresPerRow) {
        std::string scores = "  Punkte";
        // "  Note  " has the same 8 characters as "  Punkte", so the score and grade cells start
        // in the same column.
        std::string grades = "  Note  ";
        const std::size_t end = std::min(scoreHalves.size(), first + kScoresPerRow);
        for (std::size_t i = first; i < end; ++i) {
            const std::string score = halvesText(scoreHalves[i], decimalSeparator);
            const std::string grade = shownGrade(key.gradeText(scoreHalves[i]), decimalSeparator);
            // Each column is as wide as the wider of its two cells; "12,5" over "2" gives width 4.
            const std::size_t width = std::max(score.size(), grade.size());
            scores += "  " + padLeft(score, width);
            grades += "  " + padLeft(grade, width);
        }
        text += scores + "\n" + grades + "\n";
    }
    return text;
}

}  // namespace noten

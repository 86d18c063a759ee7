// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/notenspiegel.h"

#include <algorithm>
#include <cstddef>

#include "cli/key_output.h"
#include "commands/grade_shares.h"
#include "core/utf8.h"

namespace noten {

namespace {

// Renders one evaluated file as the plain-text report. It starts with a summary line giving the
// name, count, mean, deviation and the count of each grade 1 to 6, followed by a table of those
// counts and the share of fives and sixes. A line for grades outside 1 to 6 appears only when it
// has text. For results graded by a key, the key summary and the score and grade rows follow. The
// count, mean, deviation and column texts come ready-made from the result's captured texts.
std::string summaryLine(const std::string& name, const EvaluationResult& result) {
    const CapturedResults& texts = result.texts;
    std::string line = visibleText(name) + ": " + texts.count() +
                       gradeNoun(result.statistics.gradeCount) + ", Mittelwert " + texts.mean() +
                       ", Abweichung " + texts.deviation() + ", Verteilung";
    // Column n of the captured texts holds the count for grade n, so the line reads " 1:… 2:… …
    // 6:…".
    for (int column = 1; column <= 6; ++column) {
        line += " " + std::to_string(column) + ":" + texts.column(column);
    }
    return line + "\n";
}

std::string padLeft(const std::string& text, std::size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

// "  Note    1  2 ..." over "  Anzahl  1  0 ...", each column as wide as its widest cell.
std::string gradeTable(const CapturedResults& texts) {
    std::string grades = "  Note  ";
    std::string counts = "  Anzahl";
    for (int column = 1; column <= 6; ++column) {
        const std::string grade = std::to_string(column);
        const std::string& count = texts.column(column);
        // Each column is as wide as its wider cell, so a count of 12 widens the column under the
        // one-digit grade to 2.
        const std::size_t width = std::max(grade.size(), count.size());
        grades += "  " + padLeft(grade, width);
        counts += "  " + padLeft(count, width);
    }
    return grades + "\n" + counts + "\n";
}

}  // namespace

std::string notenspiegelText(const std::string& name, const EvaluationResult& result,
                             char decimalSeparator) {
    const GradeCounts counts = gradeCountsOf(result.statistics);
    std::string text = summaryLine(name, result) + gradeTable(result.texts) + "  " +
                       shareOfFivesAndSixesLine(counts, decimalSeparator) + "\n";
    // An empty text means no grade fell outside 1 to 6, and then the line is left out.
    if (const std::string outside = outsideOneToSixLine(counts); !outside.empty()) {
        text += "  " + outside + "\n";
    }
    if (result.key) {
        // Only results from scores and a key have this part; the scores and the key come from the
        // same result.
        text += "  Schlüssel: " + keySummary(*result.key, decimalSeparator) + "\n" +
                scoreRowsText(result.scoreHalves, *result.key, decimalSeparator);
    }
    return text;
}

}  // namespace noten

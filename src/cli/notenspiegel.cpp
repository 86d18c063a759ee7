// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/notenspiegel.h"

#include "core/utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace noten {

namespace {

std::string nounForCount(std::int64_t count) {
    return count == 1 ? " Note" : " Noten";
}

std::string summaryLine(const std::string& name, const EvaluationResult& result) {
    const CapturedResults& texts = result.texts;
    std::string line = visibleText(name) + ": " + texts.count() +
                       nounForCount(result.statistics.gradeCount) + ", Mittelwert " + texts.mean() +
                       ", Abweichung " + texts.deviation() + ", Verteilung";
    for (int column = 1; column <= 6; ++column) {
        line += " " + std::to_string(column) + ":" + texts.column(column);
    }
    return line + "\n";
}

std::int64_t fivesAndSixes(const GradeStatistics& statistics) {
    return std::int64_t{statistics.gradeTally[5]} + std::int64_t{statistics.gradeTally[6]};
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
        const std::size_t width = std::max(grade.size(), count.size());
        grades += "  " + padLeft(grade, width);
        counts += "  " + padLeft(count, width);
    }
    return grades + "\n" + counts + "\n";
}

}  // namespace

std::int64_t shareOfFivesAndSixesInTenths(const GradeStatistics& statistics) {
    const std::int64_t count = statistics.gradeCount;
    if (count <= 0) {
        return 0;
    }
    // round(1000 * part / count) with halves up, as (2 * 1000 * part + count) / (2 * count)
    return (2000 * fivesAndSixes(statistics) + count) / (2 * count);
}

std::string tenthsText(std::int64_t tenths, char decimalSeparator) {
    const std::string sign = tenths < 0 ? "-" : "";
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    return sign + std::to_string(magnitude / 10) + decimalSeparator +
           std::to_string(magnitude % 10);
}

std::int64_t gradesOutsideOneToSix(const GradeStatistics& statistics) {
    std::int64_t outside = statistics.gradeCount;
    for (std::size_t grade = 1; grade <= 6; ++grade) {
        outside -= statistics.gradeTally[grade];
    }
    return outside;
}

std::string notenspiegelText(const std::string& name, const EvaluationResult& result,
                             char decimalSeparator) {
    const GradeStatistics& statistics = result.statistics;
    std::string text =
        summaryLine(name, result) + gradeTable(result.texts) + "  Anteil der Noten 5 und 6: " +
        tenthsText(shareOfFivesAndSixesInTenths(statistics), decimalSeparator) + " % (" +
        std::to_string(fivesAndSixes(statistics)) + " von " + result.texts.count() + ")\n";
    if (const std::int64_t outside = gradesOutsideOneToSix(statistics); outside != 0) {
        text +=
            "  Außerhalb von 1 bis 6: " + std::to_string(outside) + nounForCount(outside) + "\n";
    }
    return text;
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/show_results.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "commands/grade_shares.h"
#include "core/number_to_text.h"
#include "core/utf8.h"

namespace noten {

void showResults(const GradeStatistics& statistics, float gradeDeviation, ResultDisplay& display,
                 char decimalSeparator, const std::string& source) {
    display.showMean(formatTenths(statistics.gradeMean, decimalSeparator));
    display.showDeviation(formatTenths(gradeDeviation, decimalSeparator));
    display.showCount(integerToText(statistics.gradeCount));
    for (int column = 1; column <= 6; ++column) {
        display.setChartPoint(
            column, integerToText(statistics.gradeTally[static_cast<std::size_t>(column)]));
    }
    display.showSource(source);
    // A negative count (a damaged file's) has no grades at all, so none outside.
    const std::int64_t outside =
        std::max<std::int64_t>(gradesOutsideOneToSix(gradeCountsOf(statistics)), 0);
    display.showOutside(static_cast<int>(std::min<std::int64_t>(outside, kGradeStoreSize)));
}

std::string sourceNameOfFile(const std::string& path) {
    // Names are UTF-8 on every system; a filesystem path would take them in the system's code
    // page on Windows and garble every umlaut.
    const std::filesystem::path name =
        std::filesystem::path(std::u8string(path.begin(), path.end())).filename();
    const std::u8string text = name.u8string();
    return visibleText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

void blankResults(ResultDisplay& display) {
    display.showMean("");
    display.showDeviation("");
    display.showCount("");
}

void clearResults(ResultDisplay& display) {
    blankResults(display);
    for (int column = 1; column <= 6; ++column) {
        display.setChartPoint(column, "0");
    }
    display.showSource("");
    display.showOutside(0);
}

}  // namespace noten

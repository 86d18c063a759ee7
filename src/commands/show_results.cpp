// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/show_results.h"

#include <filesystem>

#include "commands/shown_evaluation.h"
#include "core/utf8.h"

namespace noten {

// Every text comes from one ShownEvaluation built first, so the fields, the chart and the
// evaluation kept by the display cannot disagree; if setChartPoint throws, showSource, showOutside
// and showEvaluation are never called.
void showResults(const GradeStatistics& statistics, const GradeStore& store, float gradeDeviation,
                 ResultDisplay& display, char decimalSeparator, const std::string& source) {
    const ShownEvaluation shown(statistics, store, gradeDeviation, decimalSeparator, source);
    display.showMean(shown.meanText());
    display.showDeviation(shown.deviationText());
    display.showCount(shown.countText());
    for (int column = 1; column <= kChartColumns; ++column) {
        display.setChartPoint(column, shown.columnText(column));
    }
    display.showSource(shown.source());
    display.showOutside(shown.outside());
    display.showEvaluation(shown);
}

// Takes the last path component: "grades/klasse7.txt" gives "klasse7.txt", and a path ending in a
// separator gives an empty name.
std::string sourceNameOfFile(const std::string& path) {
    // Names are UTF-8 on every system; a filesystem path would take them in the system's code
    // page on Windows and garble every umlaut.
    const std::filesystem::path name =
        std::filesystem::path(std::u8string(path.begin(), path.end())).filename();
    // Read back as UTF-8 bytes, the encoding the path was built from, before visibleText makes
    // line breaks, tabs and stray bytes visible.
    const std::u8string text = name.u8string();
    return visibleText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

void blankResults(ResultDisplay& display) {
    display.showMean("");
    display.showDeviation("");
    display.showCount("");
}

// Ends with showOutside(0), which a display may take as the sign that its content is complete; no
// showEvaluation follows.
void clearResults(ResultDisplay& display) {
    blankResults(display);
    for (int column = 1; column <= 6; ++column) {
        display.setChartPoint(column, "0");
    }
    display.showSource("");
    display.showOutside(0);
}

}  // namespace noten

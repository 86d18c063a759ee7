// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

#include "core/chart_columns.h"

namespace noten {

// What the distribution chart shows: the count of each whole grade 1 to 6, a title line naming
// what was counted and how many grades fell outside 1 to 6.
struct ChartContent {
    std::array<int, kChartColumns> counts{};
    // Empty: no title line.
    QString title;
    // 0 or less: no note line.
    int outside = 0;
};

// "2 Noten außerhalb von 1 bis 6", "1 Note außerhalb von 1 bis 6"; empty for 0 or less.
QString outsideNoteText(int outside);

// The content as one sentence for a screen reader: the title, the six counts as
// "Note 1: 3, Note 2: 5, …, Note 6: 0" and the note, each present part followed by a period.
QString chartDescription(const ChartContent& content);

}  // namespace noten

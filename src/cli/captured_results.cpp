// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/captured_results.h"

namespace noten {

// Keeps the text unparsed; chartColumnIndex refuses any column outside 1 to 6.
void CapturedResults::setChartPoint(int column, const std::string& text) {
    columns_[chartColumnIndex(column)] = text;
}

// Same column rule as setChartPoint.
const std::string& CapturedResults::column(int column) const {
    return columns_[chartColumnIndex(column)];
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "core/errors.h"

namespace noten {

// The distribution chart's columns, one for each whole grade 1 to 6.
inline constexpr int kChartColumns = 6;

// The 0-based index of chart column 1 to 6. Throws EChartError for any other column.
inline std::size_t chartColumnIndex(int column) {
    if (column < 1 || column > kChartColumns) {
        throw EChartError("Diagrammspalte " + std::to_string(column) + " gibt es nicht");
    }
    return static_cast<std::size_t>(column - 1);
}

}  // namespace noten

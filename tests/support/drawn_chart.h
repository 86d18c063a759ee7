// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads the distribution chart from its drawn pixels, to see that what it draws is what it
// holds.

#include <QImage>
#include <QString>

#include "chart/chart_renderer.h"
#include "chart/distribution_chart.h"

namespace noten::test {

// The height in pixels of the bar drawn in column 1 to 6 of `image` (drawn with `layout`,
// at `pixelRatio` image pixels per layout unit): the run of bar-coloured pixels up from the
// axis at the middle of the column.
int drawnBarHeight(const QImage& image, const ChartLayout& layout, int column,
                   qreal pixelRatio = 1.0);

// Empty when each bar on the screen has the height its held value gives; otherwise what
// differs.
QString barsDrawnAsHeld(DistributionChart& chart);

}  // namespace noten::test

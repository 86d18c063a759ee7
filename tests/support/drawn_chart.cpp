// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/drawn_chart.h"

#include <QPixmap>
#include <cmath>

namespace noten::test {

int drawnBarHeight(const QImage& image, const ChartLayout& layout, int column, qreal pixelRatio) {
    // The column's middle in layout units, scaled to image pixels and floored to a pixel column.
    const int x = static_cast<int>(std::floor(layout.columnBand(column).center().x() * pixelRatio));
    // The last pixel row above the axis: with plot.bottom() = 200 and a ratio of 1.5, lround gives
    // 300, so the scan starts at row 299.
    const int bottom = static_cast<int>(std::lround(layout.plot.bottom() * pixelRatio)) - 1;
    int height = 0;
    // The scan needs an exact colour match, so an antialiased edge pixel ends the run.
    for (int y = bottom; y >= 0 && image.pixelColor(x, y) == kChartBar; --y) {
        ++height;
    }
    return height;
}

QString barsDrawnAsHeld(DistributionChart& chart) {
    // grab() gives device pixels while the layout is in logical units, so the expected height is
    // scaled by the ratio. The 1-pixel tolerance absorbs rounding, and only the first differing
    // bar is reported.
    const QPixmap drawn = chart.grab();
    const qreal ratio = drawn.devicePixelRatio();
    const QImage image = drawn.toImage();
    const ChartLayout layout =
        chartLayout(QRectF(chart.rect()), chart.font(), &image, chart.content());
    for (int column = 1; column <= DistributionChart::kColumns; ++column) {
        const qreal expected = layout.bar(column, chart.value(column)).height() * ratio;
        const int height = drawnBarHeight(image, layout, column, ratio);
        if (std::abs(height - expected) > 1.0) {
            return QStringLiteral("bar %1 holds %2, drawn %3 pixels high instead of %4")
                .arg(column)
                .arg(chart.value(column))
                .arg(height)
                .arg(expected);
        }
    }
    return {};
}

}  // namespace noten::test

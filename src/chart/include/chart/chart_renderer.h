// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <array>

#include "chart/chart_content.h"
#include "chart/value_axis_scale.h"

class QPainter;
class QPaintDevice;

namespace noten {

// The chart's colours, apart in brightness as well as in hue, so a greyscale print keeps bars,
// grid lines and texts apart.
inline const QColor kChartBackground(255, 255, 255);
inline const QColor kChartGrid(217, 217, 217);
inline const QColor kChartAxis(64, 64, 64);
inline const QColor kChartBar(63, 111, 181);
inline const QColor kChartText(0, 0, 0);
inline const QColor kChartHint(96, 96, 96);

// Where the parts of the chart go inside the rectangle it is drawn in.
struct ChartLayout {
    // Empty when the content has no title or no note.
    QRectF titleBox;
    QRectF noteBox;
    // The plot: the bars stand on its bottom edge, the value axis runs along its left edge
    // from 0 at the bottom to `scale.top` at the top. Whole pixels.
    QRectF plot;
    ValueAxisScale scale;
    // The height of one line of text in the base font.
    qreal lineHeight = 0.0;

    // The band of column 1 to 6 across the plot, and the bar standing in it.
    QRectF columnBand(int column) const;
    QRectF bar(int column, int count) const;
    // The height in the plot of a value on the value axis.
    qreal valueY(long long value) const;
};

// The layout for `content` drawn into `bounds` with texts in `font` on `device`. The axis
// reaches far enough above the tallest bar that its label stays inside the plot.
ChartLayout chartLayout(const QRectF& bounds, const QFont& font, const QPaintDevice* device,
                        const ChartContent& content);

// Draws the whole chart into `bounds` (background, title, grid with the value axis, the six
// bars with their counts, the column labels "1" to "6" and the note) on whatever `painter`
// paints: a widget, an image or a printed page, at any size. Texts take their size from the
// painter's font; the title is set in its bold cut. A `plotHint` (a help for the screen, never
// part of the chart's content) stands in grey in the upper part of the plot, wrapped to its
// width, and is left out where the plot is too small to hold it. Leaves the painter's state as
// it was.
void renderChart(QPainter& painter, const QRectF& bounds, const ChartContent& content,
                 const QString& plotHint = QString());

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_renderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace noten {

namespace {

// Room between a bar and its count, and between the plot and the texts beside it, in parts
// of a line of text.
constexpr qreal kLabelGap = 0.2;
// Blank border around the whole chart, in parts of a line: a 17-pixel line gives round(5.95) = 6
// pixels.
constexpr qreal kMargin = 0.35;
// The share of its column band a bar takes.
constexpr qreal kBarWidth = 0.6;
// Extra steps the axis may take to fit the tallest bar's label in a very small plot.
constexpr int kMaxHeadroomSteps = 20;

QFont titleFont(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// The hint centred in the upper half of the plot, clear of the top grid line and of the bar
// labels, on the chart's background so that no grid line runs through it.
void drawPlotHint(QPainter& painter, const ChartLayout& layout, const QString& hint) {
    const QRectF& plot = layout.plot;
    const qreal inset = std::round(layout.lineHeight * 0.5);
    const QRectF area(plot.left() + inset, plot.top() + inset, plot.width() - 2 * inset,
                      plot.height() / 2.0 - inset);
    if (area.width() <= 0.0 || area.height() <= 0.0) {
        return;
    }
    constexpr int kFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF needed =
        QFontMetricsF(painter.font(), painter.device()).boundingRect(area, kFlags, hint);
    if (needed.height() > area.height() || needed.width() > area.width()) {
        return;  // a hint cut off would say less than none
    }
    painter.fillRect(needed, kChartBackground);
    painter.setPen(kChartHint);
    painter.drawText(area, kFlags, hint);
}

// The maximum over all counts, negative ones included; chartLayout clamps the result to zero.
int largestCount(const ChartContent& content) {
    return *std::max_element(content.counts.begin(), content.counts.end());
}

}  // namespace

// Column counts from 1; if kChartColumns is 6, a 300-pixel plot gives column 2 the band from left
// + 50 to left + 100.
QRectF ChartLayout::columnBand(int column) const {
    const qreal width = plot.width() / kChartColumns;
    return QRectF(plot.left() + width * (column - 1), plot.top(), width, plot.height());
}

// Example: a band from 100 to 150 has centre 125 and a 30-pixel bar, so left 110 and right 140; a
// negative count is drawn as zero, which gives no height.
QRectF ChartLayout::bar(int column, int count) const {
    const QRectF band = columnBand(column);
    const qreal barWidth = band.width() * kBarWidth;
    const qreal left = std::round(band.center().x() - barWidth / 2.0);
    const qreal right = std::round(band.center().x() + barWidth / 2.0);
    const qreal top = valueY(std::max(count, 0));
    return QRectF(QPointF(left, top), QPointF(right, plot.bottom()));
}

// Maps 0 to plot.bottom and scale.top to plot.top, rounded: top 10 on a 200-pixel plot puts 5 at
// 100 pixels above the bottom.
qreal ChartLayout::valueY(long long value) const {
    const qreal share = static_cast<qreal>(value) / static_cast<qreal>(scale.top);
    return std::round(plot.bottom() - share * plot.height());
}

ChartLayout chartLayout(const QRectF& bounds, const QFont& font, const QPaintDevice* device,
                        const ChartContent& content) {
    const QFontMetricsF metrics(font, device);
    ChartLayout layout;
    // Rounded up to whole pixels so that every box built from it stays on the pixel grid.
    const qreal line = std::ceil(metrics.height());
    const qreal margin = std::round(line * kMargin);
    // At least one pixel, so labels never touch bars even with a tiny font; a 17-pixel line gives
    // round(3.4) = 3.
    const qreal gap = std::max(1.0, std::round(line * kLabelGap));
    layout.lineHeight = line;

    qreal top = bounds.top() + margin;
    if (!content.title.isEmpty()) {
        const QFontMetricsF titleMetrics(titleFont(font), device);
        layout.titleBox = QRectF(bounds.left() + margin, top, bounds.width() - 2 * margin,
                                 std::ceil(titleMetrics.height()));
        top = layout.titleBox.bottom() + gap;
    }
    qreal bottom = bounds.bottom() - margin;
    if (content.outside > 0) {
        layout.noteBox =
            QRectF(bounds.left() + margin, bottom - line, bounds.width() - 2 * margin, line);
        bottom = layout.noteBox.top() - gap;
    }
    // The top tick's label stands half above the plot, the column labels below it.
    const qreal plotTop = std::round(top + line / 2.0);
    // Room for one line of column numbers and a gap between them and the axis, matching columnBox
    // in renderChart.
    const qreal plotBottom = std::round(bottom - line - gap);
    // Clamped so that bounds too small for the texts yield a zero-height plot, not an inverted
    // one.
    const qreal plotHeight = std::max(0.0, plotBottom - plotTop);

    const int largest = std::max(largestCount(content), 0);
    layout.scale = valueAxisScale(largest);
    for (int extra = 0; extra < kMaxHeadroomSteps; ++extra) {
        const qreal headroom = plotHeight * static_cast<qreal>(layout.scale.top - largest) /
                               static_cast<qreal>(layout.scale.top);
        if (headroom >= line + gap) {
            break;
        }
        layout.scale.top += layout.scale.step;
    }

    qreal labelWidth = 0.0;
    // Runs over the final top, after any headroom steps, since those ticks are labelled too; the
    // widest label fixes the plot's left edge.
    for (long long tick = 0; tick <= layout.scale.top; tick += layout.scale.step) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(QString::number(tick)));
    }
    // Two gaps between the labels and the plot, matching labelBox in renderChart, which ends two
    // gaps before plot.left.
    const qreal plotLeft = std::round(bounds.left() + margin + std::ceil(labelWidth) + gap * 2);
    const qreal plotRight = std::round(bounds.right() - margin);
    // The right edge is kept at or beyond the left one, so narrow bounds give a zero-width plot.
    layout.plot = QRectF(QPointF(plotLeft, plotTop),
                         QPointF(std::max(plotLeft, plotRight), plotTop + plotHeight));
    return layout;
}

// Everything is sized from the painter's current font and device; the drawing order is background,
// title, grid, bars with labels, hint, axes and then note, so the hint's patch covers grid lines
// and the axes stay on top.
void renderChart(QPainter& painter, const QRectF& bounds, const ChartContent& content,
                 const QString& plotHint) {
    painter.save();
    const QFont font = painter.font();
    const ChartLayout layout = chartLayout(bounds, font, painter.device(), content);
    const QRectF& plot = layout.plot;
    const qreal line = layout.lineHeight;
    // Derived exactly as in chartLayout, so these boxes line up with the plot it placed.
    const qreal gap = std::max(1.0, std::round(line * kLabelGap));
    // Edges on whole pixels stay sharp; only the texts are smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(bounds, kChartBackground);

    if (!layout.titleBox.isEmpty()) {
        painter.setFont(titleFont(font));
        painter.setPen(kChartText);
        // Elided in the middle to the title box's width, so both the start and the end of a long
        // title stay visible.
        const QString title =
            QFontMetricsF(painter.font(), painter.device())
                .elidedText(content.title, Qt::ElideMiddle, layout.titleBox.width());
        painter.drawText(layout.titleBox, Qt::AlignHCenter | Qt::AlignTop, title);
        painter.setFont(font);
    }

    // Grid lines and the value axis' labels at every step.
    for (long long tick = 0; tick <= layout.scale.top; tick += layout.scale.step) {
        const qreal y = layout.valueY(tick);
        // Pen width 0 draws a cosmetic one-pixel line whatever the transformation.
        painter.setPen(QPen(kChartGrid, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kChartText);
        // Vertically centred on its grid line and right-aligned against the two gaps before the
        // plot.
        const QRectF labelBox(bounds.left(), y - line / 2.0, plot.left() - bounds.left() - gap * 2,
                              line);
        painter.drawText(labelBox, Qt::AlignRight | Qt::AlignVCenter, QString::number(tick));
    }

    for (int column = 1; column <= kChartColumns; ++column) {
        const int count = content.counts[static_cast<std::size_t>(column - 1)];
        const QRectF bar = layout.bar(column, count);
        // A zero or negative count gives no height and no fill, but its count and column number
        // are still written.
        if (bar.height() > 0.0) {
            painter.fillRect(bar, kChartBar);
        }
        const QRectF band = layout.columnBand(column);
        painter.setPen(kChartText);
        // One gap above the bar's top, inside the headroom that chartLayout reserved; for a zero
        // count it stands just above the axis.
        const QRectF countBox(band.left(), bar.top() - gap - line, band.width(), line);
        painter.drawText(countBox, Qt::AlignHCenter | Qt::AlignBottom, QString::number(count));
        const QRectF columnBox(band.left(), plot.bottom() + gap, band.width(), line);
        painter.drawText(columnBox, Qt::AlignHCenter | Qt::AlignTop, QString::number(column));
    }

    if (!plotHint.isEmpty()) {
        drawPlotHint(painter, layout, plotHint);
    }

    painter.setPen(QPen(kChartAxis, 0));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    if (!layout.noteBox.isEmpty()) {
        painter.setPen(kChartText);
        painter.drawText(layout.noteBox, Qt::AlignHCenter | Qt::AlignVCenter,
                         outsideNoteText(content.outside));
    }
    // Restores the pen, font and render hints saved at the start, so the caller's painter is left
    // as it was.
    painter.restore();
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_page.h"

#include <QDate>
#include <QFont>
#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <algorithm>

#include "core/errors.h"
#include "ui/sans_serif_font.h"

namespace noten {

namespace {

// Lays out the page from top to bottom in points, drawn in the device's pixels.
class PageWriter {
public:
    PageWriter(QPainter& painter, double pixelsPerPoint, double width)
        : painter_(painter), pixelsPerPoint_(pixelsPerPoint), width_(width) {}

    double points(double value) const { return value * pixelsPerPoint_; }
    double top() const { return top_; }
    double width() const { return width_; }
    void skip(double pointsDown) { top_ += points(pointsDown); }

    // One paragraph across the page's width, broken anywhere a long name needs it.
    void paragraph(const QString& text, double pointSize, bool bold = false) {
        painter_.setFont(font(pointSize, bold));
        const QRectF bounds(0, top_, width_, points(1000));
        const QRectF used =
            painter_.boundingRect(bounds, Qt::AlignLeft | Qt::TextWrapAnywhere, text);
        painter_.drawText(used, Qt::AlignLeft | Qt::TextWrapAnywhere, text);
        top_ += used.height();
    }

    // Rows of cells with the given widths in points, the first column left-aligned and the
    // others centred; with `grid`, framed by thin lines.
    void table(const QList<QStringList>& rows, const QList<double>& columnWidths, bool grid) {
        painter_.setFont(font(11, false));
        const double rowHeight = points(20);
        for (const QStringList& row : rows) {
            double left = 0;
            for (qsizetype column = 0; column < row.size(); ++column) {
                const QRectF cell(left, top_, points(columnWidths[column]), rowHeight);
                if (grid) {
                    painter_.setPen(QPen(Qt::black, points(0.5)));
                    painter_.drawRect(cell);
                }
                const QRectF text = cell.adjusted(points(4), 0, -points(4), 0);
                const Qt::Alignment alignment =
                    (column == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
                painter_.drawText(text, static_cast<int>(alignment.toInt()), row[column]);
                left += cell.width();
            }
            top_ += rowHeight;
        }
    }

private:
    static QFont font(double pointSize, bool bold) {
        QFont font = sansSerifFont();
        font.setPointSizeF(pointSize);
        font.setBold(bold);
        return font;
    }

    QPainter& painter_;
    double pixelsPerPoint_;
    double width_;
    double top_ = 0;
};

}  // namespace

QPageLayout resultPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                       QPageLayout::Millimeter);
}

QString resultPageDate() {
    return QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
}

void paintResultPage(QPagedPaintDevice& device, const ResultPage& page,
                     const ChartPainter& paintChart, const std::string& failure) {
    QPainter painter;
    if (!painter.begin(&device)) {
        throw EPrintError(failure + ": die Seite lässt sich nicht beginnen");
    }
    painter.setRenderHint(QPainter::Antialiasing);
    PageWriter writer(painter, device.logicalDpiY() / 72.0, device.width());

    writer.paragraph(QStringLiteral("Notenspiegel"), 22, true);
    writer.skip(4);
    writer.paragraph(QStringLiteral("Quelle: ") + page.source, 12);
    writer.paragraph(QStringLiteral("Datum: ") + page.date, 12);
    writer.skip(14);
    writer.table({{QStringLiteral("Anzahl"), page.count},
                  {QStringLiteral("Mittelwert"), page.mean},
                  {QStringLiteral("Abweichung"), page.deviation}},
                 {90, 60}, false);
    writer.skip(14);
    QStringList grades{QStringLiteral("Note")};
    QStringList counts{QStringLiteral("Anzahl")};
    for (std::size_t index = 0; index < page.columnCounts.size(); ++index) {
        grades << QString::number(index + 1);
        counts << page.columnCounts[index];
    }
    writer.table({grades, counts}, {70, 45, 45, 45, 45, 45, 45}, true);
    writer.skip(10);
    writer.paragraph(page.shareLine, 11);
    if (!page.outsideLine.isEmpty()) {
        writer.paragraph(page.outsideLine, 11);
    }
    writer.skip(24);

    // The chart across the page, in the shape it has in the window, as far as the page goes.
    const double chartWidth = writer.width();
    const double chartHeight = std::min(chartWidth * 212.0 / 293.0, device.height() - writer.top());
    if (chartHeight > 0) {
        paintChart(painter, QRectF(0, writer.top(), chartWidth, chartHeight));
    }
    if (!painter.end()) {
        throw EPrintError(failure + ": die Seite lässt sich nicht abschließen");
    }
}

}  // namespace noten

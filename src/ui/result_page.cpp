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
    // The painter is held by reference and must stay begun for as long as the writer draws;
    // `pixelsPerPoint` turns every length given in points into device pixels.
    PageWriter(QPainter& painter, double pixelsPerPoint, double width)
        : painter_(painter), pixelsPerPoint_(pixelsPerPoint), width_(width) {}

    // In points. `points()` turns it into pixels for each device.
    static constexpr double kRowHeight = 20;

    // At 1200 dpi, pixelsPerPoint is 1200 / 72 ≈ 16.67, so a 20-point row is about 333 pixels.
    double points(double value) const { return value * pixelsPerPoint_; }
    double top() const { return top_; }
    double width() const { return width_; }
    void skip(double pointsDown) { top_ += points(pointsDown); }
    // Starts again at the top, on a new page.
    void restart() { top_ = 0; }

    // One paragraph across the page's width, broken anywhere a long name needs it.
    void paragraph(const QString& text, double pointSize, bool bold = false) {
        painter_.setFont(font(pointSize, bold));
        // The 1000-point-tall box only bounds the wrapping. `boundingRect` returns the space the
        // wrapped text really takes.
        const QRectF bounds(0, top_, width_, points(1000));
        const QRectF used =
            painter_.boundingRect(bounds, Qt::AlignLeft | Qt::TextWrapAnywhere, text);
        painter_.drawText(used, Qt::AlignLeft | Qt::TextWrapAnywhere, text);
        // Moves down by the text's real height, so the next item starts right below the last line.
        top_ += used.height();
    }

    // Rows of cells with the given widths in points, the first column left-aligned and the
    // others centred; with `grid`, framed by thin lines.
    void table(const QList<QStringList>& rows, const QList<double>& columnWidths, bool grid) {
        // Every table is drawn in plain 11-point text, whatever was drawn before it.
        painter_.setFont(font(11, false));
        const double rowHeight = points(kRowHeight);
        for (const QStringList& row : rows) {
            double left = 0;
            // `columnWidths` is indexed without a check, so it needs at least as many entries as
            // the longest row has cells.
            for (qsizetype column = 0; column < row.size(); ++column) {
                const QRectF cell(left, top_, points(columnWidths[column]), rowHeight);
                if (grid) {
                    painter_.setPen(QPen(Qt::black, points(0.5)));
                    painter_.drawRect(cell);
                }
                // The 4-point inset on each side keeps the text off the frame lines.
                const QRectF text = cell.adjusted(points(4), 0, -points(4), 0);
                const Qt::Alignment alignment =
                    (column == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
                painter_.drawText(text, static_cast<int>(alignment.toInt()), row[column]);
                left += cell.width();
            }
            // Each row takes the same fixed height. A cell's text is never wrapped onto a second
            // line.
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

// The key's table across the page: a row of grades over a row of the lowest scores, in parts
// of at most eight grades.
void writeKeyTable(PageWriter& writer, const QList<QStringList>& keyTable) {
    // 80 + 8 × 45 = 440 points, which fits the 170 mm (about 482 points) that A4 leaves between 20
    // mm margins.
    constexpr qsizetype kGradesPerRow = 8;
    // Eleven grades give two parts: indices 0–7, then 8–10.
    for (qsizetype first = 0; first < keyTable.size(); first += kGradesPerRow) {
        QStringList grades{QStringLiteral("Note")};
        QStringList lowest{QStringLiteral("ab Punkten")};
        QList<double> widths{80};
        for (qsizetype index = first; index < std::min(first + kGradesPerRow, keyTable.size());
             ++index) {
            // `value()` gives an empty string for a short entry instead of reading past its end.
            grades << keyTable[index].value(0);
            lowest << keyTable[index].value(1);
            widths << 45;
        }
        writer.table({grades, lowest}, widths, true);
        // Leaves a 6-point gap between parts.
        writer.skip(6);
    }
}

// The scores on pages of their own, in columns of number, score and grade, read down each
// column and then on in the next.
void writeScores(QPagedPaintDevice& device, PageWriter& writer, const ResultPage& page,
                 const std::string& failure) {
    // Four groups of 30 + 50 + 40 points make 480 points, just inside the 482-point printable
    // width.
    constexpr qsizetype kColumnsPerPage = 4;
    const QStringList heading{QStringLiteral("Nr."), QStringLiteral("Punkte"),
                              QStringLiteral("Note")};
    // `first` advances at the end of each page. With no scores the loop never runs and no page is
    // added.
    for (qsizetype first = 0; first < page.scores.size();) {
        // Scores never share a page with the summary. A refused page ends the print with the
        // caller's failure text.
        if (!device.newPage()) {
            throw EPrintError(failure + ": die nächste Seite lässt sich nicht beginnen");
        }
        writer.restart();
        writer.paragraph(QStringLiteral("Punkte und Noten: ") + page.source, 12, true);
        writer.skip(8);
        // This counts the rows that fit below the heading, minus one for the column headings, with
        // at least one. For example, 650 points left gives 650 / 20 = 32, so 31 score rows per
        // column and 124 scores per page.
        const auto rowsPerPage =
            std::max<qsizetype>(1, static_cast<qsizetype>((device.height() - writer.top()) /
                                                          writer.points(PageWriter::kRowHeight)) -
                                       1);
        // Row 0 holds the headings; rows 1 to `rowsPerPage` hold the scores.
        QList<QStringList> rows(rowsPerPage + 1);
        QList<double> widths;
        for (qsizetype column = 0; column < kColumnsPerPage; ++column) {
            rows[0] << heading;
            widths << 30 << 50 << 40;
            for (qsizetype row = 0; row < rowsPerPage; ++row) {
                // Scores run down each column. With 31 rows and `first` 0, column 1 starts at
                // score 31.
                const qsizetype index = first + column * rowsPerPage + row;
                // Empty slots on the last page get three blank cells, so every row has 12 cells to
                // match the 12 widths.
                rows[row + 1] << (index < page.scores.size()
                                      ? page.scores[index]
                                      : QStringList{QString(), QString(), QString()});
            }
        }
        writer.table(rows, widths, false);
        first += rowsPerPage * kColumnsPerPage;
    }
}

}  // namespace

// The table widths above are sized for this page and its margins.
QPageLayout resultPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                       QPageLayout::Millimeter);
}

// Today's date, in the default locale's long format.
QString resultPageDate() {
    return QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
}

void paintResultPage(QPagedPaintDevice& device, const ResultPage& page,
                     const ChartPainter& paintChart, const std::string& failure) {
    QPainter painter;
    // Beginning can fail, for example on a device that cannot be opened. The caller's failure text
    // leads the error.
    if (!painter.begin(&device)) {
        throw EPrintError(failure + ": die Seite lässt sich nicht beginnen");
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The vertical logical DPI gives pixels per point for both directions; the width is the
    // device's width in pixels.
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
    // Columns are numbered from 1. The widths give 70 points to the caption column and 45 points
    // to each of six grade columns.
    for (std::size_t index = 0; index < page.columnCounts.size(); ++index) {
        grades << QString::number(index + 1);
        counts << page.columnCounts[index];
    }
    writer.table({grades, counts}, {70, 45, 45, 45, 45, 45, 45}, true);
    writer.skip(10);
    writer.paragraph(page.shareLine, 11);
    // An empty line means there is nothing to report, so it takes no space.
    if (!page.outsideLine.isEmpty()) {
        writer.paragraph(page.outsideLine, 11);
    }
    // `keyLine` is filled only for a point evaluation, and then the key's table follows it.
    if (!page.keyLine.isEmpty()) {
        writer.skip(12);
        writer.paragraph(page.keyLine, 12);
        writer.skip(6);
        writeKeyTable(writer, page.keyTable);
    }
    writer.skip(24);

    // The chart across the page, in the shape it has in the window, as far as the page goes.
    const double chartWidth = writer.width();
    // The height keeps the window chart's 293 × 212 shape: a width of 2000 pixels gives about
    // 1447. It is cut to whatever height is left, and the chart is left out when nothing is left.
    const double chartHeight = std::min(chartWidth * 212.0 / 293.0, device.height() - writer.top());
    if (chartHeight > 0) {
        paintChart(painter, QRectF(0, writer.top(), chartWidth, chartHeight));
    }
    // Adds its pages after the chart, so it must run before the painter ends.
    writeScores(device, writer, page, failure);
    // Ending is where a device can report that finishing the output failed.
    if (!painter.end()) {
        throw EPrintError(failure + ": die Seite lässt sich nicht abschließen");
    }
}

}  // namespace noten

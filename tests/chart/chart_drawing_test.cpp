// SPDX-License-Identifier: GPL-3.0-or-later
// The chart drawn by its rendering function on an image, as the clipboard and a printed page
// get it: the bars, the value axis, the title and the note, found in the drawn pixels and
// texts.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "chart/chart_content.h"
#include "chart/chart_renderer.h"
#include "support/drawn_chart.h"
#include "support/drawn_texts.h"

namespace {

// The drawing, the text recording and the layout all use this fixed 11-pixel sans-serif font, so
// the measured texts and geometry agree with the drawn pixels.
QFont windowFont() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// std::copy checks no bounds, so the list must not be longer than content.counts; the tests pass
// six values, one per grade column, written from the first column on.
noten::ChartContent contentOf(const QList<int>& counts, const QString& title = {},
                              int outside = 0) {
    noten::ChartContent content;
    std::copy(counts.begin(), counts.end(), content.counts.begin());
    content.title = title;
    content.outside = outside;
    return content;
}

// The magenta fill makes any pixel the renderer skips visible, since the renderer is expected to
// paint the whole rectangle in the chart background.
QImage drawn(const noten::ChartContent& content, QSize size = QSize(293, 212)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);  // shows any pixel the chart leaves unpainted
    QPainter painter(&image);
    painter.setFont(windowFont());
    noten::renderChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), content);
    return image;
}

// Renders the same content with the same rectangle and font into a text recorder instead of
// pixels; the painter is ended before the recorded texts are read.
QList<noten::test::DrawnText> drawnTexts(const noten::ChartContent& content,
                                         QSize size = QSize(293, 212)) {
    noten::test::TextRecorder recorder(size);
    QPainter painter(&recorder);
    painter.setFont(windowFont());
    noten::renderChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), content);
    painter.end();
    return recorder.texts();
}

// The layout is computed from the same rectangle, font and image as the drawing, so its plot, bar
// and tick positions can be compared with the pixels.
noten::ChartLayout layoutOf(const noten::ChartContent& content, const QImage& image) {
    return noten::chartLayout(QRectF(image.rect()), windowFont(), &image, content);
}

// The dark (text) pixels in `box` of the image.
int darkPixels(const QImage& image, const QRectF& box) {
    int dark = 0;
    // The box is widened to whole pixels and clipped to the image, so boxes reaching past an edge
    // are allowed; a pixel with gray below 100 counts as dark.
    const QRect area = box.toAlignedRect().intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    return dark;
}

}  // namespace

class ChartDrawingTest : public QObject {
    Q_OBJECT

private slots:
    // Small window and large page sizes; the rows include zero columns, a largest count of 1000
    // and a count far smaller than the largest.
    void barHeightsProportionalToCounts_data() {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QSize>("size");
        QTest::newRow("window") << QList<int>{1, 2, 3, 4, 5, 6} << QSize(293, 212);
        QTest::newRow("gaps") << QList<int>{0, 7, 0, 2, 0, 1} << QSize(293, 212);
        QTest::newRow("large") << QList<int>{1000, 500, 250, 125, 10, 0} << QSize(293, 212);
        QTest::newRow("page") << QList<int>{3, 9, 12, 6, 2, 1} << QSize(1400, 1000);
    }
    void barHeightsProportionalToCounts() {
        QFETCH(QList<int>, counts);
        QFETCH(QSize, size);
        const noten::ChartContent content = contentOf(counts);
        const QImage image = drawn(content, size);
        // Both corners must show the chart background, not the magenta fill.
        QCOMPARE(image.pixelColor(0, 0), noten::kChartBackground);
        QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1), noten::kChartBackground);
        const noten::ChartLayout layout = layoutOf(content, image);
        const int largest = *std::max_element(counts.begin(), counts.end());
        // The drawn height of the first column holding the largest count becomes the scale, so
        // proportions are checked without knowing where the axis ends.
        const int tallest = [&] {
            for (int column = 1; column <= 6; ++column) {
                if (counts[column - 1] == largest) {
                    return noten::test::drawnBarHeight(image, layout, column);
                }
            }
            return 0;
        }();
        // The tallest bar must fill more than half the plot; otherwise, a tiny scale would pass
        // the proportion check trivially.
        QVERIFY(tallest > layout.plot.height() / 2);
        for (int column = 1; column <= 6; ++column) {
            const int height = noten::test::drawnBarHeight(image, layout, column);
            // Example from the "window" row: the largest count is 6, in column 6; if that bar is
            // drawn 120 pixels tall, column 2 expects 120 × 2 / 6 = 40, allowing one pixel for
            // rounding.
            const double expected = static_cast<double>(tallest) * counts[column - 1] / largest;
            QVERIFY2(std::abs(height - expected) <= 1.0,
                     qPrintable(QStringLiteral("column %1: %2 pixels, expected %3")
                                    .arg(column)
                                    .arg(height)
                                    .arg(expected)));
        }
    }

    // All grades in one column: the steps stay readable, from 0 to 1000 grades.
    void axisStepForOneColumn_data() {
        // Each row puts the grades in column 3 and lists the tick labels from the foot up; for 7
        // grades, the steps are 2 up to 10.
        QTest::addColumn<int>("grades");
        QTest::addColumn<QStringList>("ticks");
        QTest::newRow("0") << 0 << QStringList{"0", "1"};
        QTest::newRow("1") << 1 << QStringList{"0", "1", "2"};
        QTest::newRow("7") << 7 << QStringList{"0", "2", "4", "6", "8", "10"};
        QTest::newRow("999") << 999 << QStringList{"0", "200", "400", "600", "800", "1000", "1200"};
        QTest::newRow("1000") << 1000 << QStringList{"0", "500", "1000", "1500"};
    }
    void axisStepForOneColumn() {
        QFETCH(int, grades);
        QFETCH(QStringList, ticks);
        const noten::ChartContent content = contentOf({0, 0, grades, 0, 0, 0});
        const QImage image = drawn(content);
        const noten::ChartLayout layout = layoutOf(content, image);
        QStringList axisTexts;
        for (const noten::test::DrawnText& text : drawnTexts(content)) {
            // Value axis labels are the texts ending left of the plot.
            if (text.box.right() <= layout.plot.left()) {
                axisTexts.append(text.text);
                // Each beside its grid line, which is drawn in its light grey clear of the bars.
                const qreal y = layout.valueY(text.text.toLongLong());
                QVERIFY2(std::abs(text.box.center().y() - y) <= 1.5, qPrintable(text.text));
                // The 0 tick at the foot is skipped; the others are sampled two pixels inside the
                // plot's left edge, where column 1 has no bar.
                if (text.text != QLatin1String("0")) {
                    QCOMPARE(image.pixelColor(qRound(layout.plot.left()) + 2, qRound(y)),
                             noten::kChartGrid);
                }
            }
        }
        // Compared in drawing order, which the expected lists give from the foot up.
        QCOMPARE(axisTexts, ticks);
        const int height = noten::test::drawnBarHeight(image, layout, 3);
        // The plot spans 0 to the top tick, so 7 grades against a top tick of 10 should give 70%
        // of the plot height, and 0 grades should give no bar.
        QVERIFY(std::abs(height - layout.plot.height() * grades / ticks.last().toDouble()) <= 1.0);
    }

    void titleAndNotePresentOrAbsent_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("outside");
        QTest::addColumn<QString>("note");
        QTest::newRow("neither") << QString() << 0 << QString();
        QTest::newRow("typed") << QStringLiteral("Eingabe") << 0 << QString();
        QTest::newRow("two outside") << QStringLiteral("7a Mathe.txt") << 2
                                     << QStringLiteral("2 Noten außerhalb von 1 bis 6");
        QTest::newRow("one outside")
            << QStringLiteral("noten") << 1 << QStringLiteral("1 Note außerhalb von 1 bis 6");
        QTest::newRow("note alone")
            << QString() << 3 << QStringLiteral("3 Noten außerhalb von 1 bis 6");
    }
    void titleAndNotePresentOrAbsent() {
        QFETCH(QString, title);
        QFETCH(int, outside);
        QFETCH(QString, note);
        // The counts are fixed, so only the title and the note vary between rows.
        const noten::ChartContent content = contentOf({2, 5, 3, 1, 0, 1}, title, outside);
        const QImage image = drawn(content);
        const noten::ChartLayout layout = layoutOf(content, image);
        const QList<noten::test::DrawnText> texts = drawnTexts(content);
        // Above the plot only the top tick's label may reach; below it the column labels.
        QStringList above;
        QStringList below;
        // Texts whose center lies below this line (one and a half lines under the plot) are
        // beneath the column labels, where only the note belongs.
        const qreal columnLabelsBottom = layout.plot.bottom() + layout.lineHeight * 1.5;
        for (const noten::test::DrawnText& text : texts) {
            // The 0.75-line margin keeps out the top tick label, whose center sits at about the
            // plot's top.
            if (text.box.center().y() < layout.plot.top() - layout.lineHeight * 0.75) {
                above.append(text.text);
                QVERIFY(QRectF(image.rect()).contains(text.box));
            } else if (text.box.center().y() > columnLabelsBottom) {
                below.append(text.text);
                QVERIFY(QRectF(image.rect()).contains(text.box));
            }
        }
        QCOMPARE(above, title.isEmpty() ? QStringList() : QStringList{title});
        QCOMPARE(below, note.isEmpty() ? QStringList() : QStringList{note});
        // And really drawn: dark pixels where the title and the note stand, none without them.
        const QRectF top(0, 0, image.width(), layout.plot.top() - layout.lineHeight / 2.0 - 1);
        const QRectF bottom(0, columnLabelsBottom, image.width(),
                            image.height() - columnLabelsBottom);
        QCOMPARE(darkPixels(image, top) > 10, !title.isEmpty());
        QCOMPARE(darkPixels(image, bottom) > 10, !note.isEmpty());
    }

    // A title wider than the chart is shortened, never drawn beyond it.
    void longTitleStaysInside() {
        // 200 x characters make the title far wider than the 293-pixel chart.
        const QString title = QStringLiteral("Klassenarbeit ") + QString(200, QLatin1Char('x')) +
                              QStringLiteral(".txt");
        const QList<noten::test::DrawnText> texts =
            drawnTexts(contentOf({1, 0, 0, 0, 0, 0}, title));
        const QRectF bounds(0, 0, 293, 212);
        for (const noten::test::DrawnText& text : texts) {
            QVERIFY2(bounds.contains(text.box), qPrintable(text.text));
        }
        // The first recorded text is taken as the title; its ".txt" end survives, so the
        // shortening does not cut off the end.
        QVERIFY(texts.first().text.endsWith(QStringLiteral(".txt")));
    }
};

QTEST_MAIN(ChartDrawingTest)
#include "chart_drawing_test.moc"

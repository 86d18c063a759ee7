// SPDX-License-Identifier: GPL-3.0-or-later
// Every bar of the distribution chart carries its count as a label, "0" included, drawn
// whole inside the plot and clear of its bar, also when the bar is the tallest; the value axis
// reads whole counts beside their ticks. The texts are read from what the chart draws.
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "chart/chart_renderer.h"
#include "chart/distribution_chart.h"
#include "support/drawn_texts.h"

namespace {

using noten::test::DrawnText;

struct Drawing {
    QList<DrawnText> texts;
    noten::ChartLayout layout;
};

// The chart as it draws itself at its size.
Drawing drawnTexts(noten::DistributionChart& chart) {
    noten::test::TextRecorder recorder(chart.size());
    chart.render(&recorder);
    return {recorder.texts(),
            noten::chartLayout(QRectF(chart.rect()), chart.font(), &recorder, chart.content())};
}

// The texts left of the plot, from the foot of the axis upwards.
QList<DrawnText> valueAxisLabels(const Drawing& drawing) {
    QList<DrawnText> labels;
    for (const DrawnText& text : drawing.texts) {
        if (text.box.right() <= drawing.layout.plot.left()) {
            labels.append(text);
        }
    }
    std::sort(labels.begin(), labels.end(), [](const DrawnText& a, const DrawnText& b) {
        return a.box.center().y() > b.box.center().y();
    });
    return labels;
}

// The texts drawn inside the plot: the bar labels (the axes' texts lie outside it).
QList<DrawnText> labelsInPlot(const Drawing& drawing) {
    QList<DrawnText> labels;
    for (const DrawnText& text : drawing.texts) {
        if (!text.text.isEmpty() && drawing.layout.plot.contains(text.box.center())) {
            labels.append(text);
        }
    }
    return labels;
}

}  // namespace

class ChartLabelsTest : public QObject {
    Q_OBJECT

private slots:
    // Drawn at the chart's size in the window.
    void oneLabelPerColumnInsideThePlot_data() {
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("start") << QList<int>{0, 0, 0, 0, 0, 0};
        QTest::newRow("one each") << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("gaps") << QList<int>{1, 0, 1, 1, 0, 0};
        QTest::newRow("just below a step") << QList<int>{19, 3, 0, 0, 1, 0};
        QTest::newRow("9") << QList<int>{9, 0, 0, 0, 0, 0};
        QTest::newRow("4 and 5") << QList<int>{4, 5, 0, 0, 0, 0};
        QTest::newRow("24") << QList<int>{0, 0, 24, 0, 0, 0};
        QTest::newRow("99") << QList<int>{0, 0, 0, 0, 0, 99};
        QTest::newRow("999 and 1000") << QList<int>{999, 1000, 0, 3, 0, 0};
        QTest::newRow("largest int") << QList<int>{0, 2147483647, 0, 0, 0, 1};
    }
    void oneLabelPerColumnInsideThePlot() {
        QFETCH(QList<int>, counts);
        noten::DistributionChart chart;
        chart.resize(293, 212);
        // Written after a different picture, so the labels follow changes too.
        for (int column = 1; column <= 6; ++column) {
            chart.setChartPoint(column, std::to_string(7 - column));
        }
        for (int column = 1; column <= 6; ++column) {
            chart.setChartPoint(column, std::to_string(counts[column - 1]));
        }
        const Drawing drawing = drawnTexts(chart);
        const QRectF area = drawing.layout.plot;
        const QList<DrawnText> labels = labelsInPlot(drawing);
        QCOMPARE(labels.size(), 6);
        for (int column = 1; column <= 6; ++column) {
            const QRectF band = drawing.layout.columnBand(column);
            QList<DrawnText> inColumn;
            for (const DrawnText& label : labels) {
                if (label.box.center().x() > band.left() && label.box.center().x() < band.right()) {
                    inColumn.append(label);
                }
            }
            QCOMPARE(inColumn.size(), 1);
            const DrawnText& label = inColumn.first();
            QCOMPARE(label.text, QString::number(counts[column - 1]));
            QCOMPARE(label.text, chart.columnText(column));
            QVERIFY2(area.contains(label.box),
                     qPrintable(QStringLiteral("column %1: label %2,%3 %4x%5 leaves the plot")
                                    .arg(column)
                                    .arg(label.box.x())
                                    .arg(label.box.y())
                                    .arg(label.box.width())
                                    .arg(label.box.height())));
            const qreal barTop = drawing.layout.bar(column, counts[column - 1]).top();
            QVERIFY2(label.box.bottom() <= barTop + 0.5, qPrintable(QString::number(column)));
        }
    }

    // The columns are labelled "1" to "6" below the plot, each under its bar.
    void columnLabelsUnderTheirBars() {
        noten::DistributionChart chart;
        chart.resize(293, 212);
        const Drawing drawing = drawnTexts(chart);
        QStringList below;
        for (const DrawnText& text : drawing.texts) {
            if (text.box.top() >= drawing.layout.plot.bottom()) {
                below.append(text.text);
                const int column = text.text.toInt();
                QVERIFY(column >= 1 && column <= 6);
                QVERIFY(std::abs(text.box.center().x() -
                                 drawing.layout.columnBand(column).center().x()) <= 1.0);
            }
        }
        QCOMPARE(below, QStringList({"1", "2", "3", "4", "5", "6"}));
    }

    // Whole counts from 0 at every step, each beside its tick, also beyond the range of int.
    void valueAxisLabelsAreWholeCounts_data() {
        QTest::addColumn<int>("largest");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("0") << 0 << QStringList{"0", "1"};
        QTest::newRow("1") << 1 << QStringList{"0", "1", "2"};
        QTest::newRow("5") << 5 << QStringList{"0", "2", "4", "6"};
        QTest::newRow("9") << 9 << QStringList{"0", "2", "4", "6", "8", "10", "12"};
        QTest::newRow("24") << 24 << QStringList{"0", "5", "10", "15", "20", "25", "30"};
        QTest::newRow("999") << 999 << QStringList{"0", "200", "400", "600", "800", "1000", "1200"};
        QTest::newRow("largest int")
            << 2147483647 << QStringList{"0",          "500000000",  "1000000000", "1500000000",
                                         "2000000000", "2500000000", "3000000000"};
    }
    void valueAxisLabelsAreWholeCounts() {
        QFETCH(int, largest);
        QFETCH(QStringList, texts);
        noten::DistributionChart chart;
        chart.resize(293, 212);
        chart.setChartPoint(1, "500");  // a different axis first, so the labels follow changes
        chart.setChartPoint(1, "0");
        chart.setChartPoint(3, std::to_string(largest));

        const Drawing drawing = drawnTexts(chart);
        const QList<DrawnText> labels = valueAxisLabels(drawing);
        QStringList shownTexts;
        for (const DrawnText& label : labels) {
            shownTexts.append(label.text);
        }
        QCOMPARE(shownTexts, texts);
        for (const DrawnText& label : labels) {
            const qreal tick = drawing.layout.valueY(label.text.toLongLong());
            QVERIFY2(std::abs(label.box.center().y() - tick) <= 1.5, qPrintable(label.text));
        }
    }

    // The hint of the empty chart stands in the upper half of the plot, inside it, word for
    // word and wrapped; everything else the chart draws stays as it is without the hint. The
    // picture for copying has no hint, and a plot too small for it shows none.
    void hintInTheUpperPlot() {
        const QString hint = QStringLiteral(
            "Noten eingeben, Datei auswerten oder eine Notendatei hierher ziehen · "
            "Rechtsklick: mehr");
        noten::DistributionChart chart;
        chart.resize(293, 212);
        const Drawing plain = drawnTexts(chart);
        const QImage picture = chart.toImage();
        chart.setPlotHint(hint);
        const Drawing hinted = drawnTexts(chart);

        QList<DrawnText> others;
        QStringList hintLines;
        const QRectF& plot = hinted.layout.plot;
        for (const DrawnText& text : hinted.texts) {
            if (!text.text.isEmpty() && text.text.size() > 1) {
                hintLines.append(text.text);
                QVERIFY2(plot.contains(text.box), qPrintable(text.text));
                QVERIFY2(text.box.bottom() <= plot.center().y(), qPrintable(text.text));
            } else {
                others.append(text);
            }
        }
        QVERIFY2(hintLines.size() >= 2, qPrintable(hintLines.join('|')));  // wrapped, not cut
        QCOMPARE(hintLines.join(' ').simplified(), hint);
        QCOMPARE(others.size(), plain.texts.size());
        for (qsizetype i = 0; i < others.size(); ++i) {
            QCOMPARE(others[i].text, plain.texts[i].text);
            QCOMPARE(others[i].box, plain.texts[i].box);
        }
        QCOMPARE(chart.toImage(), picture);

        chart.resize(120, 80);
        const Drawing small = drawnTexts(chart);
        for (const DrawnText& text : small.texts) {
            QVERIFY2(text.text.size() <= 1, qPrintable(text.text));
        }
    }

    // The "0" is really drawn: dark text pixels just above the foot of an empty column.
    void zeroIsDrawn() {
        noten::DistributionChart chart;
        chart.resize(293, 212);
        chart.setChartPoint(1, "5");
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const auto darkPixels = [&](int column) {
            const QImage image = chart.grab().toImage();
            const noten::ChartLayout layout =
                noten::chartLayout(QRectF(chart.rect()), chart.font(), &image, chart.content());
            const QRectF band = layout.columnBand(column);
            const int bottom = qRound(layout.plot.bottom()) - 2;
            int dark = 0;
            for (int y = bottom - 30; y < bottom; ++y) {
                for (int x = qRound(band.left()) + 2; x < qRound(band.right()) - 2; ++x) {
                    dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
                }
            }
            return dark;
        };
        for (int column = 2; column <= 6; ++column) {
            QVERIFY2(darkPixels(column) > 10, qPrintable(QString::number(column)));
        }
        // An empty column without its label would be blank there.
        chart.setChartPoint(2, "1");
        chart.setChartPoint(2, "0");
        QVERIFY(darkPixels(2) > 10);
    }
};

QTEST_MAIN(ChartLabelsTest)
#include "chart_labels_test.moc"

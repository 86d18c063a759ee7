// SPDX-License-Identifier: GPL-3.0-or-later
// Every bar of the distribution chart carries its count as a label, "0" included, drawn
// whole inside the plot and clear of its bar, also when the bar is the tallest.
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "chart/distribution_chart.h"

namespace {

struct DrawnLabel {
    QString text;
    QRectF box;  // in the chart's coordinates
};

// The visible texts of the value axis, left of the plot, from the foot of the axis upwards.
QList<DrawnLabel> valueAxisLabels(const noten::DistributionChart& chart) {
    const QChart* plot = chart.chart();
    QList<DrawnLabel> labels;
    for (QGraphicsItem* item : chart.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty()) {
            continue;
        }
        const QRectF box = plot->mapFromScene(item->sceneBoundingRect()).boundingRect();
        if (box.right() <= plot->plotArea().left()) {
            labels.append({text->toPlainText(), box});
        }
    }
    std::sort(labels.begin(), labels.end(), [](const DrawnLabel& a, const DrawnLabel& b) {
        return a.box.center().y() > b.box.center().y();
    });
    return labels;
}

// The visible texts drawn inside the plot: the bar labels (the axes' texts lie outside it).
QList<DrawnLabel> labelsInPlot(const noten::DistributionChart& chart) {
    const QChart* plot = chart.chart();
    QList<DrawnLabel> labels;
    for (QGraphicsItem* item : chart.scene()->items()) {
        QString text;
        if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item)) {
            text = rich->toPlainText();
        } else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
            text = simple->text();
        } else {
            continue;
        }
        const QRectF box = plot->mapFromScene(item->sceneBoundingRect()).boundingRect();
        if (item->isVisible() && !text.isEmpty() && plot->plotArea().contains(box.center())) {
            labels.append({text, box});
        }
    }
    return labels;
}

}  // namespace

class ChartLabelsTest : public QObject {
    Q_OBJECT

private slots:
    void labelsOfTheSeries() {
        noten::DistributionChart chart;
        auto* series = qobject_cast<QBarSeries*>(chart.chart()->series().value(0));
        QVERIFY(series != nullptr);
        QVERIFY(series->isLabelsVisible());
        QCOMPARE(series->labelsFormat(), QStringLiteral("@value"));
        QCOMPARE(series->labelsPosition(), QAbstractBarSeries::LabelsOutsideEnd);
    }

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
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));

        QChart* plot = chart.chart();
        const QRectF area = plot->plotArea();
        QAbstractSeries* series = plot->series().value(0);
        const QList<DrawnLabel> labels = labelsInPlot(chart);
        QCOMPARE(labels.size(), 6);
        for (int column = 1; column <= 6; ++column) {
            const qreal left = area.left() + area.width() * (column - 1) / 6.0;
            const qreal right = left + area.width() / 6.0;
            QList<DrawnLabel> inColumn;
            for (const DrawnLabel& label : labels) {
                if (label.box.center().x() > left && label.box.center().x() < right) {
                    inColumn.append(label);
                }
            }
            QCOMPARE(inColumn.size(), 1);
            const DrawnLabel& label = inColumn.first();
            QCOMPARE(label.text, QString::number(counts[column - 1]));
            QCOMPARE(label.text, chart.columnText(column));
            QVERIFY2(area.contains(label.box),
                     qPrintable(QStringLiteral("column %1: label %2,%3 %4x%5 leaves the plot")
                                    .arg(column)
                                    .arg(label.box.x())
                                    .arg(label.box.y())
                                    .arg(label.box.width())
                                    .arg(label.box.height())));
            const qreal barTop =
                plot->mapToPosition(QPointF(column - 1, counts[column - 1]), series).y();
            QVERIFY2(label.box.bottom() <= barTop + 0.5, qPrintable(QString::number(column)));
        }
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
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));

        const QList<DrawnLabel> labels = valueAxisLabels(chart);
        QStringList shownTexts;
        for (const DrawnLabel& label : labels) {
            shownTexts.append(label.text);
        }
        QCOMPARE(shownTexts, texts);
        QChart* plot = chart.chart();
        QAbstractSeries* series = plot->series().value(0);
        for (const DrawnLabel& label : labels) {
            const qreal tick = plot->mapToPosition(QPointF(0.0, label.text.toDouble()), series).y();
            QVERIFY2(std::abs(label.box.center().y() - tick) <= 1.0, qPrintable(label.text));
        }
    }

    // The "0" is really drawn: dark text pixels just above the foot of an empty column.
    void zeroIsDrawn() {
        noten::DistributionChart chart;
        chart.resize(293, 212);
        chart.setChartPoint(1, "5");
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const QChart* plot = chart.chart();
        const QRectF area = plot->plotArea();
        const auto darkPixels = [&](int column) {
            const QImage image = chart.grab().toImage();
            const int left = qRound(area.left() + area.width() * (column - 1) / 6.0);
            const int right = qRound(area.left() + area.width() * column / 6.0);
            const int bottom = qRound(area.bottom()) - 2;
            int dark = 0;
            for (int y = bottom - 30; y < bottom; ++y) {
                for (int x = left + 2; x < right - 2; ++x) {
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

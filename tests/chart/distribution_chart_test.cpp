// SPDX-License-Identifier: GPL-3.0-or-later
// The distribution chart as the window writes it: a column, then its count as decimal text.
#include <QAccessible>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QtTest>
#include <string>

#include "chart/chart_renderer.h"
#include "chart/distribution_chart.h"
#include "chart/value_axis_scale.h"
#include "core/errors.h"
#include "support/drawn_chart.h"

namespace {

// The six values as reported, when the bars drawn show them too.
QList<int> shown(noten::DistributionChart& chart) {
    if (const QString problem = noten::test::barsDrawnAsHeld(chart); !problem.isEmpty()) {
        qWarning("%s", qPrintable(problem));
        return {};
    }
    QList<int> values;
    for (int column = 1; column <= 6; ++column) {
        values.append(chart.value(column));
    }
    return values;
}

// The accessibility events about `watchedObject` sent while the recorder is installed.
QList<QAccessible::Event> receivedEvents;
QObject* watchedObject = nullptr;
void recordEvent(QAccessibleEvent* event) {
    if (event->object() == watchedObject) {
        receivedEvents.append(event->type());
    }
}

QString chartErrorOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const noten::EChartError& error) {
        return QString::fromStdString(error.message());
    }
    return QStringLiteral("(no error)");
}

}  // namespace

class DistributionChartTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithSixZerosWithoutTitleOrNote() {
        noten::DistributionChart chart;
        chart.resize(293, 212);
        QCOMPARE(shown(chart), QList<int>({0, 0, 0, 0, 0, 0}));
        for (int column = 1; column <= 6; ++column) {
            QCOMPARE(chart.columnText(column), QStringLiteral("0"));
        }
        QCOMPARE(chart.title(), QString());
        QCOMPARE(chart.outsideCount(), 0);
    }

    void columnThenDataWritesOnePoint() {
        noten::DistributionChart chart;
        chart.resize(293, 212);
        chart.setColumn(3);
        QCOMPARE(chart.column(), 3);
        chart.setData(QStringLiteral("5"));
        chart.setData(std::string("7"));  // the same column again
        chart.setChartPoint(6, "12");
        chart.setChartPoint(1, "007");
        QCOMPARE(shown(chart), QList<int>({7, 0, 7, 0, 0, 12}));
        chart.setChartPoint(3, "0");
        chart.setChartPoint(2, "2147483647");
        QCOMPARE(shown(chart), QList<int>({7, 2147483647, 0, 0, 0, 12}));
        QCOMPARE(chart.columnText(2), QStringLiteral("2147483647"));
    }

    // The value axis follows the largest count, with whole-number steps and room above it.
    void valueAxisFollowsLargestCount_data() {
        QTest::addColumn<QString>("largest");
        for (const char* count : {"0", "1", "3", "4", "5", "9", "17", "250", "999", "1000",
                                  "123456789", "2147483647"}) {
            QTest::newRow(count) << QString::fromLatin1(count);
        }
    }
    void valueAxisFollowsLargestCount() {
        QFETCH(QString, largest);
        // With a 1 in another column, as the window would show it.
        const long long count = std::max(largest.toLongLong(), 1LL);
        const noten::ValueAxisScale axis = noten::valueAxisScale(static_cast<int>(count));
        QVERIFY2(axis.top > count, qPrintable(QString::number(axis.top)));
        QVERIFY(axis.step >= 1);
        QCOMPARE(axis.top % axis.step, 0LL);
        // A readable step: 1, 2 or 5 times a power of ten.
        long long mantissa = axis.step;
        while (mantissa % 10 == 0) {
            mantissa /= 10;
        }
        QVERIFY2(mantissa == 1 || mantissa == 2 || mantissa == 5,
                 qPrintable(QString::number(axis.step)));
        // Enough ticks to read, not so many that they run together, and room above the bar.
        QVERIFY2(axis.top / axis.step <= 6, qPrintable(QString::number(axis.top / axis.step)));
        QVERIFY(axis.top / axis.step >= 1);
        QVERIFY((axis.top - count) * 6 >= axis.top);
    }

    void axisShrinksWhenCountsFall() {
        noten::DistributionChart chart;
        chart.resize(293, 212);
        chart.setChartPoint(2, "900");
        chart.setChartPoint(2, "2");
        const QImage image = chart.grab().toImage();
        QVERIFY(noten::chartLayout(QRectF(chart.rect()), chart.font(), &image, chart.content())
                    .scale.top < 10);
        QCOMPARE(shown(chart), QList<int>({0, 2, 0, 0, 0, 0}));
    }

    void columnOutsideOneToSixRefused_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("0") << 0;
        QTest::newRow("7") << 7;
        QTest::newRow("-1") << -1;
        QTest::newRow("32767") << 32767;
    }
    void columnOutsideOneToSixRefused() {
        QFETCH(int, column);
        noten::DistributionChart chart;
        chart.resize(293, 212);
        chart.setColumn(4);
        QCOMPARE(chartErrorOf([&] { chart.setColumn(column); }),
                 QStringLiteral("Diagrammspalte %1 gibt es nicht").arg(column));
        QCOMPARE(chart.column(), 4);
        QCOMPARE(chartErrorOf([&] { chart.setChartPoint(column, "3"); }),
                 QStringLiteral("Diagrammspalte %1 gibt es nicht").arg(column));
        QCOMPARE(shown(chart), QList<int>({0, 0, 0, 0, 0, 0}));
        QCOMPARE(chartErrorOf([&] { chart.value(column); }),
                 QStringLiteral("Diagrammspalte %1 gibt es nicht").arg(column));
    }

    void textThatIsNoCountRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("negative") << QStringLiteral("-1");
        QTest::newRow("plus sign") << QStringLiteral("+1");
        QTest::newRow("leading blank") << QStringLiteral(" 1");
        QTest::newRow("trailing blank") << QStringLiteral("1 ");
        QTest::newRow("decimal comma") << QStringLiteral("1,5");
        QTest::newRow("decimal point") << QStringLiteral("2.0");
        QTest::newRow("exponent") << QStringLiteral("1e3");
        QTest::newRow("hex") << QStringLiteral("0x10");
        QTest::newRow("beyond int") << QStringLiteral("2147483648");
        QTest::newRow("far beyond int") << QStringLiteral("99999999999999999999999");
        QTest::newRow("other digits") << QStringLiteral("٣");
        QTest::newRow("embedded zero") << QString::fromLatin1(
            "1\0"
            "2",
            3);
    }
    void textThatIsNoCountRefused() {
        QFETCH(QString, text);
        noten::DistributionChart chart;
        chart.resize(293, 212);
        chart.setChartPoint(5, "4");
        QCOMPARE(chartErrorOf([&] { chart.setData(text); }),
                 QStringLiteral("'%1' ist keine gültige Anzahl für das Diagramm").arg(text));
        QCOMPARE(shown(chart), QList<int>({0, 0, 0, 0, 4, 0}));
    }

    void tooltipOfTheWholeChart() {
        noten::DistributionChart chart;
        chart.setToolTip(QStringLiteral("Notenverteilung"));
        chart.resize(293, 212);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const QPoint inside(150, 100);
        QHelpEvent help(QEvent::ToolTip, inside, chart.mapToGlobal(inside));
        QCoreApplication::sendEvent(&chart, &help);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Notenverteilung"));
    }

    // A screen reader finds the chart by its name and reads the counts, the title and the
    // note in its description once the content is complete.
    void readByAScreenReader() {
        noten::DistributionChart chart;
        chart.resize(293, 212);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chart);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Notenverteilung"));
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("Note 1: 0, Note 2: 0, Note 3: 0, Note 4: 0, Note 5: 0, "
                                "Note 6: 0."));
        const int counts[] = {3, 5, 0, 12, 1, 0};
        for (int column = 1; column <= 6; ++column) {
            chart.setChartPoint(column, std::to_string(counts[column - 1]));
        }
        chart.setTitle(QStringLiteral("7a Mathe.txt"));
        chart.setOutsideCount(2);
        chart.announceContent();
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("7a Mathe.txt. Note 1: 3, Note 2: 5, Note 3: 0, Note 4: 12, "
                                "Note 5: 1, Note 6: 0. 2 Noten außerhalb von 1 bis 6."));
        chart.setOutsideCount(1);
        chart.setTitle(QString());
        chart.announceContent();
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("Note 1: 3, Note 2: 5, Note 3: 0, Note 4: 12, Note 5: 1, "
                                "Note 6: 0. 1 Note außerhalb von 1 bis 6."));
    }

    // One event for each completed content, none for the single writes before it. Qt passes
    // events on only while an assistive tool listens: the offscreen platform has no bridge to
    // one, so this runs on an X display with the AT-SPI bus (window.accessibility_events).
    void announcesEachCompletedChange() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QSKIP("no accessibility bridge on this platform");
        }
        // The bridge connects to the accessibility bus after the start.
        QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
        noten::DistributionChart chart;
        receivedEvents.clear();
        watchedObject = &chart;
        QAccessible::installUpdateHandler(recordEvent);
        for (int column = 1; column <= 6; ++column) {
            chart.setChartPoint(column, "1");
        }
        chart.setTitle(QStringLiteral("Eingabe"));
        const bool silentWhileWritten = receivedEvents.isEmpty();
        chart.announceContent();
        chart.announceContent();  // the same content again, as a second "Clear" gives
        QAccessible::installUpdateHandler(nullptr);
        watchedObject = nullptr;
        QVERIFY(silentWhileWritten);
        QCOMPARE(receivedEvents, QList<QAccessible::Event>(2, QAccessible::DescriptionChanged));
    }
};

QTEST_MAIN(DistributionChartTest)
#include "distribution_chart_test.moc"

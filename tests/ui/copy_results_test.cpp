// SPDX-License-Identifier: GPL-3.0-or-later
// Copying the results out of the main window: Ctrl+C and the chart's context menu, on the
// real widgets and the application's clipboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "chart/chart_renderer.h"
#include "chart/distribution_chart.h"
#include "support/chart_menu.h"
#include "support/german_test_main.h"
#include "support/modal_answerer.h"
#include "support/modal_script.h"
#include "support/shown_window_test.h"
#include "ui/result_table.h"

namespace {

using noten::test::chooseAction;
using noten::test::ModalScript;
using noten::test::OfferedActions;
using noten::test::useChartMenu;

const QString kResultsOf25_1_4 = QStringLiteral(
    "Quelle\tEingabe\n"
    "Mittelwert\t2,5\n"
    "Abweichung\t1,2\n"
    "Anzahl\t3\n"
    "\n"
    "Note\t1\t2\t3\t4\t5\t6\n"
    "Anzahl\t1\t0\t1\t1\t0\t0\n");

// Typed grades: no grade file evaluated yet.
const QStringList kOfferedWithResults{"Öffnen…",
                                      "Zuletzt ausgewertet (aus)",
                                      "Noten speichern…",
                                      "Diagramm kopieren",
                                      "Ergebnis kopieren",
                                      "Drucken…",
                                      "Als PDF speichern…",
                                      "Punkte auswerten…"};

}  // namespace

// A fresh program for every test function (see ShownWindowTest), with something of the
// test's own on the clipboard.
class CopyResultsTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    noten::DistributionChart* chart() {
        return form().findChild<noten::DistributionChart*>(QStringLiteral("VCF"));
    }

    void pressCopy() {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr && focused->window() == &form());
        QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
    }

    // Something of the test's own on the clipboard, to see that it stays.
    static void fillClipboard() { QApplication::clipboard()->setText(QStringLiteral("vorher")); }

    static void verifyClipboardUntouched() {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        QCOMPARE(data->text(), QStringLiteral("vorher"));
        QVERIFY(!data->hasImage());
    }

    // The clipboard's image is the chart as it is drawn, at its size, without the hint of the
    // empty chart; the platform offers it in its own formats (tests/ui/windows reads the
    // Windows bitmap back). `title` is the title line it shows, none when empty.
    void verifyChartPicture(const QMimeData& data,
                            const QString& title = QStringLiteral("Eingabe")) {
        QVERIFY(data.hasImage());
        const QImage picture = qvariant_cast<QImage>(data.imageData());
        QVERIFY(!picture.isNull());
        const QString hint = chart()->plotHint();
        if (!hint.isEmpty()) {
            QVERIFY(picture.convertToFormat(QImage::Format_RGB32) !=
                    chart()->grab().toImage().convertToFormat(QImage::Format_RGB32));
        }
        chart()->setPlotHint(QString());
        const QImage drawn = chart()->grab().toImage();
        chart()->setPlotHint(hint);
        QCOMPARE(picture.size(), chart()->size() * chart()->devicePixelRatio());
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
                 drawn.convertToFormat(QImage::Format_RGB32));
        // With the title line naming what was evaluated.
        QCOMPARE(chart()->title(), title);
        const noten::ChartLayout layout = noten::chartLayout(
            QRectF(chart()->rect()), chart()->font(), &picture, chart()->content());
        const QRect titleArea = layout.titleBox.toAlignedRect();
        QCOMPARE(titleArea.isEmpty(), title.isEmpty());
        int dark = 0;
        for (int y = titleArea.top(); y <= titleArea.bottom(); ++y) {
            for (int x = titleArea.left(); x <= titleArea.right(); ++x) {
                dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
            }
        }
        QVERIFY2(title.isEmpty() || dark > 20, qPrintable(QString::number(dark)));
    }

private slots:
    void init() {
        ShownWindowTest::init();
        fillClipboard();
    }

    void cleanup() {
        ShownWindowTest::cleanup();
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // The table takes every text as it is given but the source, which it shows visibly; the
    // layout is its own.
    void tableLayout() {
        QCOMPARE(noten::resultTable("Eingabe", "2,5", "1,2", "3", {"1", "0", "1", "1", "0", "0"}),
                 kResultsOf25_1_4);
        QCOMPARE(noten::resultTable("kaputt.txt", "-129496729,6", "0", "-3",
                                    {"0", "0", "0", "0", "0", "0"}),
                 QStringLiteral("Quelle\tkaputt.txt\nMittelwert\t-129496729,6\nAbweichung\t0\n"
                                "Anzahl\t-3\n\n"
                                "Note\t1\t2\t3\t4\t5\t6\nAnzahl\t0\t0\t0\t0\t0\t0\n"));
        QCOMPARE(noten::resultTable("klasse7b.txt", "3.5", "1.7", "1000",
                                    {"1000", "0", "0", "0", "0", "12"}),
                 QStringLiteral("Quelle\tklasse7b.txt\nMittelwert\t3.5\nAbweichung\t1.7\n"
                                "Anzahl\t1000\n\n"
                                "Note\t1\t2\t3\t4\t5\t6\nAnzahl\t1000\t0\t0\t0\t0\t12\n"));
        // A tab or a line break in the source would shift every cell after it.
        QCOMPARE(
            noten::resultTable("a\tb\r\nc.txt", "2,5", "1,2", "3", {"1", "0", "1", "1", "0", "0"}),
            QString(kResultsOf25_1_4)
                .replace(QStringLiteral("Eingabe"),
                         QStringLiteral("a<U+0009>b<U+000D><U+000A>c.txt")));
    }

    // A name with a line break, pasted into "Datei auswerten", shows it in the chart's title
    // line, and the copied table keeps its lines and cells.
    void nameWithALineBreakStaysVisible() {
#ifdef _WIN32
        QSKIP("Windows names hold no line breaks or tabs");
#endif
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString typed = folder.filePath(QStringLiteral("7b\nMathe\tneu"));
        QFile file(typed + QStringLiteral(".txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray grades("3\n2.5 1 4\n");
        QVERIFY(file.write(grades) == grades.size());
        file.close();
        noten::test::pasteIntoNextDialog(typed);
        click("Button3");
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
        const QString shown = QStringLiteral("7b<U+000A>Mathe<U+0009>neu.txt");
        QCOMPARE(chart()->title(), shown);
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        pressCopy();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        QCOMPARE(data->text(), QString(kResultsOf25_1_4).replace(QStringLiteral("Eingabe"), shown));
        verifyChartPicture(*data, shown);
    }

    // Whichever button has the focus, Ctrl+C belongs to the whole window.
    void ctrlCCopiesTableAndChart_data() {
        QTest::addColumn<int>("tabs");
        QTest::newRow("Noten eingeben focused") << 0;
        QTest::newRow("Clear focused") << 3;
    }
    void ctrlCCopiesTableAndChart() {
        QFETCH(int, tabs);
        evaluateTyped({"2,5", "1", "4"});
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
        for (int tab = 0; tab < tabs; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        pressCopy();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        QCOMPARE(data->text(), kResultsOf25_1_4);
        verifyChartPicture(*data);
        // Copying changed nothing that the window shows.
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
    }

    // The copy follows what is shown: a later evaluation replaces the earlier one.
    void copyFollowsTheLatestResults() {
        evaluateTyped({"2,5", "1", "4"});
        evaluateTyped({"1", "2", "3", "4", "5", "6"});
        pressCopy();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Quelle\tEingabe\nMittelwert\t3,5\nAbweichung\t1,7\nAnzahl\t6\n\n"
                                "Note\t1\t2\t3\t4\t5\t6\nAnzahl\t1\t1\t1\t1\t1\t1\n"));
    }

    // The copy is the evaluation kept as numbers, not texts read back from the fields and the
    // chart: whatever else writes there does not reach it.
    void copyTakesTheEvaluationNotTheTextsShown() {
        evaluateTyped({"2,5", "1", "4"});
        form().findChild<QLabel*>(QStringLiteral("Label4"))->setText(QStringLiteral("9,9"));
        form().findChild<QLabel*>(QStringLiteral("Label6"))->setText(QStringLiteral("77"));
        chart()->setChartPoint(1, "5");
        chart()->setTitle(QStringLiteral("anders.txt"));
        pressCopy();
        QCOMPARE(QApplication::clipboard()->text(), kResultsOf25_1_4);
    }

    // Right after start and after "Clear": nothing to copy, the clipboard keeps its content
    // and no error shows.
    void blankFieldsCopyNothing() {
        pressCopy();
        verifyClipboardUntouched();

        evaluateTyped({"2"});
        click("Button4");
        verifyResults("", "", "", "0 0 0 0 0 0");
        pressCopy();
        verifyClipboardUntouched();
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void menuCopiesTheChartAlone() {
        evaluateTyped({"2,5", "1", "4"});
        OfferedActions offered;
        useChartMenu(form(), chooseAction("Diagramm kopieren"), offered);
        QCOMPARE(offered, kOfferedWithResults);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        QVERIFY(!data->hasText());
        verifyChartPicture(*data);
    }

    void menuCopiesTheResultsAsCtrlCDoes() {
        evaluateTyped({"2,5", "1", "4"});
        OfferedActions offered;
        useChartMenu(form(), chooseAction("Ergebnis kopieren"), offered);
        QCOMPARE(offered, kOfferedWithResults);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        QCOMPARE(data->text(), kResultsOf25_1_4);
        verifyChartPicture(*data);
    }

    // With blank fields "Ergebnis kopieren" is offered disabled and does nothing; the chart
    // (six zeros) can still be copied.
    void menuWithBlankFields() {
        OfferedActions offered;
        useChartMenu(form(), chooseAction("Ergebnis kopieren"), offered);
        QCOMPARE(offered,
                 QStringList({"Öffnen…", "Zuletzt ausgewertet (aus)", "Noten speichern… (aus)",
                              "Diagramm kopieren", "Ergebnis kopieren (aus)", "Drucken… (aus)",
                              "Als PDF speichern… (aus)", "Punkte auswerten…"}));
        verifyClipboardUntouched();

        useChartMenu(form(), chooseAction("Diagramm kopieren"), offered);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        QVERIFY(!data->hasText());
        verifyChartPicture(*data, QString());
    }

    // Closing the menu without a choice copies nothing.
    void menuClosedWithoutChoice() {
        evaluateTyped({"2,5", "1", "4"});
        OfferedActions offered;
        useChartMenu(
            form(), [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); }, offered);
        QCOMPARE(offered, kOfferedWithResults);
        verifyClipboardUntouched();
    }
};

NOTEN_GERMAN_TEST_MAIN(CopyResultsTest)

#include "copy_results_test.moc"

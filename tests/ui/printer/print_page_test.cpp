// SPDX-License-Identifier: GPL-3.0-or-later
// The Notenspiegel on paper and as a PDF: Ctrl+P and "Drucken…" open the print dialog, "Als
// PDF speichern…" writes one A4 page, read back with poppler's tools (pdftotext, pdfinfo,
// pdffonts, pdfimages). Runs with the test printer "Testdrucker" set up.
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "app/application_names.h"
#include "chart/distribution_chart.h"
#include "support/chart_menu.h"
#include "support/file_chooser.h"
#include "support/german_test_main.h"
#include "support/modal_answerer.h"
#include "support/modal_script.h"
#include "support/points_dialog_driver.h"
#include "support/print_dialog.h"
#include "support/shown_window_test.h"

namespace {

using noten::test::chooseAction;
using noten::test::ModalScript;
using noten::test::OfferedActions;
using noten::test::useChartMenu;
using noten::test::whenModal;

// 14 grades: three 5s (4.5 among them) and a 6, and 0.2 and 7 outside 1 to 6.
const QByteArray kKlasse7b = "14\n1 2 2 3 3 3 4 4 5 5 4.5 6 0.2 7\n";

// The output of a poppler tool on `pdf`, or a failure naming what went wrong.
struct ToolRun {
    bool ran = false;
    QString output;
};

ToolRun runTool(const QString& program, QStringList arguments) {
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    run.ran = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
              process.exitCode() == 0;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

// Clicks the file dialog's "Speichern".
void acceptFileDialog(QFileDialog* dialog) {
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
}

// The lines of `text` with their runs of blanks made single, so that a table reads as words.
QStringList simplifiedLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        if (const QString simple = line.simplified(); !simple.isEmpty()) {
            lines << simple;
        }
    }
    return lines;
}

}  // namespace

class PrintPageTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    QString fieldText(const char* name) {
        return form().findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    // Writes <folder>/<name>.txt and evaluates it with "Datei auswerten".
    void evaluateFile(const QString& name, const QByteArray& content) {
        QFile file(folder_.filePath(name + QStringLiteral(".txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        ModalScript script;
        script.type(folder_.filePath(name));
        click("Button3");
        QVERIFY2(script.unexpected().isEmpty(), qPrintable(script.unexpected().join("; ")));
        QCOMPARE(script.stepsLeft(), std::size_t{0});
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
    }

    // The file "Als PDF speichern…" proposes; the dialog is cancelled.
    QString proposedPdf() {
        QString proposed;
        saveThroughMenu([&](QFileDialog* dialog) {
            proposed = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        return proposed;
    }

    // Chooses "Als PDF speichern…" in the chart's menu; `answer` answers the file dialog.
    void saveThroughMenu(const std::function<void(QFileDialog*)>& answer) {
        bool answered = false;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            answered = true;
            answer(dialog);
        });
        OfferedActions offered;
        useChartMenu(form(), chooseAction(QStringLiteral("Als PDF speichern…")), offered);
        QVERIFY(answered);
    }

    // The PDF holds one A4 page with the heading, the source, the date, the fields as the
    // window shows them, the table of the six counts and the two lines the CLI prints; its
    // text is text (fonts embedded) and the chart is drawn, not pasted in as a picture.
    void verifyPage(const QString& pdf) {
        const ToolRun info = runTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.ran, qPrintable(pdf));
        const QStringList infoLines = simplifiedLines(info.output);
        QVERIFY2(infoLines.contains(QStringLiteral("Pages: 1")), qPrintable(info.output));
        // 595 x 842 points: poppler names the size itself.
        QVERIFY2(infoLines.contains(QStringLiteral("Page size: 595 x 842 pts (A4)")),
                 qPrintable(info.output));

        const ToolRun text = runTool(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        QVERIFY(text.ran);
        const QStringList lines = simplifiedLines(text.output);
        const QString date = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
        const QStringList expected{
            QStringLiteral("Notenspiegel"),
            QStringLiteral("Quelle: klasse7b.txt"),
            QStringLiteral("Datum: ") + date,
            QStringLiteral("Anzahl 14"),
            QStringLiteral("Mittelwert ") + fieldText("Label4"),
            QStringLiteral("Abweichung ") + fieldText("Label5"),
            QStringLiteral("Note 1 2 3 4 5 6"),
            QStringLiteral("Anzahl 1 2 3 2 3 1"),
            QStringLiteral("Anteil der Noten 5 und 6: 28,6 % (4 von 14)"),
            QStringLiteral("Außerhalb von 1 bis 6: 2 Noten"),
        };
        for (const QString& line : expected) {
            QVERIFY2(lines.contains(line), qPrintable(line + " missing in:\n" + text.output));
        }
        QCOMPARE(fieldText("Label6"), QStringLiteral("14"));

        const ToolRun fonts = runTool(QStringLiteral("pdffonts"), {pdf});
        QVERIFY(fonts.ran);
        QVERIFY2(simplifiedLines(fonts.output).size() > 2, qPrintable(fonts.output));
        const ToolRun images = runTool(QStringLiteral("pdfimages"), {"-list", pdf});
        QVERIFY(images.ran);
        // Only the two header lines: no picture at all.
        QCOMPARE(simplifiedLines(images.output).size(), 2);
    }

    QTemporaryDir folder_;

private slots:
    void initTestCase() {
        setUpProgram();
        noten::nameApplication();
    }

    void init() {
        ShownWindowTest::init();
        QVERIFY(folder_.isValid());
    }

    // The dialog proposes the source's name with ".pdf" in the grade file's folder; the PDF
    // arrives there, and nothing else does.
    void savesTheNotenspiegelAsOneA4Page() {
        evaluateFile(QStringLiteral("klasse7b"), kKlasse7b);
        const QString pdf = folder_.filePath(QStringLiteral("klasse7b.pdf"));
        QString proposed;
        saveThroughMenu([&](QFileDialog* dialog) {
            proposed = dialog->selectedFiles().value(0);
            acceptFileDialog(dialog);
        });
        QCOMPARE(proposed, pdf);
        verifyPage(pdf);
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"klasse7b.pdf", "klasse7b.txt"}));
    }

    // An existing file is replaced only after the file dialog's own question is answered with
    // "Ja"; "Nein" leaves it as it was.
    void overwritesOnlyAfterConfirmation() {
        evaluateFile(QStringLiteral("klasse7b"), kKlasse7b);
        const QString pdf = folder_.filePath(QStringLiteral("klasse7b.pdf"));
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt");
        old.close();

        for (const QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Yes}) {
            QString question;
            saveThroughMenu([&](QFileDialog* dialog) {
                whenModal<QMessageBox>([&](QMessageBox* box) {
                    question = box->text();
                    if (QAbstractButton* button = box->button(reply)) {
                        button->click();
                    }
                });
                acceptFileDialog(dialog);
                if (dialog->isVisible()) {
                    dialog->reject();
                }
            });
            QVERIFY2(question.contains(QStringLiteral("klasse7b.pdf")), qPrintable(question));
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            if (reply == QMessageBox::No) {
                QCOMPARE(content, QByteArray("alt"));
            } else {
                QVERIFY(content.startsWith("%PDF"));
            }
        }
        verifyPage(pdf);
    }

    // Ctrl+P and "Drucken…" open the print dialog on an A4 page; printing into a file gives
    // the same page as the PDF, and printing on the printer says nothing.
    void printsThroughThePrintDialog() {
        evaluateFile(QStringLiteral("klasse7b"), kKlasse7b);
        const QString printed = folder_.filePath(QStringLiteral("gedruckt.pdf"));
        bool opened = false;
        whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            opened = true;
            QCOMPARE(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
            noten::test::printIntoFile(*dialog, printed);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(opened);
        QTRY_VERIFY(QFile::exists(printed));
        verifyPage(printed);

        // Every window that opens is recorded: the print dialog, and no box after it.
        QStringList windows;
        noten::test::ModalAnswerer answerer([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                windows << QStringLiteral("Druckdialog ") + dialog->printer()->printerName();
                dialog->accept();
            } else {
                windows << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        OfferedActions offered;
        useChartMenu(form(), chooseAction(QStringLiteral("Drucken…")), offered);
        QTest::qWait(50);
        QCOMPARE(windows, QStringList({QStringLiteral("Druckdialog Testdrucker")}));
    }

    // A printer whose job cannot be started (here: no folder for its spool file) gives the
    // error box naming the printer, not silence.
    void aFailingPrinterSaysSo() {
        evaluateFile(QStringLiteral("klasse7b"), kKlasse7b);
        // The print system's spool file goes to TMPDIR, read when the job starts.
        const QByteArray tmpdir = qgetenv("TMPDIR");
        const bool hadTmpdir = qEnvironmentVariableIsSet("TMPDIR");
        const auto restore = qScopeGuard([&] {
            if (hadTmpdir) {
                qputenv("TMPDIR", tmpdir);
            } else {
                qunsetenv("TMPDIR");
            }
        });
        qputenv("TMPDIR", QFile::encodeName(folder_.filePath(QStringLiteral("fehlt"))));
        QStringList opened;
        noten::test::ModalAnswerer answerer([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                opened << QStringLiteral("Druckdialog ") + dialog->printer()->printerName();
                dialog->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                opened << box->text();
                box->button(QMessageBox::Ok)->click();
            } else {
                opened << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE(opened, QStringList({QStringLiteral("Druckdialog Testdrucker"),
                                          QStringLiteral("Der Notenspiegel lässt sich nicht auf "
                                                         "„Testdrucker“ drucken: die Seite lässt "
                                                         "sich nicht beginnen.")}));
    }

    // Typed grades have no folder of their own: their PDF is proposed in the user's documents
    // (named by the desktop's user-dirs.dirs here), a grade file's in its folder, whichever
    // came first.
    void proposesTheSourcesFolder() {
        QTemporaryDir config;
        const QString documents = folder_.filePath(QStringLiteral("Eigene Dokumente"));
        QVERIFY(QDir().mkpath(documents));
        QFile userDirs(config.filePath(QStringLiteral("user-dirs.dirs")));
        QVERIFY(userDirs.open(QIODevice::WriteOnly));
        userDirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
        userDirs.close();
        const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const auto restoreConfig = qScopeGuard([&] {
            configBefore.isEmpty() ? qunsetenv("XDG_CONFIG_HOME")
                                   : qputenv("XDG_CONFIG_HOME", configBefore);
        });
        const QString typedPdf = QDir(documents).filePath(QStringLiteral("Eingabe.pdf"));

        evaluateTyped({QStringLiteral("2,5"), QStringLiteral("1")});
        QCOMPARE(proposedPdf(), typedPdf);
        evaluateFile(QStringLiteral("klasse7b"), kKlasse7b);
        QCOMPARE(proposedPdf(), folder_.filePath(QStringLiteral("klasse7b.pdf")));
        evaluateTyped({QStringLiteral("3")});
        QCOMPARE(proposedPdf(), typedPdf);
        // The file's own name, not the title's visible spelling of its line break (a name
        // pasted into the field, as no key types a line break).
        const QString broken = folder_.filePath(QStringLiteral("7b\nMathe"));
        QFile file(broken + QStringLiteral(".txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(kKlasse7b), kKlasse7b.size());
        file.close();
        noten::test::pasteIntoNextDialog(broken);
        click("Button3");
        auto* chart = form().findChild<noten::DistributionChart*>(QStringLiteral("VCF"));
        QVERIFY(chart != nullptr);
        QCOMPARE(chart->title(), QStringLiteral("7b<U+000A>Mathe.txt"));
        QCOMPARE(proposedPdf(), broken + QStringLiteral(".pdf"));
    }

    // After points the page shows the key and its table; the scores with their grades follow on
    // a page of their own only when the dialog's box asked for them.
    void printsTheKeyAfterPoints() {
        for (const bool withScores : {false, true}) {
            noten::test::usePointsDialog(form(), [&](QDialog& dialog) {
                noten::test::typeIntoFocus(QStringLiteral("60\n"));
                QMetaObject::invokeMethod(dialog.findChild<QAbstractButton*>("clearScores"),
                                          "click");
                noten::test::typeIntoFocus(QStringLiteral("55,5\n40\n12\n"));
                dialog.findChild<QCheckBox*>(QStringLiteral("printScores"))->setChecked(withScores);
                QMetaObject::invokeMethod(dialog.findChild<QAbstractButton*>("okButton"), "click");
            });
            const QString pdf = folder_.filePath(withScores ? QStringLiteral("mit.pdf")
                                                            : QStringLiteral("ohne.pdf"));
            saveThroughMenu([&](QFileDialog* dialog) {
                noten::test::chooseFile(*dialog, pdf);
                acceptFileDialog(dialog);
            });
            const ToolRun info = runTool(QStringLiteral("pdfinfo"), {pdf});
            QVERIFY2(info.ran, qPrintable(pdf));
            QVERIFY2(
                simplifiedLines(info.output)
                    .contains(withScores ? QStringLiteral("Pages: 2") : QStringLiteral("Pages: 1")),
                qPrintable(info.output));
            const ToolRun text = runTool(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
            QVERIFY(text.ran);
            const QStringList lines = simplifiedLines(text.output);
            // IHK at 60: 92 % is 55.2 points, reached from 55.5 on; 81, 67, 50 and 30 %.
            QStringList expected{
                QStringLiteral("Quelle: Punkte (Eingabe) – IHK, max. 60"),
                QStringLiteral("Anzahl 3"),
                QStringLiteral("Anzahl 1 0 0 1 0 1"),
                QStringLiteral("Notenschlüssel: IHK, max. 60"),
                QStringLiteral("Note 1 2 3 4 5 6"),
                QStringLiteral("ab Punkten 55,5 49 40,5 30 18 0"),
            };
            if (withScores) {
                expected << QStringLiteral("Punkte und Noten: Punkte (Eingabe) – IHK, max. 60")
                         << QStringLiteral("1 55,5 1") << QStringLiteral("2 40 4")
                         << QStringLiteral("3 12 6");
            }
            for (const QString& line : expected) {
                QVERIFY2(lines.contains(line), qPrintable(line + " missing in:\n" + text.output));
            }
            const QString simplified = lines.join(u'\n');
            QCOMPARE(simplified.contains(QStringLiteral("Punkte und Noten")), withScores);
            QCOMPARE(simplified.contains(QStringLiteral("Nr. Punkte Note")), withScores);
        }
    }

    // The PDF of points read from a point file is proposed next to it, under its name.
    void proposesThePointFilesFolder() {
        const QString points = folder_.filePath(QStringLiteral("klasse7b.txt"));
        QFile file(points);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write("3\n55.5 40 12\n"), 13);
        file.close();
        noten::test::usePointsDialog(form(), [&](QDialog& dialog) {
            noten::test::typeIntoFocus(QStringLiteral("60\n"));
            noten::test::openPointFile(dialog, points);
            QMetaObject::invokeMethod(dialog.findChild<QAbstractButton*>("okButton"), "click");
        });
        QCOMPARE(proposedPdf(), folder_.filePath(QStringLiteral("klasse7b.pdf")));
    }

    // With blank fields neither Ctrl+P nor the menu opens anything.
    void blankFieldsPrintNothing() {
        bool opened = false;
        noten::test::ModalAnswerer answerer([&](QWidget* modal) {
            opened = true;
            modal->close();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        OfferedActions offered;
        useChartMenu(form(), chooseAction(QStringLiteral("Als PDF speichern…")), offered);
        QVERIFY(offered.contains(QStringLiteral("Drucken… (aus)")));
        QVERIFY(offered.contains(QStringLiteral("Als PDF speichern… (aus)")));
        QTest::qWait(50);
        QVERIFY(!opened);
    }
};

NOTEN_GERMAN_TEST_MAIN(PrintPageTest)

#include "print_page_test.moc"

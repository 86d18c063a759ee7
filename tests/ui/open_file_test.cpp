// SPDX-License-Identifier: GPL-3.0-or-later
// "Öffnen…", the recent grade files and the window's context menu on the real widgets: the
// file chooser (the toolkit's own, offscreen) is answered as a user answers it; the settings
// start empty for every test function.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "chart/distribution_chart.h"
#include "support/chart_menu.h"
#include "support/german_test_main.h"
#include "support/held_open.h"
#include "support/modal_answerer.h"
#include "support/modal_script.h"
#include "support/shown_window_test.h"
#include "support/window_readout.h"
#include "ui/application_title.h"

namespace {

using noten::test::confirmNextBox;
using noten::test::OfferedActions;
using noten::test::SeenBox;
using noten::test::whenModal;

const QString kHint = QStringLiteral(
    "Noten eingeben, Datei auswerten oder eine Notendatei hierher ziehen · Rechtsklick: mehr");

// What the file chooser showed as it opened.
struct SeenChooser {
    bool shown = false;
    QString title;
    QString folder;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
};

// Answers the next file chooser: records it, then types `path` into its name field and takes
// it with Enter, or leaves it with Esc when `path` is empty.
void answerChooser(SeenChooser& seen, const QString& path) {
    whenModal<QFileDialog>([&seen, path](QFileDialog* dialog) {
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.folder = dialog->directory().absolutePath();
        seen.filters = dialog->nameFilters();
        seen.mode = dialog->fileMode();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) {
            dialog->reject();  // refused: never leave the test in the chooser
        }
    });
}

// The documents folder, or home where there is none: where the chooser starts the first time.
QString firstFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

class OpenFileTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    QString gradeFile(const QString& name, const QByteArray& content) {
        const QString path = folder_.filePath(name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            qFatal("cannot make the folder of %s", qPrintable(path));
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            qFatal("cannot write the test file %s", qPrintable(path));
        }
        return path;
    }

    noten::DistributionChart* chart() {
        return form().findChild<noten::DistributionChart*>(QStringLiteral("VCF"));
    }

    // As a window manager does once a dialog is gone.
    void activateAgain() {
        form().activateWindow();
        if (!QTest::qWaitForWindowActive(&form())) {
            qWarning("the window did not become active again");
        }
    }

    void pressCtrlO() {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &form(), Qt::Key_O, Qt::ControlModifier);
    }

    // Ctrl+O, answered with `path` (or left with Esc).
    SeenChooser pressOpen(const QString& path) {
        SeenChooser seen;
        answerChooser(seen, path);
        pressCtrlO();
        if (!QTest::qWaitFor([&] { return seen.shown; }, 5000)) {
            qWarning("the file chooser did not open");
        }
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000)) {
            qWarning("a modal window stayed open");
        }
        activateAgain();
        return seen;
    }

    // The entries of "Zuletzt ausgewertet" as the window's menu offers them now.
    QStringList recentEntries() {
        QStringList entries;
        OfferedActions offered;
        noten::test::useWindowMenu(
            form(), QPoint(200, 231),
            [&entries](QMenu* menu) {
                for (QAction* action : menu->actions()) {
                    if (action->menu() != nullptr) {
                        for (QAction* entry : action->menu()->actions()) {
                            entries.append(entry->text());
                        }
                    }
                }
            },
            offered);
        return entries;
    }

    // Chooses entry `index` of "Zuletzt ausgewertet" with the keyboard, as a user without a
    // mouse does: down to the submenu, right into it, down to the entry, Enter.
    void chooseRecent(int index) {
        OfferedActions offered;
        noten::test::useWindowMenu(
            form(), QPoint(200, 231),
            [index](QMenu* menu) {
                for (int step = 0; step < 3 && (menu->activeAction() == nullptr ||
                                                menu->activeAction()->menu() == nullptr);
                     ++step) {
                    QTest::keyClick(menu, Qt::Key_Down);
                }
                QMenu* submenu = menu->activeAction()->menu();
                QVERIFY(submenu != nullptr);
                QTest::keyClick(menu, Qt::Key_Right);
                QVERIFY(QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 2000));
                for (int step = 0; step < index; ++step) {
                    QTest::keyClick(submenu, Qt::Key_Down);
                }
                QTest::keyClick(submenu, Qt::Key_Return);
            },
            offered);
    }

    bool chartShowsItsHint() {
        return chart()->plotHint() == kHint &&
               chart()->grab().toImage().convertToFormat(QImage::Format_RGB32) !=
                   chart()->toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // The toolkit's own chooser, which a test can answer, wherever a native one exists.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        setUpProgram();
    }

    void cleanup() {
        QTest::qWait(20);  // nothing left to run after the test
        ShownWindowTest::cleanup();
    }

    // The chosen file is evaluated at its path as it is, as a drop evaluates it: no ".txt"
    // appended, its name as the chart's title; umlauts and blanks in folder and name. The
    // chooser starts in the documents the first time, then where the last file was chosen.
    void openEvaluatesTheChosenFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("umlauts and blanks") << QStringLiteral("Klassen/Übung 7b/Mathe ä.txt");
        QTest::newRow("another extension") << QStringLiteral("noten.dat");
    }
    void openEvaluatesTheChosenFile() {
        QFETCH(QString, name);
        const QString path = gradeFile(name, "3\n2.5 1 4\n");
        gradeFile(name + QStringLiteral(".txt"), "1\n6\n");  // where an appended ".txt" leads
        const SeenChooser first = pressOpen(path);
        QVERIFY(first.shown);
        QCOMPARE(first.title, QStringLiteral("Notendatei öffnen"));
        QCOMPARE(first.folder, firstFolder());
        QCOMPARE(first.filters, QStringList({"Notendateien (*.txt)", "Alle Dateien (*)"}));
        QCOMPARE(first.mode, QFileDialog::ExistingFile);
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
        QCOMPARE(chart()->title(), QFileInfo(path).fileName());
        QVERIFY(!noten::test::heldOpen(path));

        const SeenChooser second = pressOpen(QString());
        QCOMPARE(second.folder, QFileInfo(path).absolutePath());
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");  // left with Esc: nothing changes
    }

    // A name that is not there is refused by the chooser itself, which says so and goes on
    // asking; nothing is evaluated, no error of the program's own shows, and the window goes on.
    void missingFileIsNotEvaluated() {
        evaluateTyped({"2"});
        SeenChooser seen;
        SeenBox refusal;
        bool stillAsking = false;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            seen.shown = true;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            name->setText(folder_.filePath(QStringLiteral("fehlt.txt")));
            confirmNextBox(refusal);
            QTest::keyClick(name, Qt::Key_Return);
            stillAsking = dialog->isVisible();
            dialog->reject();
        });
        pressCtrlO();
        QTRY_VERIFY(seen.shown);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(refusal.shown);
        QVERIFY2(refusal.text.contains(QStringLiteral("fehlt.txt")), qPrintable(refusal.text));
        QVERIFY(stillAsking);
        activateAgain();
        verifyResults("2", "0", "1", "0 1 0 0 0 0");
        QCOMPARE(recentEntries(), QStringList());
    }

    // A damaged file gets the drop's error box; the results shown stay, the file is closed,
    // and it does not join the recent files.
    void damagedFileShowsTheCause() {
        evaluateTyped({"2"});
        const QString path = gradeFile(QStringLiteral("kaputt.txt"), "4\n2 3\n");
        SeenBox box;
        confirmNextBox(box);
        QVERIFY(pressOpen(path).shown);
        QTRY_VERIFY(box.shown);
        QCOMPARE(box.title, noten::applicationTitle());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, QStringLiteral("'%1' enthält nur 2 von 4 Noten.").arg(path));
        verifyResults("2", "0", "1", "0 1 0 0 0 0");
        QVERIFY(!noten::test::heldOpen(path));
        QCOMPARE(recentEntries(), QStringList());
    }

    // Files evaluated in any way head "Zuletzt ausgewertet", newest first and each once; one
    // chosen there is evaluated again and moves up; one that is gone shows why and leaves it.
    void recentFiles() {
        const QString typed = gradeFile(QStringLiteral("getippt.txt"), "2\n1 1\n");
        const QString opened = gradeFile(QStringLiteral("Ä & B/geöffnet.txt"), "2\n5 6\n");
        {
            noten::test::ModalScript script;
            script.type(folder_.filePath(QStringLiteral("getippt")));
            click("Button3");
            QCOMPARE(script.stepsLeft(), std::size_t{0});
        }
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        QVERIFY(pressOpen(opened).shown);
        verifyResults("5,5", "0,5", "2", "0 0 0 0 1 1");
        // An "&" is shown as itself, not taken for a menu key.
        const QString openedShown = QDir::toNativeSeparators(opened).replace(u'&', "&&");
        const QString typedShown = QDir::toNativeSeparators(typed);
        QCOMPARE(recentEntries(), QStringList({openedShown, typedShown}));

        chooseRecent(1);
        QTRY_COMPARE(noten::test::fieldText(form(), "Label4"), QStringLiteral("1"));
        verifyResults("1", "0", "2", "2 0 0 0 0 0");
        QCOMPARE(chart()->title(), QStringLiteral("getippt.txt"));
        QCOMPARE(recentEntries(), QStringList({typedShown, openedShown}));

        QVERIFY(QFile::remove(opened));
        SeenBox box;
        confirmNextBox(box);
        chooseRecent(1);
        QTRY_VERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("'%1' gibt es nicht.").arg(opened));
        verifyResults("1", "0", "2", "2 0 0 0 0 0");
        QCOMPARE(recentEntries(), QStringList({typedShown}));
    }

    // A right click anywhere in the window opens its menu: on the background, a caption, a
    // result field, a button, the chart.
    void menuAnywhere_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("background") << QString();
        QTest::newRow("caption") << QStringLiteral("Label1");
        QTest::newRow("result field") << QStringLiteral("Label4");
        QTest::newRow("button") << QStringLiteral("Button1");
        QTest::newRow("chart") << QStringLiteral("VCF");
    }
    void menuAnywhere() {
        QFETCH(QString, target);
        QPoint at(200, 231);  // between the chart and the buttons
        if (!target.isEmpty()) {
            auto* widget = form().findChild<QWidget*>(target);
            QVERIFY(widget != nullptr);
            at = widget->geometry().center();
            QCOMPARE(form().childAt(at), widget);
        } else {
            QCOMPARE(form().childAt(at), nullptr);
        }
        OfferedActions offered;
        QStringList shortcuts;
        noten::test::useWindowMenu(
            form(), at,
            [&shortcuts](QMenu* menu) {
                for (const QAction* action : menu->actions()) {
                    if (!action->isSeparator()) {
                        shortcuts << (action->isShortcutVisibleInContextMenu()
                                          ? action->shortcut().toString()
                                          : QString());
                    }
                }
            },
            offered);
        QCOMPARE(offered,
                 QStringList({"Öffnen…", "Zuletzt ausgewertet (aus)", "Noten speichern… (aus)",
                              "Diagramm kopieren", "Ergebnis kopieren (aus)", "Drucken… (aus)",
                              "Als PDF speichern… (aus)", "Punkte auswerten…"}));
        QCOMPARE(shortcuts,
                 QStringList({"Ctrl+O", "", "Ctrl+S", "", "Ctrl+C", "Ctrl+P", "", "Ctrl+Shift+P"}));
    }

    // From the keyboard: Shift+F10 on a focused button opens the menu with its first entry
    // selected, and Enter takes it.
    void menuFromTheKeyboard() {
        QWidget* button = form().findChild<QPushButton*>(QStringLiteral("Button4"));
        button->setFocus();
        QString selected;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!selected.isEmpty() || menu == nullptr || !menu->isVisible()) {
                return;
            }
            selected = menu->activeAction() ? menu->activeAction()->text() : QStringLiteral("-");
            QTest::keyClick(menu, Qt::Key_Return);
        });
        poll.start();
        SeenChooser seen;
        answerChooser(seen, QString());
        QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(!selected.isEmpty());
        QCOMPARE(selected, QStringLiteral("Öffnen…"));
        QTRY_VERIFY(seen.shown);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        activateAgain();
    }

    // The empty chart says how to begin, on the screen only, until something is evaluated;
    // "Clear" brings it back, and an evaluation that fails leaves it.
    void hintWhileNothingIsEvaluated() {
        QVERIFY(chartShowsItsHint());
        verifyResults("", "", "", "0 0 0 0 0 0");
        evaluateTyped({"2"});
        QCOMPARE(chart()->plotHint(), QString());
        QCOMPARE(chart()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 chart()->toImage().convertToFormat(QImage::Format_RGB32));
        click("Button4");
        QVERIFY(chartShowsItsHint());

        SeenBox box;
        confirmNextBox(box);
        QVERIFY(pressOpen(gradeFile(QStringLiteral("leer.txt"), "")).shown);
        QTRY_VERIFY(box.shown);
        QVERIFY(chartShowsItsHint());
    }
};

NOTEN_GERMAN_TEST_MAIN(OpenFileTest)

#include "open_file_test.moc"

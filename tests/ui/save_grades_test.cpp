// SPDX-License-Identifier: GPL-3.0-or-later
// "Noten speichern…" on the real window: the grades of the evaluation shown go into a grade
// file that evaluates bit for bit the same, under a proposed name, after the question before
// a file is replaced, and never when nothing is shown.
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>

#include "support/chart_menu.h"
#include "support/file_chooser.h"
#include "support/german_test_main.h"
#include "support/modal_answerer.h"
#include "support/modal_script.h"
#include "support/shown_window_test.h"
#include "support/window_readout.h"
#include "ui/grade_file_saving.h"

namespace {

using noten::test::ModalScript;

// What an evaluation left, bit for bit, and what the window shows of it.
struct Evaluated {
    std::int32_t count = 0;
    std::uint32_t mean = 0;
    std::uint32_t squaredDifferences = 0;  // the deviation follows from these and the count
    std::array<std::int32_t, 7> tally{};
    QStringList shown;

    bool operator==(const Evaluated&) const = default;
};

char* toString(const Evaluated& evaluated) {
    return QTest::toString(QStringLiteral("%1 Noten, Mittel %2, Quadratsumme %3, %4")
                               .arg(evaluated.count)
                               .arg(evaluated.mean, 8, 16)
                               .arg(evaluated.squaredDifferences, 8, 16)
                               .arg(evaluated.shown.join(u'|')));
}

QString today() {
    return QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
}

}  // namespace

// Hands the next save chooser to `answer`, also while a popup of its own (the completion of
// the name typed) stands in front of it.
void whenSaveChooser(std::function<void(QFileDialog*)> answer) {
    noten::test::answerNextModal([answer = std::move(answer)](QWidget*) {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr) {
            answer(dialog);
        }
        return dialog != nullptr;
    });
}

class SaveGradesTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    Evaluated evaluated() {
        const noten::GradeStatistics& s = statistics();
        return {s.gradeCount,
                std::bit_cast<std::uint32_t>(s.gradeMean),
                std::bit_cast<std::uint32_t>(s.gradeSum),
                s.gradeTally,
                {noten::test::fieldText(form(), "Label4"), noten::test::fieldText(form(), "Label5"),
                 noten::test::fieldText(form(), "Label6"), noten::test::barsText(form())}};
    }

    // Evaluates `path` (ending in ".txt") through "Datei auswerten".
    void evaluateFile(const QString& path) {
        ModalScript script;
        script.type(path.chopped(4));
        click("Button3");
        QVERIFY2(script.unexpected().isEmpty(), qPrintable(script.unexpected().join("; ")));
        QCOMPARE(script.stepsLeft(), std::size_t{0});
    }

    // Presses Ctrl+S, records where the save chooser proposed to save and answers it with
    // `path`; a question before replacing a file is answered with `replace`.
    void saveWithShortcut(const QString& path, QString* proposed = nullptr, bool replace = true) {
        const bool existed = QFile::exists(path);
        bool asked = false;
        whenSaveChooser([&](QFileDialog* dialog) {
            if (proposed != nullptr) {
                *proposed = dialog->selectedFiles().value(0);
            }
            noten::test::chooseFile(*dialog, path);
            if (existed) {
                noten::test::whenModal<QMessageBox>([&](QMessageBox* question) {
                    asked = true;
                    question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                });
            }
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            if (dialog->isVisible()) {
                dialog->reject();  // not replaced: the chooser stays until cancelled
            }
        });
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked, existed);
    }

    QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
    }

    QTemporaryDir folder_;

private slots:
    void initTestCase() {
        setUpProgram();
        QVERIFY(folder_.isValid());
        // The chosen folder is remembered in the settings, and QSettings stores nothing for a
        // program without an organization name.
        QCoreApplication::setOrganizationName(QStringLiteral("Notenstatistik-Test"));
    }

    void typedGradesEvaluateTheSameWhenSaved_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("grades");
        // Grades between two short decimals, needing all their digits, typed with more
        // digits than a float holds, or with an exponent.
        QTest::newRow("Komma") << "de_DE"
                               << QStringList{"2,3",
                                              "1,7",
                                              "5,55",
                                              "0,1",
                                              "2,675",
                                              "4,0000001",
                                              "1,333333333",
                                              "1e-7",
                                              "6,4999999",
                                              ",5",
                                              "0,30000001192092896"};
        QTest::newRow("Punkt") << "en_US"
                               << QStringList{"2.3",
                                              "1.7",
                                              "5.55",
                                              "0.1",
                                              "2.675",
                                              "4.0000001",
                                              "1.333333333",
                                              "1e-7",
                                              "6.4999999",
                                              ".5",
                                              "0.30000001192092896"};
    }

    void typedGradesEvaluateTheSameWhenSaved() {
        QFETCH(QString, locale);
        QFETCH(QStringList, grades);
        const QLocale german;
        QLocale::setDefault(QLocale(locale));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(&form(), &change);
        QLocale::setDefault(german);
        evaluateTyped(grades);
        QCOMPARE(noten::test::fieldText(form(), "Label6"), QString::number(grades.size()));
        const Evaluated typed = evaluated();

        const QString path = folder_.filePath(QStringLiteral("getippt.txt"));
        QFile::remove(path);
        QString proposed;
        saveWithShortcut(path, &proposed);
        QCOMPARE(QFileInfo(proposed).fileName(),
                 QStringLiteral("Noten Eingabe ") + today() + QStringLiteral(".txt"));
        QVERIFY(contentOf(path).startsWith(QByteArray::number(grades.size()) + '\n'));

        QTest::mouseClick(form().findChild<QPushButton*>(QStringLiteral("Button4")),
                          Qt::LeftButton);
        evaluateFile(path);
        QCOMPARE(evaluated(), typed);
    }

    // From the chart's menu, where the entry shows its shortcut; proposed in the grade file's
    // folder under its name, and then in the folder saved to last.
    void aGradeFileEvaluatedThenSavedEvaluatesTheSame() {
        QDir source(folder_.path());
        source.mkpath(QStringLiteral("Klassen/7b Übung"));
        QVERIFY(source.cd(QStringLiteral("Klassen/7b Übung")));
        QFile file(source.filePath(QStringLiteral("Mathe 1.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("8\r\n2.50 25e-1 +1 .5 5. 0.1000000001\r\n6.4999999999 3.4e-39\n");
        file.close();
        evaluateFile(file.fileName());
        const Evaluated fromFile = evaluated();
        QCOMPARE(fromFile.count, 8);

        const QString path = folder_.filePath(QStringLiteral("gespeichert.txt"));
        QString proposed;
        bool shortcutShown = false;
        whenSaveChooser([&](QFileDialog* dialog) {
            proposed = dialog->selectedFiles().value(0);
            noten::test::chooseFile(*dialog, path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        noten::test::OfferedActions offered;
        noten::test::useChartMenu(
            form(),
            [&](QMenu* menu) {
                for (const QAction* action : menu->actions()) {
                    if (action->text() == QStringLiteral("Noten speichern…")) {
                        shortcutShown = action->shortcut() == QKeySequence::Save &&
                                        action->isShortcutVisibleInContextMenu();
                    }
                }
                noten::test::chooseAction(QStringLiteral("Noten speichern…"))(menu);
            },
            offered);
        QVERIFY(offered.contains(QStringLiteral("Noten speichern…")));
        QVERIFY(shortcutShown);
        QCOMPARE(proposed, source.filePath(QStringLiteral("Noten Mathe 1 ") + today() +
                                           QStringLiteral(".txt")));

        evaluateFile(path);
        QCOMPARE(evaluated(), fromFile);

        // Typed grades are proposed where the grades were saved last.
        evaluateTyped({QStringLiteral("2")});
        saveWithShortcut(folder_.filePath(QStringLiteral("zwei.txt")), &proposed);
        QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(path).absolutePath());
    }

    // "Nein" to the question keeps the file as it was; "Ja" replaces it.
    void anExistingFileIsReplacedOnlyAfterTheQuestion() {
        const QString path = folder_.filePath(QStringLiteral("alt.txt"));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("3\n1\n2\n3\n");
        earlier.close();
        evaluateTyped({QStringLiteral("2,5"), QStringLiteral("1")});

        saveWithShortcut(path, nullptr, false);
        QCOMPARE(contentOf(path), QByteArray("3\n1\n2\n3\n"));
        saveWithShortcut(path, nullptr, true);
        QCOMPARE(contentOf(path), QByteArray("2\n2.5\n1\n"));
        QCOMPARE(
            QDir(folder_.path()).entryList({QStringLiteral("alt*")}, QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("alt.txt")});
    }

    // Before an evaluation and after "Clear" the entry is offered disabled, and the shortcut
    // says that there is nothing to save.
    void nothingIsSavedWhileNothingIsShown() {
        for (const bool cleared : {false, true}) {
            if (cleared) {
                evaluateTyped({QStringLiteral("2")});
                click("Button4");
            }
            noten::test::OfferedActions offered;
            noten::test::useChartMenu(
                form(), noten::test::chooseAction(QStringLiteral("Noten speichern…")), offered);
            QVERIFY(offered.contains(QStringLiteral("Noten speichern… (aus)")));

            noten::test::SeenBox box;
            noten::test::confirmNextBox(box);
            form().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form()));
            QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier);
            QTRY_VERIFY(box.shown);
            QCOMPARE(box.text, QStringLiteral("Es sind noch keine Noten zu speichern: erst Noten "
                                              "eingeben oder eine Datei auswerten."));
        }
    }

    void proposedNamesAreSafeFileNames_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::newRow("getippt") << "Eingabe"
                                 << "Noten Eingabe 1. Mai.txt";
        QTest::newRow("Datei") << "7b Mathe.txt"
                               << "Noten 7b Mathe 1. Mai.txt";
        QTest::newRow("zweimal .txt") << "noten.txt.txt"
                                      << "Noten noten.txt 1. Mai.txt";
        QTest::newRow("unter Windows verboten") << "a:b*c?d\"e<f>g|h\\i.txt"
                                                << "Noten a_b_c_d_e_f_g_h_i 1. Mai.txt";
        QTest::newRow("Steuerzeichen") << "a\tb.txt"
                                       << "Noten a_b 1. Mai.txt";
        QTest::newRow("Punkte und Leerzeichen am Ende") << "ende. .txt"
                                                        << "Noten ende 1. Mai.txt";
        QTest::newRow("nichts übrig") << "...txt"
                                      << "Noten 1. Mai.txt";
    }

    void proposedNamesAreSafeFileNames() {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QCOMPARE(noten::proposedGradeFileName(source, QStringLiteral("1. Mai")), name);
    }
};

NOTEN_GERMAN_TEST_MAIN(SaveGradesTest)

#include "save_grades_test.moc"

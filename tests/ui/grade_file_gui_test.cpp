// SPDX-License-Identifier: GPL-3.0-or-later
// "Datei auswerten" through the real main window, the real input dialog and the real error
// box, on grade files in a temporary folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/application_title.h"
#include "support/german_test_main.h"
#include "support/held_open.h"
#include "support/modal_script.h"
#include "support/shown_window_test.h"
#include "support/window_readout.h"

namespace {

using noten::test::heldOpen;
using noten::test::ModalScript;

// The caption and prompt every dialog in these tests must show; verifyScript passes both to the
// shared check, so each test names only its answers.
const QString kCaption = QStringLiteral("Notenstatistik aus Datei");
const QString kPrompt = QStringLiteral("Dateiname (ohne Extension): ");

}  // namespace

// A fresh program for every test function: see ShownWindowTest.
class GradeFileGuiTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    // Holds every grade file of the run; a later gradeFile call with the same name, such as
    // "klasse", overwrites the earlier file.
    QTemporaryDir folder_;

    // Writes `content` to <folder>/<name>.txt and returns the name to type: the path without
    // ".txt".
    QString gradeFile(const QString& name, const QByteArray& content) {
        // The program adds ".txt" to what is typed, so the base without it is what the script
        // types: typing "<folder>/fehlt" makes it look for "<folder>/fehlt.txt".
        const QString base = folder_.filePath(name);
        QFile file(base + QStringLiteral(".txt"));
        // A failed open or a short write would leave a file other than the one the assertions
        // describe, so either one stops the whole run.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            qFatal("cannot write the test file %s", qPrintable(file.fileName()));
        }
        return base;
    }

    // The script's answers are queued before this click, because the dialog opens and is answered
    // while the click is handled.
    void clickEvaluate() { click("Button3"); }

    static void verifyScript(const ModalScript& script) {
        noten::test::verifyScript(script, kCaption, kPrompt);
    }

    // The mean of 2.5, 1 and 4 is 2.5, shown with a German comma as "2,5". "1,2" matches sqrt(4.5
    // / 3) ≈ 1.22, and "3" is the count. The last field has one entry each in places one, three
    // and four of six, so 2.5 counts with the 3.
    void evaluateClassFile() {
        ModalScript script;
        script.type(gradeFile("klasse", "3\n2.5 1 4\n"));
        clickEvaluate();
        verifyScript(script);
        QCOMPARE(script.seen().size(), std::size_t{1});
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        setUpProgram();
    }

    void evaluatesTheNamedFile() { evaluateClassFile(); }

    void missingFileAsksAgainWithTheReason() {
        ModalScript script;
        const QString klasse = gradeFile("klasse", "3\n2.5 1 4\n");
        // A folder named "ordner.txt" makes the typed "ordner" point at a directory, which is
        // reported apart from a missing file.
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("ordner.txt")));
        // Three refused names, then a good one: each refusal asks again, with its reason as the
        // notice and the refused text still in the field.
        script.type(folder_.filePath("fehlt"))
            .type(folder_.filePath("ordner"))
            .type(klasse + ".txt")
            .type(klasse);
        clickEvaluate();
        verifyScript(script);  // no box
        QCOMPARE(script.seen().size(), std::size_t{4});
        QCOMPARE(script.seen()[0].notice, QString());
        QCOMPARE(script.seen()[1].notice,
                 QStringLiteral("'%1.txt' gibt es nicht").arg(folder_.filePath("fehlt")));
        QCOMPARE(script.seen()[1].editText, folder_.filePath("fehlt"));
        QCOMPARE(script.seen()[2].notice,
                 QStringLiteral("'%1.txt' ist ein Verzeichnis").arg(folder_.filePath("ordner")));
        QCOMPARE(script.seen()[2].editText, folder_.filePath("ordner"));
        // A name typed with ".txt" gets a second ".txt" appended, so the program looks for
        // "klasse.txt.txt" and adds the hint to leave the extension out.
        QCOMPARE(script.seen()[3].notice,
                 QStringLiteral("'%1.txt.txt' gibt es nicht. Den Namen bitte ohne „.txt“ eingeben.")
                     .arg(klasse));
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
    }

    // Text after the announced grades is not evaluated; the count field's tooltip says so until
    // the next count is shown.
    void textAfterTheGradesIsNotedInTheCountTooltip() {
        auto* count = form().findChild<QLabel*>(QStringLiteral("Label6"));
        QVERIFY(count != nullptr);
        const QString defaultTip = count->toolTip();
        // The extra "5" follows the three announced grades, so only 2.5, 1 and 4 are evaluated and
        // the results equal those of the class file.
        const QString lang = gradeFile("lang", "3\n2.5 1 4\n5\n");
        {
            ModalScript script;
            script.type(lang);
            clickEvaluate();
            verifyScript(script);
        }
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
        QCOMPARE(count->toolTip(),
                 QStringLiteral("Hinweis: '%1.txt' enthält nach der 3. Note weiteren Text, der "
                                "nicht ausgewertet wird.")
                     .arg(lang));
        evaluateClassFile();
        QCOMPARE(count->toolTip(), defaultTip);
        QCOMPARE(defaultTip, QStringLiteral("zählt das Programm"));
    }

    void emptyOrCancelledNameChangesNothing_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("Esc") << true;
        QTest::newRow("empty name") << false;
    }

    void emptyOrCancelledNameChangesNothing() {
        QFETCH(bool, cancelled);
        evaluateClassFile();
        ModalScript script;
        if (cancelled) {
            script.cancel();
        } else {
            // An empty string that is typed counts as an accepted empty name, not a cancel; both
            // must leave the earlier results in place.
            script.type(QString());
        }
        clickEvaluate();
        verifyScript(script);
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
    }

    void damagedFileIsRefused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");  // after the quoted file name
        QTest::newRow("fewer grades than announced")
            << QByteArray("4\n2 3\n") << " enthält nur 2 von 4 Noten.";
        QTest::newRow("comma in a grade")
            << QByteArray("3\n2 1 2,5\n") << ": Note 3 ('2,5') ist keine gültige Zahl.";
        QTest::newRow("count not a whole number")
            << QByteArray("2.5\n1 2\n") << " enthält keine gültige Notenanzahl.";
        // An empty file has no count at all and gets the same message as a count that is not a
        // whole number.
        QTest::newRow("empty file") << QByteArray() << " enthält keine gültige Notenanzahl.";
        // Only one grade is present, yet the limit is reported rather than the shortfall, so the
        // limit is checked first.
        QTest::newRow("more than the store holds")
            << QByteArray("1001\n1\n") << " enthält mehr als 1000 Noten.";
    }

    void damagedFileIsRefused() {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        evaluateClassFile();
        const QString name = gradeFile("kaputt", content);
        {
            ModalScript script;
            script.type(name).confirmError();
            clickEvaluate();
            verifyScript(script);
            QCOMPARE(script.seen().size(), std::size_t{2});
            const ModalScript::Seen& box = script.seen()[1];
            QCOMPARE(box.kind, ModalScript::Kind::ErrorBox);
            QCOMPARE(box.title, noten::applicationTitle());
            QCOMPARE(box.icon, QMessageBox::Critical);
            // The box text is the quoted file name with ".txt" followed by the row's problem, e.g.
            // "'<folder>/kaputt.txt' enthält nur 2 von 4 Noten."
            QCOMPARE(box.text, QStringLiteral("'%1.txt'").arg(name) + problem);
            // The earlier results stay on show.
            verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
        }

        // The file was closed, and the window evaluates again.
        QVERIFY(!heldOpen(name + QStringLiteral(".txt")));
        ModalScript again;
        // The same name now holds valid content: 6 and 6 give mean 6, spread 0 and count 2, both
        // in the sixth place.
        again.type(gradeFile("kaputt", "2\n6 6\n"));
        clickEvaluate();
        verifyScript(again);
        verifyResults("6", "0", "2", "0 0 0 0 0 2");
    }
};

NOTEN_GERMAN_TEST_MAIN(GradeFileGuiTest)

#include "grade_file_gui_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// "Noten eingeben" through the real main window, the real input dialog and the real error
// box, answered by a scripted user.
#include <QtTest>

#include "ui/application_title.h"
#include "support/german_test_main.h"
#include "support/modal_script.h"
#include "support/shown_window_test.h"
#include "support/window_readout.h"

namespace {

using noten::test::ModalScript;

const QString kCaption = QStringLiteral("Einzelnote");
const QString kPrompt = QStringLiteral("Einzelnote eingeben (Berechnung bei 0) : ");

// Confirms each error box as soon as it is shown, ahead of what the program queued for the box
// itself: a teacher who closes the box before the keys held for it could be handed to it.
class BoxConfirmedAtOnce : public QObject {
public:
    int confirmed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show) {
            ++confirmed;
            QMetaObject::invokeMethod(
                box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

// A fresh program for every test function: see ShownWindowTest.
class GradeEntryGuiTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    static void verifyScript(const ModalScript& script) {
        noten::test::verifyScript(script, kCaption, kPrompt);
    }

    static void verifyConvertErrorBox(const ModalScript::Seen& seen, const QString& typed) {
        QCOMPARE(seen.kind, ModalScript::Kind::ErrorBox);
        QCOMPARE(seen.title, noten::applicationTitle());
        QCOMPARE(seen.text, QStringLiteral("'%1' ist kein gültiger Fließkommawert.").arg(typed));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttonCount, 1);
    }

private slots:
    void enterRightAfterStartAsksUntilZero() {
        ModalScript script;
        script.type("2").type("3").type("0");
        // Focus is on "Noten eingeben" at start; Enter goes through the window system.
        QTest::keyClick(form().windowHandle(), Qt::Key_Return);
        verifyScript(script);
        QCOMPARE(script.seen().size(), std::size_t{3});
        verifyResults("2,5", "0,5", "2", "0 1 1 0 0 0");
    }

    void endingEntriesAndCommaNumbers_data() {
        QTest::addColumn<QStringList>("entries");  // "<Esc>" cancels the dialog
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QString>("deviation");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("expectedBars");

        QTest::newRow("Esc ends") << QStringList{"4", "<Esc>"} << "4"
                                  << "0"
                                  << "1"
                                  << "0 0 0 1 0 0";
        QTest::newRow("empty entry ends") << QStringList{"1", "5", ""} << "3"
                                          << "2"
                                          << "2"
                                          << "1 0 0 0 1 0";
        QTest::newRow("negative entry ends outside the sum") << QStringList{"2", "3", "-1"} << "2,5"
                                                             << "0,5"
                                                             << "2"
                                                             << "0 1 1 0 0 0";
        QTest::newRow("comma decimals, blanks around") << QStringList{"2,5", " 3 ", ","} << "2,7"
                                                       << "0,2"
                                                       << "2"
                                                       << "0 0 2 0 0 0";
    }

    void endingEntriesAndCommaNumbers() {
        QFETCH(QStringList, entries);
        QFETCH(QString, mean);
        QFETCH(QString, deviation);
        QFETCH(QString, count);
        QFETCH(QString, expectedBars);
        ModalScript script;
        for (const QString& entry : entries) {
            if (entry == "<Esc>") {
                script.cancel();
            } else {
                script.type(entry);
            }
        }
        click("Button1");
        verifyScript(script);
        verifyResults(mean, deviation, count, expectedBars);
    }

    void cancelledFirstEntryKeepsTheDisplay() {
        {
            ModalScript script;
            script.type("1").type("2").type("0");
            click("Button1");
            verifyScript(script);
        }
        ModalScript script;
        script.cancel();
        click("Button1");
        verifyScript(script);
        verifyResults("1,5", "0,5", "2", "1 1 0 0 0 0");
    }

    void typingMistakeIsReportedAndTheEntryGoesOn_data() {
        QTest::addColumn<QString>("mistake");
        QTest::newRow("letters") << "abc";
        QTest::newRow("point under a German locale") << "2.5";
        QTest::newRow("blanks only") << "   ";
    }

    void typingMistakeIsReportedAndTheEntryGoesOn() {
        QFETCH(QString, mistake);
        ModalScript script;
        script.type("2").type(mistake).confirmError().type("3").type("0");
        click("Button1");
        verifyScript(script);
        QCOMPARE(script.seen().size(), std::size_t{5});
        verifyConvertErrorBox(script.seen()[2], mistake);
        // The grade before the mistake stays; the dialog after the box asked again.
        verifyResults("2,5", "0,5", "2", "0 1 1 0 0 0");
    }

    // The Enter that ended the mistake is still held when the box opens; the box is gone
    // before it could be handed on. The entry goes on with the grade asked again.
    void boxClosedBeforeItsKeysAreHandedOn() {
        BoxConfirmedAtOnce confirmer;
        // Installed once the entry has installed its own filter, so that it sees each event
        // first.
        QTimer::singleShot(0, &confirmer, [&confirmer] { qApp->installEventFilter(&confirmer); });
        ModalScript script;
        script.type("2").type("abc").type("3").type("0");
        click("Button1");
        verifyScript(script);
        QCOMPARE(confirmer.confirmed, 1);
        verifyResults("2,5", "0,5", "2", "0 1 1 0 0 0");
    }

    void windowWorksAfterAnError() {
        {
            ModalScript script;
            script.type("abc").confirmError().cancel();
            click("Button1");
            verifyScript(script);
            verifyConvertErrorBox(script.seen()[1], "abc");
            verifyResults("", "", "", "0 0 0 0 0 0");
        }
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        {
            ModalScript script;
            script.type("1").type("6").cancel();
            QTest::keyClick(form().windowHandle(), Qt::Key_Return);  // focus is back
            verifyScript(script);
            verifyResults("3,5", "2,5", "2", "1 0 0 0 0 1");
        }
        click("Button4");
        verifyResults("", "", "", "0 0 0 0 0 0");
    }

    void overflowingEntryIsReported() {
        ModalScript script;
        script.type("1").type("1E39").confirmError().type("0");
        click("Button1");
        verifyScript(script);
        QCOMPARE(script.seen()[2].text, QStringLiteral("Überlauf bei Fließkommaoperation."));
        verifyResults("1", "0", "1", "1 0 0 0 0 0");
    }

    void gradeTooLargeToCountIsAskedAgain() {
        ModalScript script;
        script.type("5").type("1e18").confirmError().type("3").type("0");
        click("Button1");
        verifyScript(script);
        QCOMPARE(script.seen().size(), std::size_t{5});
        QCOMPARE(script.seen()[2].kind, ModalScript::Kind::ErrorBox);
        QCOMPARE(script.seen()[2].text, QStringLiteral("Fehler bei Fließkommaoperation."));
        // The 5 typed before stays; nothing of 1e18 is counted.
        verifyResults("4", "1", "2", "0 0 1 0 1 0");
    }
};

NOTEN_GERMAN_TEST_MAIN(GradeEntryGuiTest)

#include "grade_entry_gui_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the Notenspiegel as a PDF or the grades as a grade file into a folder without write
// permission: the error box names the cause and no file, whole or half, is left behind. Needs
// an ordinary user: root may write into any folder.
#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "support/chart_menu.h"
#include "support/file_chooser.h"
#include "support/german_test_main.h"
#include "support/modal_answerer.h"
#include "support/modal_script.h"
#include "support/shown_window_test.h"

class SaveFailureTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    // Types 2,5, 1 and 4 in "Noten eingeben".
    void evaluateTypedGrades() {
        noten::test::ModalScript script;
        script.type(QStringLiteral("2,5")).type(QStringLiteral("1")).type(QStringLiteral("4"));
        script.type(QStringLiteral("0"));
        click("Button1");
        QVERIFY2(script.unexpected().isEmpty(), qPrintable(script.unexpected().join("; ")));
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
    }

    // Saves with `command` of the chart's menu as `path`, agreeing to replace an existing file,
    // and records the error box that follows.
    void saveExpectingError(const QString& command, const QString& path,
                            noten::test::SeenBox& box) {
        bool answered = false;
        noten::test::whenModal<QFileDialog>([&](QFileDialog* dialog) {
            answered = true;
            noten::test::chooseFile(*dialog, path);
            if (QFile::exists(path)) {
                // The file dialog's question, told from any other box by its "Ja".
                noten::test::answerNextModal([](QWidget* modal) {
                    auto* question = qobject_cast<QMessageBox*>(modal);
                    QAbstractButton* yes =
                        question != nullptr ? question->button(QMessageBox::Yes) : nullptr;
                    if (yes != nullptr) {
                        yes->click();
                    }
                    return yes != nullptr;
                });
            }
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            // The error box opens once the file dialog is gone.
            noten::test::confirmNextBox(box);
        });
        noten::test::OfferedActions offered;
        noten::test::useChartMenu(form(), noten::test::chooseAction(command), offered);
        QVERIFY(answered);
    }

private slots:
    void initTestCase() {
        QVERIFY2(geteuid() != 0, "needs an ordinary user: root may write into any folder");
        setUpProgram();
    }

    void aFolderWithoutWritePermissionLeavesNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("PDF") << QStringLiteral("Als PDF speichern…") << QStringLiteral(".pdf");
        QTest::newRow("Noten") << QStringLiteral("Noten speichern…") << QStringLiteral(".txt");
    }

    void aFolderWithoutWritePermissionLeavesNothing() {
        QFETCH(QString, command);
        QFETCH(QString, suffix);
        const QString earlierName = QStringLiteral("alt") + suffix;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QDir locked(folder.path());
        QVERIFY(locked.mkdir(QStringLiteral("gesperrt")));
        QVERIFY(locked.cd(QStringLiteral("gesperrt")));
        // A file from before, which must stay as it was.
        QFile earlier(locked.filePath(earlierName));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("alt");
        earlier.close();
        QVERIFY(QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner));

        evaluateTypedGrades();
        for (const QString& name : {QStringLiteral("neu") + suffix, earlierName}) {
            noten::test::SeenBox box;
            saveExpectingError(command, locked.filePath(name), box);
            QVERIFY(box.shown);
            QCOMPARE(box.text, QStringLiteral("'") + locked.filePath(name) +
                                   QStringLiteral("' lässt sich nicht speichern: keine "
                                                  "Berechtigung."));
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
        QCOMPARE(
            locked.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList({earlierName}));
        QFile kept(locked.filePath(earlierName));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("alt"));

        QVERIFY(QFile::setPermissions(locked.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
};

NOTEN_GERMAN_TEST_MAIN(SaveFailureTest)

#include "save_failure_test.moc"

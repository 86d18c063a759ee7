// SPDX-License-Identifier: GPL-3.0-or-later
// A grade file dragged from the file manager and dropped on the main window, on the real
// widgets: the drag events are sent as the window system delivers them.
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "ui/application_title.h"
#include "chart/distribution_chart.h"
#include "support/german_test_main.h"
#include "support/held_open.h"
#include "support/modal_answerer.h"
#include "support/modal_script.h"
#include "support/shown_window_test.h"
#include "support/window_readout.h"

namespace {

using noten::test::heldOpen;
using noten::test::ModalScript;

struct DragOutcome {
    bool entered = false;  // the window took the drag when it came in
    bool dropped = false;  // and the drop
    Qt::DropAction action = Qt::IgnoreAction;
};

// What a file manager offers: copy or move, move proposed.
constexpr Qt::DropActions kCopyOrMove = Qt::CopyAction | Qt::MoveAction;

// Drags `data` onto `target` at its centre, moves it there and drops it, as the window system
// delivers a drag to the widget under the pointer. Stops after a refused enter, as a drag does.
DragOutcome dragAndDrop(QWidget* target, const QMimeData& data,
                        Qt::DropActions possible = kCopyOrMove) {
    const QPoint at = target->rect().center();
    DragOutcome outcome;
    QDragEnterEvent enter(at, possible, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(target, &enter);
    outcome.entered = enter.isAccepted();
    if (!outcome.entered) {
        return outcome;
    }
    QDragMoveEvent move(at, possible, &data, Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), possible, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(target, &drop);
    outcome.dropped = drop.isAccepted();
    outcome.action = drop.dropAction();
    return outcome;
}

std::unique_ptr<QMimeData> urls(const QList<QUrl>& list) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(list);
    return data;
}

}  // namespace

// A fresh program for every test function: see ShownWindowTest.
class DropFileTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    QString gradeFile(const QString& name, const QByteArray& content) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            qFatal("cannot write the test file %s", qPrintable(path));
        }
        return path;
    }

    QWidget* control(const char* name) {
        auto* widget = form().findChild<QWidget*>(QLatin1String(name));
        return widget != nullptr ? widget : &form();
    }

    // Drops the class file (2.5, 1, 4) on the window and waits for its results.
    void dropClassFile() {
        const auto data = urls({QUrl::fromLocalFile(gradeFile("klasse.txt", "3\n2.5 1 4\n"))});
        const DragOutcome outcome = dragAndDrop(&form(), *data);
        QVERIFY(outcome.dropped);
        QTRY_COMPARE(noten::test::fieldText(form(), "Label6"), QStringLiteral("3"));
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        setUpProgram();
    }

    void init() {
        ShownWindowTest::init();
        QVERIFY(form().acceptDrops());
    }

    void cleanup() {
        QTest::qWait(20);  // nothing left to run after the test
        ShownWindowTest::cleanup();
    }

    // Wherever it lands on the window, a good file is evaluated at its path as it is: the
    // ".txt" of its name is not doubled. The drop is a copy, never a move that would make the
    // file manager delete the teacher's file.
    void goodFileShowsItsResults_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("window") << "Form1";
        QTest::newRow("result field") << "Label4";
        QTest::newRow("chart") << "VCF";
        QTest::newRow("button") << "Button3";
    }
    void goodFileShowsItsResults() {
        QFETCH(QString, target);
        gradeFile("klasse.txt.txt", "1\n6\n");  // where an appended extension would lead
        const auto data = urls({QUrl::fromLocalFile(gradeFile("klasse.txt", "3\n2.5 1 4\n"))});
        QWidget* widget = control(target.toLatin1().constData());
        ModalScript script;  // no dialog may open
        const DragOutcome outcome = dragAndDrop(widget, *data);
        QVERIFY(outcome.entered);
        QVERIFY(outcome.dropped);
        QCOMPARE(outcome.action, Qt::CopyAction);
        QTRY_COMPARE(noten::test::fieldText(form(), "Label6"), QStringLiteral("3"));
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
        QVERIFY2(script.unexpected().isEmpty(), qPrintable(script.unexpected().join("; ")));
        QVERIFY(script.seen().empty());
        QVERIFY(!heldOpen(folder_.filePath("klasse.txt")));
    }

    // A damaged file gets the error box naming it; what the window shows stays, the file is
    // closed, and the window takes the next drop.
    void damagedFileShowsTheErrorBox_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");  // after the quoted path
        QTest::newRow("fewer grades than announced")
            << QByteArray("4\n2 3\n") << " enthält nur 2 von 4 Noten.";
        QTest::newRow("comma in a grade")
            << QByteArray("3\n2 1 2,5\n") << ": Note 3 ('2,5') ist keine gültige Zahl.";
        QTest::newRow("empty file") << QByteArray() << " enthält keine gültige Notenanzahl.";
    }
    void damagedFileShowsTheErrorBox() {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        dropClassFile();
        const QString path = gradeFile("kaputt.txt", content);
        {
            ModalScript script;
            script.confirmError();
            const auto data = urls({QUrl::fromLocalFile(path)});
            QVERIFY(dragAndDrop(&form(), *data).dropped);
            QTRY_COMPARE(script.stepsLeft(), std::size_t{0});
            QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
            QVERIFY2(script.unexpected().isEmpty(), qPrintable(script.unexpected().join("; ")));
            QCOMPARE(script.seen().size(), std::size_t{1});
            const ModalScript::Seen& box = script.seen()[0];
            QCOMPARE(box.kind, ModalScript::Kind::ErrorBox);
            QCOMPARE(box.title, noten::applicationTitle());
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.text, QStringLiteral("'%1'").arg(path) + problem);
        }
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
        QVERIFY(!heldOpen(path));

        const auto again = urls({QUrl::fromLocalFile(gradeFile("gut.txt", "2\n6 6\n"))});
        QVERIFY(dragAndDrop(&form(), *again).dropped);
        QTRY_COMPARE(noten::test::fieldText(form(), "Label6"), QStringLiteral("2"));
        verifyResults("6", "0", "2", "0 0 0 0 0 2");
    }

    // What is not exactly one local regular file is refused as it comes in, and nothing
    // changes.
    void refusedDrags_data() {
        QTest::addColumn<QList<QUrl>>("dragged");
        QTest::addColumn<QString>("text");  // plain text dragged along or alone
        QTest::addColumn<int>("possible");
        const QUrl good = QUrl::fromLocalFile(folder_.filePath("gut.txt"));
        const QUrl other = QUrl::fromLocalFile(folder_.filePath("auch.txt"));
        const int copyOrMove = int(kCopyOrMove);
        QTest::newRow("two files") << QList<QUrl>{good, other} << QString() << copyOrMove;
        QTest::newRow("the same file twice") << QList<QUrl>{good, good} << QString() << copyOrMove;
        QTest::newRow("folder") << QList<QUrl>{QUrl::fromLocalFile(folder_.path())} << QString()
                                << copyOrMove;
        QTest::newRow("folder and file")
            << QList<QUrl>{QUrl::fromLocalFile(folder_.path()), good} << QString() << copyOrMove;
        QTest::newRow("web address")
            << QList<QUrl>{QUrl(QStringLiteral("https://example.org/gut.txt"))} << QString()
            << copyOrMove;
        QTest::newRow("file on another host")
            << QList<QUrl>{QUrl(QStringLiteral("file://server/share/gut.txt"))} << QString()
            << copyOrMove;
        QTest::newRow("missing file")
            << QList<QUrl>{QUrl::fromLocalFile(folder_.filePath("fehlt.txt"))} << QString()
            << copyOrMove;
#ifndef Q_OS_WIN  // Windows has no named pipes among the files of a folder
        // Reading a pipe would wait for a writer that never comes.
        QTest::newRow("named pipe") << QList<QUrl>{QUrl::fromLocalFile(folder_.filePath("rohr"))}
                                    << QString() << copyOrMove;
#endif
        QTest::newRow("text, no file")
            << QList<QUrl>{} << QStringLiteral("3\n1 2 3\n") << copyOrMove;
        QTest::newRow("only a move offered")
            << QList<QUrl>{good} << QString() << int(Qt::MoveAction);
    }
    void refusedDrags() {
        QFETCH(QList<QUrl>, dragged);
        QFETCH(QString, text);
        QFETCH(int, possible);
        gradeFile("gut.txt", "2\n6 6\n");
        gradeFile("auch.txt", "2\n5 5\n");
#ifndef Q_OS_WIN
        const QByteArray pipe = QFile::encodeName(folder_.filePath("rohr"));
        QVERIFY(::mkfifo(pipe.constData(), 0600) == 0 || errno == EEXIST);
#endif
        dropClassFile();

        auto data = urls(dragged);
        if (!text.isEmpty()) {
            data->setText(text);
        }
        ModalScript script;  // no dialog may open
        for (const char* target : {"Form1", "Label5", "Button1"}) {
            const DragOutcome outcome =
                dragAndDrop(control(target), *data, Qt::DropActions(possible));
            QVERIFY2(!outcome.entered, target);
        }
        QTest::qWait(20);
        verifyResults("2,5", "1,2", "3", "1 0 1 1 0 0");
        QVERIFY(script.seen().empty());
    }

    // While the input dialog is open the window takes no drag, and a drop that was already
    // under way when the dialog opened is refused too.
    void noDropWhileADialogIsOpen() {
        const auto data = urls({QUrl::fromLocalFile(gradeFile("gut.txt", "2\n6 6\n"))});
        // A drag taken before the dialog opened.
        QDragEnterEvent enter(QPoint(200, 100), kCopyOrMove, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&form(), &enter);
        QVERIFY(enter.isAccepted());

        bool dialogSeen = false;
        bool enteredMeanwhile = true;
        bool droppedMeanwhile = true;
        noten::test::whenModal<QDialog>([&](QDialog* dialog) {
            dialogSeen = true;
            enteredMeanwhile = dragAndDrop(&form(), *data).entered;
            QDropEvent drop(QPointF(200, 100), kCopyOrMove, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(&form(), &drop);
            droppedMeanwhile = drop.isAccepted();
            QTest::qWait(20);
            dialog->reject();
        });
        QTest::mouseClick(control("Button1"), Qt::LeftButton);  // "Noten eingeben"
        QVERIFY(dialogSeen);
        QVERIFY(!enteredMeanwhile);
        QVERIFY(!droppedMeanwhile);
        QTest::qWait(20);
        verifyResults("", "", "", "0 0 0 0 0 0");
    }

    // A drop is evaluated once the drop event is over. Should a dialog open in between, the
    // file is not evaluated inside it: no command starts inside another.
    void droppedFileNotEvaluatedInsideADialog() {
        const auto data = urls({QUrl::fromLocalFile(gradeFile("gut.txt", "2\n6 6\n"))});
        QVERIFY(dragAndDrop(&form(), *data).dropped);
        bool dialogSeen = false;
        QString countWhileOpen = QStringLiteral("?");
        noten::test::whenModal<QDialog>([&](QDialog* dialog) {
            dialogSeen = true;
            QTest::qWait(20);
            countWhileOpen = noten::test::fieldText(form(), "Label6");
            dialog->reject();
        });
        QTest::mouseClick(control("Button1"), Qt::LeftButton);  // before the loop runs again
        QVERIFY(dialogSeen);
        QCOMPARE(countWhileOpen, QString());
        QTest::qWait(20);
        verifyResults("", "", "", "0 0 0 0 0 0");
    }

    // The same while the error box of a damaged file is open.
    void noDropWhileTheErrorBoxIsOpen() {
        const auto damaged = urls({QUrl::fromLocalFile(gradeFile("kaputt.txt", "4\n2 3\n"))});
        const auto good = urls({QUrl::fromLocalFile(gradeFile("gut.txt", "2\n6 6\n"))});
        bool boxSeen = false;
        bool enteredMeanwhile = true;
        noten::test::whenModal<QMessageBox>([&](QMessageBox* box) {
            boxSeen = true;
            enteredMeanwhile = dragAndDrop(&form(), *good).entered;
            box->button(QMessageBox::Ok)->click();
        });
        QVERIFY(dragAndDrop(&form(), *damaged).dropped);
        QTRY_VERIFY(boxSeen);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(!enteredMeanwhile);
        QTest::qWait(20);
        verifyResults("", "", "", "0 0 0 0 0 0");
    }
};

NOTEN_GERMAN_TEST_MAIN(DropFileTest)

#include "drop_file_test.moc"

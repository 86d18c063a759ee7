// SPDX-License-Identifier: GPL-3.0-or-later
// The error box and the error path that every handler runs in.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

#include "ui/application_title.h"
#include "app/error_box.h"
#include "app/error_box_reporter.h"
#include "commands/handle_event_error.h"
#include "core/errors.h"
#include "support/modal_answerer.h"

using noten::test::confirmNextBox;
using noten::test::SeenBox;

// Tests that expect a box arrange its answer before the call that shows it, because the box is
// modal and the call returns only after it closes.
class ErrorBoxTest : public QObject {
    Q_OBJECT

    noten::ErrorBoxReporter reporter_;

private slots:
    // The shown text is always the message plus one period. An empty message gives just ".", a
    // trailing period is not merged ("Ende." becomes "Ende.."), and markup stays visible text.
    void boxShowsMessageWithPeriod_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("conversion error")
            << QStringLiteral("'abc' ist kein gültiger Fließkommawert")
            << QStringLiteral("'abc' ist kein gültiger Fließkommawert.");
        QTest::newRow("empty message") << QString() << QStringLiteral(".");
        QTest::newRow("period appended to a period")
            << QStringLiteral("Ende.") << QStringLiteral("Ende..");
        QTest::newRow("markup stays text") << QStringLiteral("'<b>1</b>' ist kein Wert")
                                           << QStringLiteral("'<b>1</b>' ist kein Wert.");
    }
    // Besides the text, checks that the box is a critical, application-modal box with one OK
    // button. Its title is the application title, which here equals the test program's name.
    void boxShowsMessageWithPeriod() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        SeenBox seen;
        confirmNextBox(seen);
        noten::showErrorBox(noten::Exception(message.toStdString()));
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.textFormat, Qt::PlainText);
        QCOMPARE(seen.title, noten::applicationTitle());
        QCOMPARE(seen.title, QStringLiteral("error_box_test"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttonCount, 1);
        QVERIFY(seen.okButton);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
    }

    // A click goes to the window while the box is open and must not reach the button. After OK,
    // the same window must become active again and take a click.
    void otherWindowsBlockedThenActiveAgain() {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Knopf"), &window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        bool blockedMeanwhile = false;
        noten::test::whenModal<QMessageBox>([&](QMessageBox* box) {
            QSignalSpy clicks(button, &QPushButton::clicked);
            // Through the window system, as a user's click comes.
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                              button->geometry().center());
            // Both must hold at the moment of the click: no click arrived and the box is the
            // active modal widget.
            blockedMeanwhile = clicks.isEmpty() && QApplication::activeModalWidget() == box;
            box->button(QMessageBox::Ok)->click();
        });
        noten::showErrorBox(QStringLiteral("Fehler"));
        QVERIFY(blockedMeanwhile);
        // Waits, since activating the window again goes through the window system and may take
        // several event cycles.
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        QCOMPARE(clicks.size(), 1);
    }

    // The exception is caught and shown by handleEventError and does not leave it, so the
    // statement after the throw is never reached.
    void handlerErrorIsShownAndGoesNoFurther() {
        SeenBox seen;
        confirmNextBox(seen);
        bool reachedEnd = false;
        noten::handleEventError(reporter_, [&] {
            throw noten::EOverflow();
            reachedEnd = true;
        });
        QVERIFY(!reachedEnd);
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("Überlauf bei Fließkommaoperation."));
    }

    // An exception from the standard library, outside the program's own error types, still shows
    // its what() text followed by the period.
    void foreignErrorShownWithItsText() {
        SeenBox seen;
        confirmNextBox(seen);
        noten::handleEventError(reporter_, [] { throw std::length_error("zu lang"); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("zu lang."));
    }

    // Without an exception the action runs exactly once and no modal box is left open.
    void handlerWithoutErrorShowsNothing() {
        int runs = 0;
        noten::handleEventError(reporter_, [&] { ++runs; });
        QCOMPARE(runs, 1);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The grab is taken inside the handler and confirmed there. After the error box has been
    // answered, no widget may still hold the mouse.
    void errorEndsMouseGrab() {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SeenBox seen;
        confirmNextBox(seen);
        QWidget* grabbedMeanwhile = nullptr;
        noten::handleEventError(reporter_, [&] {
            window.grabMouse();
            grabbedMeanwhile = QWidget::mouseGrabber();
            throw noten::EInvalidOp();
        });
        QCOMPARE(grabbedMeanwhile, &window);
        QVERIFY(seen.shown);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // The reporter shows errors through the same box, so its text also gets the period.
    void reporterUsesTheBox() {
        SeenBox seen;
        confirmNextBox(seen);
        noten::ErrorBoxReporter reporter;
        reporter.showError(noten::EConvertError("'x' ist kein gültiger Fließkommawert"));
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("'x' ist kein gültiger Fließkommawert."));
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The input dialog driven like a user: it is found as the window that asks while inputText()
// runs its nested event loop, inspected, and answered by keyboard or mouse.
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <functional>
#include <string>

#include "support/modal_answerer.h"
#include "support/type_text.h"
#include "ui/dialog_session.h"
#include "ui/input_dialog.h"

namespace {

using noten::test::typeText;

// What the open dialog showed, captured before it was answered (it is gone afterwards).
struct Seen {
    // Turns null once the dialog is destroyed, which everyCallBuildsAFreshDialogAndDestroysIt
    // checks right after inputText returns.
    QPointer<QDialog> dialog;
    // Stays false if the callback never ran, so each test checks it before trusting the other
    // fields.
    bool found = false;
    QString title;
    QString prompt;
    QString editText;
    QString selectedText;
    int maxLength = 0;
    bool editHasFocus = false;
    QString okText;
    QString cancelText;
    bool okIsDefault = false;
    Qt::WindowModality modality = Qt::NonModal;
    QFont font;
    // The frame includes the window decoration and is what centredTopLeft is measured against;
    // clientSize is the dialog's own size, which the unit layout predicts.
    QRect frame;
    QSize clientSize;
    QSize minimumSize;
    QSize maximumSize;
    QPoint promptPos;
    QRect editRect;
    QRect okRect;
    QRect cancelRect;
    // Set only when the notice label exists, that is, when the dialog asks again with a reason.
    bool noticeFound = false;
    QString noticeText;
    // Compared with the whole notice, without the line breaks the shown text may contain.
    QString noticeName;  // the accessible name
    QRect noticeRect;
};

using Answer = std::function<void(QDialog*)>;

// Waits for the modal dialog, records what it shows, then lets `answer` close it. A dialog
// left open by a failing answer is rejected, so a broken test cannot hang.
// With a `notice`, the dialog asks again (inputTextAgain) with `defaultText` as the typed text.
std::string runDialog(const std::string& caption, const std::string& prompt,
                      const std::string& defaultText, const Answer& answer, Seen& seen,
                      const std::string& notice = "") {
    // Registered before the dialog call, because inputText does not return until the dialog
    // closes; the callback runs inside that wait.
    noten::test::whenModal<QDialog>([&seen, &answer](QDialog* dialog) {
        seen.found = true;
        seen.dialog = dialog;
        seen.title = dialog->windowTitle();
        auto* label = dialog->findChild<QLabel*>("inputTextPrompt");
        auto* edit = dialog->findChild<QLineEdit*>("inputTextEdit");
        auto* ok = dialog->findChild<QPushButton*>("okButton");
        auto* cancel = dialog->findChild<QPushButton*>("cancelButton");
        // The child widgets are read only when all four are found, so a missing one leaves
        // defaults that the comparisons reject, instead of a null dereference.
        if (label && edit && ok && cancel) {
            seen.prompt = label->text();
            seen.editText = edit->text();
            seen.selectedText = edit->selectedText();
            seen.maxLength = edit->maxLength();
            seen.editHasFocus = dialog->focusWidget() == edit;
            seen.okText = ok->text();
            seen.cancelText = cancel->text();
            seen.okIsDefault = ok->isDefault();
            seen.promptPos = label->pos();
            seen.editRect = edit->geometry();
            seen.okRect = ok->geometry();
            seen.cancelRect = cancel->geometry();
        }
        // Absent on a first ask, so noticeFound stays false there.
        if (auto* noticeLabel = dialog->findChild<QLabel*>("inputTextNotice")) {
            seen.noticeFound = true;
            seen.noticeText = noticeLabel->text();
            seen.noticeName = noticeLabel->accessibleName();
            seen.noticeRect = noticeLabel->geometry();
        }
        seen.modality = dialog->windowModality();
        seen.font = dialog->font();
        seen.frame = dialog->frameGeometry();
        seen.clientSize = dialog->size();
        seen.minimumSize = dialog->minimumSize();
        seen.maximumSize = dialog->maximumSize();
        // Everything is recorded first, since an answer that closes the dialog destroys these
        // widgets.
        answer(dialog);
        // The guard goes null when a successful answer has already destroyed the dialog; only a
        // dialog still visible when the zero timer fires is rejected.
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, [guard] {
            if (guard && guard->isVisible()) {
                guard->reject();
            }
        });
    });
    noten::DialogSession session;
    // A notice selects the asking-again call; an empty one selects the plain first ask.
    if (!notice.empty()) {
        return noten::InputDialog(session).inputTextAgain(caption, prompt, notice, defaultText);
    }
    return noten::InputDialog(session).inputText(caption, prompt, defaultText);
}

QLineEdit* editOf(QDialog* dialog) {
    return dialog->findChild<QLineEdit*>("inputTextEdit");
}

// Types into the field and then presses the key on that same field, so the key acts on the text
// just typed.
void typeAndPress(QDialog* dialog, const QString& text, Qt::Key key) {
    typeText(editOf(dialog), text);
    QTest::keyClick(editOf(dialog), key);
}

// Pixels of `units` dialog units, a unit being base/perBase pixels.
int pixels(int units, int base, int perBase) {
    // Rounds to the nearest pixel, with halves away from zero: 50 units with base 7 and 4 per base
    // is 87.5, giving 88.
    return static_cast<int>(std::lround(static_cast<double>(units) * base / perBase));
}

// Where a window of `frameSize` stands when centred on the primary screen's free area.
QPoint centredTopLeft(QSize frameSize) {
    // Integer halving of the spare room: a 400-pixel frame on a 1920-pixel-wide free area starting
    // at x 0 stands at x 760.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    return {screen.x() + (screen.width() - frameSize.width()) / 2,
            screen.y() + (screen.height() - frameSize.height()) / 2};
}

}  // namespace

class InputDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The German Qt translation is loaded before each test function; a missing translation file
    // fails the test here.
    void init() {
        QVERIFY(translator_.load(QStringLiteral("qtbase_de"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&translator_);
    }

    // Undoes the per-test translator and any font a row set, and checks that no dialog was left
    // open for the next function.
    void cleanup() {
        QCoreApplication::removeTranslator(&translator_);
        QApplication::setFont(QFont());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The default arrives fully selected and focused, and Esc hands it back unchanged.
    void showsCaptionPromptAndSelectedDefault() {
        Seen seen;
        const std::string result = runDialog(
            "Notenstatistik aus Datei", "Dateiname (ohne Extension): ", "Übung äöß",
            [](QDialog* d) { QTest::keyClick(editOf(d), Qt::Key_Escape); }, seen);
        QVERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("Notenstatistik aus Datei"));
        QCOMPARE(seen.prompt, QStringLiteral("Dateiname (ohne Extension): "));
        QCOMPARE(seen.editText, QStringLiteral("Übung äöß"));
        QCOMPARE(seen.selectedText, QStringLiteral("Übung äöß"));
        QVERIFY(seen.editHasFocus);
        // The field takes at most 255 characters; the answers row with 300 typed returns 255.
        QCOMPARE(seen.maxLength, 255);
        QCOMPARE(seen.okText, QStringLiteral("OK"));
        QCOMPARE(seen.cancelText, QStringLiteral("Abbrechen"));
        QVERIFY(seen.okIsDefault);
        // Not modal for Qt, which would drop the keys typed ahead of it: its session blocks.
        QCOMPARE(seen.modality, Qt::NonModal);
        QCOMPARE(result, std::string("Übung äöß"));
    }

    // Without the Qt translation the buttons still read "OK" and "Abbrechen", so their German
    // labels don't come from qtbase_de.
    void buttonsAreGermanWithoutTranslation() {
        QCoreApplication::removeTranslator(&translator_);
        Seen seen;
        runDialog(
            "Einzelnote", "Einzelnote eingeben (Berechnung bei 0) : ", "",
            [](QDialog* d) { QTest::keyClick(editOf(d), Qt::Key_Escape); }, seen);
        QVERIFY(seen.found);
        QCOMPARE(seen.okText, QStringLiteral("OK"));
        QCOMPARE(seen.cancelText, QStringLiteral("Abbrechen"));
    }

    // Zero keeps the application's font; the other rows set its point size before the dialog is
    // built.
    void layoutFollowsDialogUnitsOfItsFont_data() {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("default font") << 0;
        QTest::newRow("small font") << 7;
        QTest::newRow("large font") << 20;
    }

    void layoutFollowsDialogUnitsOfItsFont() {
        QFETCH(int, pointSize);
        if (pointSize > 0) {
            QFont font = QApplication::font();
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
        Seen seen;
        runDialog(
            "Einzelnote", "Einzelnote eingeben (Berechnung bei 0) : ", "",
            [](QDialog* d) { QTest::keyClick(editOf(d), Qt::Key_Escape); }, seen);
        QVERIFY(seen.found);

        // One horizontal unit is a quarter of the mean width of the 52 Latin letters, and one
        // vertical unit is an eighth of the font height; integer division drops the remainder of
        // the letter width.
        const QFontMetrics metrics(seen.font);
        const int baseX =
            metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
        const int baseY = metrics.height();
        QVERIFY(baseX > 0 && baseY > 0);
        const auto x = [baseX](int u) { return pixels(u, baseX, 4); };
        const auto y = [baseY](int u) { return pixels(u, baseY, 8); };

        // With baseX 7 and baseY 16, the client is 315 by 126 pixels. The prompt stands at (14,
        // 16) and the edit at (14, 38). OK is at (67, 82), sized 88 by 28, and Abbrechen is at
        // (161, 82).
        const QSize client(x(180), y(63));
        QCOMPARE(seen.clientSize, client);
        // Minimum and maximum equal to the client size mean the dialog cannot be resized.
        QCOMPARE(seen.minimumSize, client);
        QCOMPARE(seen.maximumSize, client);
        QCOMPARE(seen.promptPos, QPoint(x(8), y(8)));
        QCOMPARE(seen.editRect.topLeft(), QPoint(x(8), y(19)));
        QCOMPARE(seen.editRect.width(), x(164));
        QCOMPARE(seen.okRect, QRect(x(38), y(41), x(50), y(14)));
        QCOMPARE(seen.cancelRect, QRect(x(92), y(41), x(50), y(14)));

        // Centred on the primary screen's free area, independent of any other window.
        QCOMPARE(seen.frame.topLeft(), centredTopLeft(seen.frame.size()));
    }

    // The reason for asking again stands above the prompt. A short one takes one line and the
    // dialog grows by kNoticeHeight units; a long one (a deep path, or one long word) wraps
    // within the field's width, never shortened, and the dialog grows by a font height for
    // each further line, so the reason at its end stays whole and in view.
    void noticeWrapsAndTheDialogGrowsByItsLines_data() {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QString>("notice");
        // Short enough for one line in each font; the other two are far longer than the 40
        // characters the test below takes as the limit for short.
        const QString shortNotice = QStringLiteral("'klasse.txt' gibt es nicht");
        const QString deepPath = QStringLiteral(
            "'/home/lehrerin/Dokumente/Schule/2026-27/Klasse 7b/Mathematik/Klassenarbeit 3 "
            "Nachschreiber Übung.txt' gibt es nicht (ein Teil des Pfades ist kein Verzeichnis)");
        // Two hundred x's form one word wider than the field, so the text must break inside that
        // word.
        const QString oneWord =
            QStringLiteral("'/home/%1.txt' gibt es nicht").arg(QString(200, QLatin1Char('x')));
        QTest::newRow("short, default font") << 0 << shortNotice;
        QTest::newRow("short, large font") << 20 << shortNotice;
        QTest::newRow("deep path, default font") << 0 << deepPath;
        QTest::newRow("deep path, small font") << 7 << deepPath;
        QTest::newRow("one long word, default font") << 0 << oneWord;
    }

    void noticeWrapsAndTheDialogGrowsByItsLines() {
        QFETCH(int, pointSize);
        QFETCH(QString, notice);
        if (pointSize > 0) {
            QFont font = QApplication::font();
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
        Seen seen;
        runDialog(
            "Notenstatistik aus Datei", "Dateiname (ohne Extension): ", "klasse",
            [](QDialog* d) { QTest::keyClick(editOf(d), Qt::Key_Escape); }, seen,
            notice.toStdString());
        QVERIFY(seen.found);
        QVERIFY(seen.noticeFound);

        const QFontMetrics metrics(seen.font);
        const int baseX =
            metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
        const int baseY = metrics.height();
        const auto x = [baseX](int u) { return pixels(u, baseX, 4); };
        const auto y = [baseY](int u) { return pixels(u, baseY, 8); };

        // Every character is shown, in order; the lines break only where the text had
        // blanks or inside a word too long for a line.
        const QStringList lines = seen.noticeText.split(QLatin1Char('\n'));
        // Breaks may replace blanks by newlines, so both texts are compared with blanks and
        // newlines removed; an elided or reordered character would still differ.
        QString shown = seen.noticeText;
        shown.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QString whole = notice;
        QCOMPARE(shown, whole.remove(QLatin1Char(' ')));
        // The reason at the end is on the last line, whatever the font breaks before it.
        QVERIFY2(notice.endsWith(lines.last()), qPrintable(lines.last()));
        for (const QString& line : lines) {
            // No line may be wider than the 164-unit field.
            QVERIFY2(metrics.horizontalAdvance(line) <= x(164), qPrintable(line));
        }
        // Only the short row stays on one line and shows its text unchanged.
        const bool isShort = notice.size() < 40;
        QCOMPARE(lines.size() == 1, isShort);
        if (isShort) {
            QCOMPARE(seen.noticeText, notice);
        }
        QCOMPARE(seen.noticeName, notice);

        // The first line is as high as before, the further ones as high as drawing them
        // takes (no less than a line spacing each); the dialog grows by that, in whole units
        // rounded up.
        const QRect room(0, 0, x(164), 100000);
        // Both texts are measured in a box as wide as the field and tall enough never to clip; the
        // difference is the height added by the lines after the first.
        const int furtherLines = metrics.boundingRect(room, 0, seen.noticeText).height() -
                                 metrics.boundingRect(room, 0, lines.first()).height();
        QVERIFY(furtherLines >= static_cast<int>(lines.size() - 1) * metrics.lineSpacing());
        // Ten units for a one-line notice, plus the further height in units rounded up. With baseY
        // 16 and 32 further pixels, (256 + 15) / 16 = 16, so the shift is 26.
        const int shift = 10 + (furtherLines * 8 + baseY - 1) / baseY;
        // The notice box is one font height for its first line plus the height of the further
        // lines.
        QCOMPARE(seen.noticeRect, QRect(x(8), y(8), x(164), baseY + furtherLines));
        // The notice must end above the prompt, which moves down by the shift.
        QVERIFY(seen.noticeRect.bottom() < seen.promptPos.y());
        // The client grows by the shift, and every control below the notice moves down by the same
        // amount.
        const QSize client(x(180), y(63 + shift));
        QCOMPARE(seen.clientSize, client);
        QCOMPARE(seen.minimumSize, client);
        QCOMPARE(seen.maximumSize, client);
        QCOMPARE(seen.promptPos, QPoint(x(8), y(8 + shift)));
        QCOMPARE(seen.editRect, QRect(x(8), y(19 + shift), x(164), y(12)));
        QCOMPARE(seen.okRect, QRect(x(38), y(41 + shift), x(50), y(14)));
        QCOMPARE(seen.cancelRect, QRect(x(92), y(41 + shift), x(50), y(14)));
        QCOMPARE(seen.frame.topLeft(), centredTopLeft(seen.frame.size()));
    }

    // The how column picks the answer: a key, a click on a button found by object name, or, for
    // any other value, closing the window.
    void answers_data() {
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");

        QTest::newRow("Enter returns the typed text") << ""
                                                      << "2,5"
                                                      << "Return"
                                                      << "2,5";
        QTest::newRow("keypad Enter too") << ""
                                          << "3"
                                          << "Enter"
                                          << "3";
        // The default arrives selected, so the first typed character replaces it.
        QTest::newRow("typing replaces the selected default") << "alt"
                                                              << "neu"
                                                              << "Return"
                                                              << "neu";
        QTest::newRow("OK untouched returns the default") << "alt"
                                                          << ""
                                                          << "okClick"
                                                          << "alt";
        QTest::newRow("blanks are kept") << ""
                                         << " 3 "
                                         << "Return"
                                         << " 3 ";
        QTest::newRow("umlauts come back as UTF-8") << ""
                                                    << "Größe"
                                                    << "okClick"
                                                    << "Größe";
        // Typing stops at the edit's limit, so 300 sevens come back as 255.
        QTest::newRow("at most 255 characters")
            << "" << QString(300, QLatin1Char('7')) << "Return" << QString(255, QLatin1Char('7'));
        QTest::newRow("Esc returns the default") << "alt"
                                                 << "neu"
                                                 << "Escape"
                                                 << "alt";
        QTest::newRow("Abbrechen returns the default") << "alt"
                                                       << "neu"
                                                       << "cancelClick"
                                                       << "alt";
        QTest::newRow("close box returns the default") << "alt"
                                                       << "neu"
                                                       << "close"
                                                       << "alt";
        // A cancel returns the default even when it is empty, discarding the typed 4.
        QTest::newRow("cancelled empty default") << ""
                                                 << "4"
                                                 << "Escape"
                                                 << "";
    }

    void answers() {
        QFETCH(QString, defaultText);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, expected);
        Seen seen;
        const std::string result = runDialog(
            "Einzelnote", "Einzelnote eingeben (Berechnung bei 0) : ", defaultText.toStdString(),
            [&](QDialog* d) {
                typeText(editOf(d), typed);
                if (how == "Return") {
                    QTest::keyClick(editOf(d), Qt::Key_Return);
                } else if (how == "Enter") {
                    QTest::keyClick(editOf(d), Qt::Key_Enter);
                } else if (how == "Escape") {
                    QTest::keyClick(editOf(d), Qt::Key_Escape);
                } else if (how == "okClick") {
                    QTest::mouseClick(d->findChild<QPushButton*>("okButton"), Qt::LeftButton);
                } else if (how == "cancelClick") {
                    QTest::mouseClick(d->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
                } else {
                    // The "close" row: closing the window acts as a cancel and returns the
                    // default.
                    d->close();
                }
            },
            seen);
        QVERIFY(seen.found);
        QCOMPARE(QString::fromStdString(result), expected);
    }

    // Two asks in a row must not share a dialog: the second starts with its own title, its own
    // prompt and an empty field.
    void everyCallBuildsAFreshDialogAndDestroysIt() {
        Seen first;
        runDialog(
            "Einzelnote", "erste", "", [](QDialog* d) { typeAndPress(d, "5", Qt::Key_Return); },
            first);
        QVERIFY(first.found);
        QVERIFY(first.dialog.isNull());  // gone before inputText returned, without event processing

        Seen second;
        const std::string result = runDialog(
            "Notenstatistik aus Datei", "zweite", "",
            [](QDialog* d) { QTest::keyClick(editOf(d), Qt::Key_Escape); }, second);
        QVERIFY(second.found);
        QVERIFY(second.dialog.isNull());
        QCOMPARE(second.title, QStringLiteral("Notenstatistik aus Datei"));
        QCOMPARE(second.prompt, QStringLiteral("zweite"));
        QCOMPARE(second.editText, QString());
        QCOMPARE(result, std::string());
        // Afterwards no widget named "inputTextDialog" is left anywhere in the application.
        for (QWidget* widget : QApplication::allWidgets()) {
            QVERIFY(widget->objectName() != QStringLiteral("inputTextDialog"));
        }
    }

    // A push button at the screen's top-left corner is the window the user came from. The dialog
    // must refuse its clicks, take its keys and still centre on the screen.
    void blocksOtherWindowsAndIgnoresTheirPosition() {
        QPushButton mainWindow(QStringLiteral("Noten eingeben"));
        int clicks = 0;
        connect(&mainWindow, &QPushButton::clicked, [&clicks] { ++clicks; });
        mainWindow.setGeometry(0, 0, 200, 80);
        mainWindow.show();
        mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        // The click below aims at the button's middle, where it would surely count if it got
        // through.
        const QPoint centre = mainWindow.rect().center();

        Seen seen;
        bool blocked = false;
        const std::string result = runDialog(
            "Einzelnote", "Einzelnote eingeben (Berechnung bei 0) : ", "",
            [&](QDialog* d) {
                // Through the window system: the click is refused, the key typed on the main
                // window belongs to the dialog.
                QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {}, centre);
                QTest::keyClick(mainWindow.windowHandle(), Qt::Key_Space);
                // Recorded inside the answer, while the session runs and the dialog is still
                // shown.
                blocked = noten::DialogSession::isRunning() && d->isVisible();
                typeAndPress(d, "2", Qt::Key_Return);
            },
            seen);
        QVERIFY(seen.found);
        QVERIFY(blocked);
        QCOMPARE(clicks, 0);
        // The Space typed on the button reached the dialog's field ahead of "2", so the result is
        // " 2".
        QCOMPARE(result, std::string(" 2"));
        QCOMPARE(seen.frame.topLeft(), centredTopLeft(seen.frame.size()));

        // The window the user came from takes input again.
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        // Once the dialog has closed, the button takes clicks again, so the count goes from 0 to
        // 1.
        QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(clicks, 1);
    }

private:
    // Installed in init and removed in cleanup. buttonsAreGermanWithoutTranslation removes it
    // early, and removing an absent translator again just returns false.
    QTranslator translator_;
};

// QTEST_MAIN creates a full QApplication, which the widgets and window-system events here need.
QTEST_MAIN(InputDialogTest)
#include "input_dialog_test.moc"

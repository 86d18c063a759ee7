// SPDX-License-Identifier: GPL-3.0-or-later
// The two commands that ask ("Noten eingeben", "Datei auswerten") on the real window: while a
// dialog asks they give way to a close of the main window and to the application quitting, no
// other command starts, and other boxes neither take nor lose the dialog's keys.
#include <QtTest>

#include <functional>

#include "app/error_box.h"
#include "support/german_test_main.h"
#include "support/modal_answerer.h"
#include "support/shown_main_window.h"
#include "support/type_text.h"
#include "support/window_readout.h"
#include "ui/dialog_session.h"
#include "ui/tform1.h"

namespace {

using noten::test::askingWindow;

QLineEdit* fieldOf(QWidget* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("inputTextEdit"));
}

QPushButton* button(QWidget& form, const char* name) {
    return form.findChild<QPushButton*>(QLatin1String(name));
}

// The input dialog that asks now, or null.
QWidget* askingDialog() {
    QWidget* asking = askingWindow();
    return asking != nullptr && fieldOf(asking) != nullptr ? asking : nullptr;
}

void typeInto(QWidget* dialog, const QString& text, Qt::Key key = Qt::Key_Return) {
    noten::test::typeText(fieldOf(dialog), text);
    if (key != Qt::Key_unknown) {
        QTest::keyClick(fieldOf(dialog), key);
    }
}

// Runs `step` for each question asked, in turn, with the dialog that asks it.
class QuestionScript : public QObject {
public:
    using Step = std::function<void(QWidget* dialog)>;

    explicit QuestionScript(std::vector<Step> steps)
        : answerer_([this](QWidget* window) {
              if (fieldOf(window) != nullptr && next_ < steps_.size()) {
                  steps_[next_++](window);
              }
          }),
          steps_(std::move(steps)) {}

    std::size_t done() const { return next_; }

private:
    noten::test::ModalAnswerer answerer_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

enum class Leaving { kCloseMainWindow, kQuit, kExit, kQuitEvent };

void leave(QWidget& form, Leaving how) {
    switch (how) {
        case Leaving::kCloseMainWindow:
            // What the window manager's close request does.
            form.windowHandle()->close();
            break;
        case Leaving::kQuit:
            QCoreApplication::quit();
            break;
        case Leaving::kExit:
            QCoreApplication::exit(0);
            break;
        case Leaving::kQuitEvent:
            QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
            break;
    }
}

}  // namespace

class DialogSessionTest : public QObject {
    Q_OBJECT

private slots:
    void giveWayToLeaving_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("count");
        const std::pair<const char*, Leaving> ways[] = {
            {"close of the main window", Leaving::kCloseMainWindow},
            {"quit()", Leaving::kQuit},
            {"exit(0)", Leaving::kExit},
            {"Quit event", Leaving::kQuitEvent},
        };
        for (const auto& [name, how] : ways) {
            // The grades typed before count, as after "Abbrechen".
            QTest::addRow("entry, %s", name) << "Button1" << static_cast<int>(how) << "2";
            QTest::addRow("file dialog, %s", name) << "Button3" << static_cast<int>(how) << "";
        }
    }

    void giveWayToLeaving() {
        QFETCH(QString, command);
        QFETCH(int, how);
        QFETCH(QString, count);
        noten::test::ShownMainWindow program;
        noten::TForm1& form = program.form;

        std::vector<QuestionScript::Step> steps;
        if (command == QLatin1String("Button1")) {
            steps.emplace_back([](QWidget* dialog) { typeInto(dialog, "2"); });
            steps.emplace_back([](QWidget* dialog) { typeInto(dialog, "3"); });
        }
        steps.emplace_back([&form, how](QWidget* dialog) {
            typeInto(dialog, "4", Qt::Key_unknown);
            leave(form, static_cast<Leaving>(how));
        });
        QuestionScript script(std::move(steps));
        QTimer::singleShot(
            0, &form, [&form, &command] { button(form, command.toLatin1().constData())->click(); });
        // A program that does not leave fails the test instead of hanging it.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(script.done(), command == QLatin1String("Button1") ? 3U : 1U);
        QVERIFY(!noten::DialogSession::isRunning());
        QCOMPARE(askingDialog(), nullptr);
        QCOMPARE(noten::test::fieldText(form, "Label6"), count);
        if (static_cast<Leaving>(how) != Leaving::kExit) {
            QVERIFY(!form.isVisible());
        }
    }

    // Buttons clicked from code (an accessibility action) while a dialog asks start nothing,
    // and the keys of an ordinary box stay the box's own.
    void nothingStartsWhileADialogAsks() {
        noten::test::ShownMainWindow program;
        noten::TForm1& form = program.form;

        int questions = 0;
        bool otherBoxShown = false;
        QuestionScript script({
            [&](QWidget* dialog) {
                ++questions;
                typeInto(dialog, "4", Qt::Key_unknown);
                for (const char* name : {"Button1", "Button2", "Button3", "Button4"}) {
                    button(form, name)->click();
                }
                QVERIFY(form.isVisible());
                QCOMPARE(askingDialog(), dialog);
                // A box for something else than the question, answered with Enter.
                noten::test::answerNextModal([&otherBoxShown](QWidget* modal) {
                    auto* box = qobject_cast<QMessageBox*>(modal);
                    if (box == nullptr) {
                        return false;
                    }
                    otherBoxShown = true;
                    QTest::keyClick(box, Qt::Key_Return);
                    return true;
                });
                noten::showErrorBox(QStringLiteral("Etwas anderes"));
                // Its Enter submitted nothing: the grade typed is still in the field.
                QCOMPARE(fieldOf(dialog)->text(), QStringLiteral("4"));
                QCOMPARE(askingDialog(), dialog);
                QTest::keyClick(fieldOf(dialog), Qt::Key_Return);
            },
            [&](QWidget* dialog) {
                ++questions;
                typeInto(dialog, "0");
            },
        });
        button(form, "Button1")->click();
        QVERIFY(otherBoxShown);
        QCOMPARE(questions, 2);
        noten::test::verifyResults(form, "4", "0", "1", "0 0 0 1 0 0");
    }

    // The dialog closed by the window system while its error box is up: the entry ends there,
    // as after "Abbrechen", instead of going on without a dialog.
    void dialogClosedUnderItsBoxEndsTheEntry() {
        noten::test::ShownMainWindow program;
        noten::TForm1& form = program.form;

        int questions = 0;
        noten::test::ModalAnswerer answerer([&](QWidget* window) {
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                box->parentWidget()->windowHandle()->close();
                QTest::keyClick(box, Qt::Key_Return);
            } else if (fieldOf(window) != nullptr) {
                typeInto(window, ++questions == 1 ? QStringLiteral("2") : QStringLiteral("x"));
            }
        });
        button(form, "Button1")->click();
        QCOMPARE(questions, 2);
        QCOMPARE(askingDialog(), nullptr);
        noten::test::verifyResults(form, "2", "0", "1", "0 1 0 0 0 0");
    }

    void tenMistakesShowOneBox() {
        noten::test::ShownMainWindow program;
        noten::TForm1& form = program.form;

        QSet<QObject*> boxes;
        int mistakes = 0;
        noten::test::ModalAnswerer answerer([&](QWidget* window) {
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                boxes.insert(box);
                QTest::keyClick(box, Qt::Key_Return);
            } else if (fieldOf(window) != nullptr) {
                typeInto(window, mistakes++ < 10 ? QStringLiteral("x") : QStringLiteral("0"));
            }
        });
        button(form, "Button1")->click();
        QCOMPARE(mistakes, 11);
        QCOMPARE(boxes.size(), 1);
    }
};

NOTEN_GERMAN_TEST_MAIN(DialogSessionTest)

#include "dialog_session_test.moc"

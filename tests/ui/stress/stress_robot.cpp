// SPDX-License-Identifier: GPL-3.0-or-later
#include "stress_robot.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ui/application_title.h"
#include "support/type_text.h"

namespace noten::test::stress {
namespace {

// A command that keeps asking after this many answers is reported and then cancelled.
constexpr int kAnswersBeforeCancel = 40;
// ... and one that asks even more is stuck in a loop: the test stops instead of hanging.
constexpr int kAnswersBeforeGivingUp = 400;

}  // namespace

void SessionLog::add(const QString& line) {
    // Each line is tagged with the current step, and only the last 30 are kept, the oldest dropped
    // first, so a failure prints just the steps before it.
    lines_.push_back(QStringLiteral("[%1] %2").arg(step).arg(line));
    while (lines_.size() > 30) {
        lines_.pop_front();
    }
}

void SessionLog::print() const {
    // The seed comes first, so the session can be replayed by building Random from it.
    qInfo("seed %llu, the last steps before the failure:", static_cast<unsigned long long>(seed_));
    for (const QString& line : lines_) {
        qInfo("  %s", qPrintable(line));
    }
}

StressRobot::StressRobot(Random& random, const GradeFiles& files, SessionLog& log)
    : random_(random),
      files_(files),
      log_(log),
      answerer_([this](QWidget* modal) { answerModal(modal); }, 0) {
    // Stopped right after construction, so no modal window is answered yet.
    answerer_.stop();
    // Windows that remain open after being answered are passed to stillOpen.
    answerer_.onStillOpen([this](QWidget* modal) { stillOpen(modal); });
}

void StressRobot::begin(Command command) {
    // Clears everything the previous command left. answerDialog treats a dialog under
    // Command::None as unexpected, so this must run before the command's first dialog.
    run_ = Run{};
    run_.command = command;
}

Run StressRobot::end() {
    // Hands the finished run to the caller for its checks and resets to Command::None, so any
    // dialog that follows is reported.
    const Run done = run_;
    run_ = Run{};
    return done;
}

// Every answer closes its window at once; one still open is stuck.
void StressRobot::stillOpen(QWidget* modal) {
    problems_ << QStringLiteral("'%1' stayed open after it was answered").arg(modal->windowTitle());
    // answerModal resets the counter for every newly answered window, so the test stops only after
    // more than 100 reports in a row.
    if (++closeAttempts_ > 100) {
        log_.print();
        qFatal("seed %llu, step %d: '%s' cannot be closed",
               static_cast<unsigned long long>(log_.seed()), log_.step,
               qPrintable(modal->windowTitle()));
    }
    modal->close();
}

void StressRobot::answerModal(QWidget* modal) {
    closeAttempts_ = 0;
    // Message boxes are recognised by type and the input dialog by object name. Any other window
    // is reported and closed so the session goes on.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        answerBox(box);
    } else if (modal->objectName() == QLatin1String("inputTextDialog")) {
        answerDialog(modal);
    } else {
        problems_ << QStringLiteral("unknown modal window '%1'").arg(modal->windowTitle());
        modal->close();
    }
}

void StressRobot::answerBox(QMessageBox* box) {
    ++boxes_;
    log_.add(QStringLiteral("  Fehlermeldung '%1'").arg(box->text()));
    // Checks run in order and only the first mismatch is reported. The text must match exactly
    // when boxText is set, otherwise only start with boxPrefix. Title, stop icon and a single
    // button come last.
    if (!run_.expectBox) {
        problems_ << QStringLiteral("unexpected error box '%1'").arg(box->text());
    } else if (!run_.boxText.isEmpty() ? box->text() != run_.boxText
                                       : !box->text().startsWith(run_.boxPrefix)) {
        problems_ << QStringLiteral("error box '%1', expected '%2'")
                         .arg(box->text(), run_.boxText.isEmpty()
                                               ? run_.boxPrefix + QStringLiteral("…")
                                               : run_.boxText);
    } else if (box->windowTitle() != noten::applicationTitle() ||
               box->icon() != QMessageBox::Critical || box->buttons().size() != 1) {
        problems_ << QStringLiteral("error box '%1' titled '%2' is not a stop box with OK")
                         .arg(box->text(), box->windowTitle());
    }
    // The expectation is used up whatever the box said. endsAfterBox decides whether the command
    // ends (damaged file) or asks again (typo).
    run_.expectBox = false;
    run_.finished = run_.endsAfterBox;
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    // With no OK button, value 3 forces a plain close; otherwise click, Return, Escape and close
    // are equally likely.
    switch (ok == nullptr ? 3 : random_.below(4)) {
        case 0:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        default:
            box->close();
            break;
    }
}

void StressRobot::answerDialog(QWidget* dialog) {
    // Both widgets are found by object name; a dialog missing either is reported and closed
    // without counting an answer.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("inputTextEdit"));
    auto* prompt = dialog->findChild<QLabel*>(QStringLiteral("inputTextPrompt"));
    const bool entry = run_.command == Command::Entry;
    const QString caption = entry ? kEntryCaption : kFileCaption;
    if (edit == nullptr || prompt == nullptr) {
        problems_ << QStringLiteral("input dialog without its field");
        dialog->close();
        return;
    }
    // Counts every dialog of the command, unexpected ones too; beyond 400 the test aborts rather
    // than hang.
    if (++run_.answers > kAnswersBeforeGivingUp) {
        log_.print();
        qFatal("seed %llu, step %d: the command keeps asking after %d answers",
               static_cast<unsigned long long>(log_.seed()), log_.step, run_.answers);
    }
    // Answered with Escape without calling run_.expect, so an unexpected dialog leaves the run's
    // expectations unchanged.
    if (run_.command == Command::None || run_.finished || run_.expectBox) {
        problems_ << QStringLiteral("unexpected input dialog '%1'%2")
                         .arg(dialog->windowTitle(),
                              run_.expectBox ? QStringLiteral(" instead of a box") : QString());
        answerWith(dialog, edit, makeAnswer(QString(), Close::Escape, Effect::EndCommand));
        return;
    }
    // A dialog that asks again says why and shows the name typed before, all of it selected.
    const bool asksAgain = dialog->findChild<QLabel*>(QStringLiteral("inputTextNotice")) != nullptr;
    // Only the file command asks again, and then the whole previous name must be selected; a first
    // question must come with an empty field.
    const bool fieldAsExpected =
        asksAgain ? !entry && edit->selectedText() == edit->text() : edit->text().isEmpty();
    if (dialog->windowTitle() != caption ||
        prompt->text() != (entry ? kEntryPrompt : kFilePrompt) || !fieldAsExpected) {
        problems_ << QStringLiteral("dialog '%1' asks '%2' with '%3' in its field")
                         .arg(dialog->windowTitle(), prompt->text(), edit->text());
    }
    Answer answer;
    // Queued forced answers come first, in order. After 40 answers, Escape ends an entry with the
    // grades counted so far and ends a file command with nothing.
    if (!forced_.empty()) {
        answer = forced_.front();
        forced_.pop_front();
    } else if (run_.answers > kAnswersBeforeCancel) {
        problems_ << QStringLiteral("the command keeps asking after %1 answers")
                         .arg(kAnswersBeforeCancel);
        answer =
            makeAnswer(QString(), Close::Escape, entry ? Effect::EndEntry : Effect::EndCommand);
    } else {
        answer = entry ? entryAnswer() : fileAnswer();
    }
    // Expectations are recorded before typing, since closing the dialog leads to the next window.
    run_.expect(answer);
    answerWith(dialog, edit, answer);
}

void StressRobot::answerWith(QWidget* dialog, QLineEdit* edit, const Answer& answer) {
    ++dialogs_;
    log_.add(QStringLiteral("  %1: %2").arg(dialog->windowTitle(), describe(answer)));
    // What is typed replaces the name kept from before, also when it is nothing.
    if (edit->hasSelectedText()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    noten::test::typeText(edit, answer.typed);
    // Return and Escape go to the field, the buttons are found by object name, and CloseBox closes
    // the window directly.
    switch (answer.close) {
        case Close::Enter:
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case Close::OkButton:
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")),
                              Qt::LeftButton);
            break;
        case Close::Escape:
            QTest::keyClick(edit, Qt::Key_Escape);
            break;
        case Close::CancelButton:
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                              Qt::LeftButton);
            break;
        case Close::CloseBox:
            dialog->close();
            break;
    }
}

Close StressRobot::confirming() {
    // Enter in 80% of confirmations, the OK button in the rest.
    return random_.percent(80) ? Close::Enter : Close::OkButton;
}

Close StressRobot::cancelling() {
    // Each of the three ways to cancel is equally likely.
    return random_.pick(std::vector<Close>{Close::Escape, Close::CancelButton, Close::CloseBox});
}

// Whatever was typed, a cancelled dialog is an empty answer.
Answer StressRobot::cancelledAnswer(Effect effect) {
    Answer answer;
    // Half the time a grade is typed before cancelling; it must not be counted.
    answer.typed = random_.percent(50) ? QString() : spellTenths(randomTenths(random_), random_);
    answer.close = cancelling();
    answer.effect = effect;
    return answer;
}

Answer StressRobot::entryAnswer() {
    // Rolls below 50 give a grade, 50 to 69 a typo, 70 to 72 a number too large to count, 73 to 79
    // a cancel, and the rest an end. After 12 answers the first three bands fall through to
    // cancelling, so the entry ends soon.
    const int roll = random_.below(100);
    if (roll < 50 && run_.answers <= 12) {
        Answer grade;
        grade.tenths = randomTenths(random_);
        grade.typed = spellTenths(grade.tenths, random_);
        grade.close = confirming();
        grade.effect = Effect::Grade;
        return grade;
    }
    if (roll < 70 && run_.answers <= 12) {
        return typo();
    }
    if (roll < 73 && run_.answers <= 12) {
        return tooLargeToCount();
    }
    if (roll < 80) {
        return cancelledAnswer(Effect::EndEntry);
    }
    Answer end;
    end.close = confirming();
    end.effect = Effect::EndEntry;
    // Each spelling must end the entry: forms of zero, a negative value such as "-3,7", a value
    // too small to keep, or an empty field (cases 5 to 7).
    switch (random_.below(8)) {
        case 0:
            end.typed = QStringLiteral("0");
            break;
        case 1:
            end.typed = random_.pick(std::vector<QString>{"-0", ",", "0,0", "  0 ", "0e5"});
            break;
        case 2:
            end.typed =
                QStringLiteral("-%1,%2").arg(random_.between(0, 9)).arg(random_.between(1, 9));
            break;
        case 3:
            end.typed = QStringLiteral("1E-50");  // too small for a float: 0
            break;
        case 4:
            // The field keeps only the zeros: the grade at the end is cut off.
            end.typed = QString(kMaxTextLength + random_.between(0, 60), QLatin1Char('0')) +
                        QStringLiteral("3");
            break;
        default:
            break;  // empty
    }
    return end;
}

// A text that is no grade: the error box, then the same question again.
Answer StressRobot::typo() {
    Answer answer;
    answer.close = confirming();
    answer.effect = Effect::Typo;
    // Roll 0 or 1 types overflow literals, 2 a run of nines, 3 only spaces, 4 a run of x's, and 5
    // to 9 a listed text that is no grade.
    const int roll = random_.below(10);
    if (roll < 2) {
        answer.typed = random_.pick(std::vector<QString>{"1e39", "-1e39", "1e400"});
        answer.boxText = kOverflowError;
        return answer;
    }
    if (roll == 2) {
        // 255 nines are still a number, but far too large for a float.
        answer.typed = QString(kMaxTextLength + random_.between(-20, 60), QLatin1Char('9'));
        answer.boxText = kOverflowError;
        return answer;
    }
    switch (roll) {
        case 3:
            answer.typed = QString(random_.between(1, kMaxTextLength + 50), QLatin1Char(' '));
            break;
        case 4:
            answer.typed = QString(random_.between(100, kMaxTextLength + 80), QLatin1Char('x'));
            break;
        default:
            answer.typed = random_.pick(std::vector<QString>{
                "abc", "2.5", "1.000", "2,5,", "1 2", "3 4", "e5", "--2", "+-2", "2,5x", "ä", "½",
                "1e5000", "0x10", "2;5", "'", "%1", "<b>3</b>", "\\"});
            break;
    }
    // The box quotes only what the field kept, so 300 x's are expected as 255.
    answer.boxText = kConvertError.arg(fieldText(answer.typed));
    return answer;
}

// Converts, but too large to count under a whole grade: a mistake like a typo.
Answer StressRobot::tooLargeToCount() {
    Answer answer;
    // These texts convert as numbers, so the expected box is the invalid-operation text, not the
    // conversion error.
    answer.typed = random_.pick(std::vector<QString>{"1e18", "3e38", "1e20", "  1E19 "});
    answer.close = confirming();
    answer.effect = Effect::Typo;
    answer.boxText = kInvalidOpError;
    return answer;
}

Answer StressRobot::fileAnswer() {
    // Rolls below 30 open a good file and 30 to 54 a damaged one. 55 to 84 type a name that cannot
    // open while at most 8 answers were given, otherwise they fall through to cancelling. 85 to 92
    // cancel, and 93 to 99 type an empty name.
    const int roll = random_.below(100);
    Answer answer;
    answer.close = confirming();
    if (roll < 30) {
        answer.file = &random_.pick(files_.good());
    } else if (roll < 55) {
        answer.file = &random_.pick(files_.damaged());
    } else if (roll < 85 && run_.answers <= 8) {
        answer.effect = Effect::AskAgain;
        const GradeFile& some = random_.pick(files_.good());
        switch (random_.below(5)) {
            case 0:
                // No file named "fehlt.txt" is written, so this name cannot open.
                answer.typed = files_.filePath(QStringLiteral("fehlt"));
                break;
            case 1:
                answer.typed = files_.path();  // a folder does not open as a file
                break;
            case 2:
                answer.typed = some.name + QStringLiteral(".txt");  // ".txt.txt"
                break;
            case 3:
                answer.typed = some.name + QLatin1Char(' ');  // used untrimmed
                break;
            default:
                // Cut off by the field somewhere in the long name: no such file.
                answer.typed = files_.filePath(QString(kMaxTextLength, QLatin1Char('n')));
                break;
        }
        return answer;
    } else if (roll < 93) {
        return cancelledAnswer(Effect::EndCommand);
    } else {
        answer.effect = Effect::EndCommand;  // empty name
        return answer;
    }
    // The stored path is typed without ".txt", and expect later decides from file->good whether
    // results or an error box follow.
    answer.typed = answer.file->name;
    answer.effect = Effect::FileOpens;
    return answer;
}

}  // namespace noten::test::stress

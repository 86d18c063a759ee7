// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "commands/interfaces.h"

class QEventLoop;
class QKeyEvent;
class QWindow;

namespace noten {

class InputDialogWindow;

// The input dialog of one "Noten eingeben" run, safe for typing ahead. One dialog window
// stays shown for the whole run and asks each grade in turn, so that every key typed reaches
// the grade it was typed for, in order, however long the program takes to answer: the text is
// taken and the field emptied on the Return key itself, and the keys typed after it are held
// until the next grade is asked or the typing-mistake box is shown, which get them in turn.
// The main window takes no key and no click while the run goes on: the keys typed on it before
// the dialog has the keyboard focus belong to the grades too. Errors are shown through `errors`;
// the error box then belongs to the dialog (see showErrorBox).
class GradeEntryDialog : public QObject, public TextInput, public ErrorReporter {
public:
    explicit GradeEntryDialog(ErrorReporter& errors);
    ~GradeEntryDialog() override;
    GradeEntryDialog(const GradeEntryDialog&) = delete;
    GradeEntryDialog& operator=(const GradeEntryDialog&) = delete;

    // The first call shows the dialog, every further one asks again in it. Enter and "OK"
    // return the field's text; Esc, "Abbrechen" and the close box return `defaultText`.
    std::string inputText(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText) override;

    // Shows the error while the dialog stays; the keys typed after the entry it is about close
    // it (Enter, Esc) before the next grade is asked.
    void showError(const Exception& error) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State {
        kTyping,  // a grade is asked: keys go to the field
        kHeld,    // an entry was taken: keys wait for what comes next
        kBox,     // the error box is up: keys go to it once it is shown
    };

    // Whether `target` is a window outside the dialog and the windows it opened.
    bool isOtherWindow(QWindow* target) const;
    // Keeps the input of the other windows from them while the run goes on: their keys go to
    // the grade asked, their pointer input, close requests and drops are dropped.
    bool blockOtherWindow(QWindow* target, QEvent* event);
    void finishEntry(bool cancelled);
    bool routeKey(QWidget* receiver, bool toOwnedWindow, QKeyEvent* key);
    // Hands the held keys on while the state does not change.
    void replayHeld();

    ErrorReporter& errors_;
    QPointer<QWidget> owner_;
    QPointer<InputDialogWindow> window_;
    QPointer<QWidget> box_;
    bool boxTakesKeys_ = false;
    State state_ = State::kHeld;
    std::string defaultText_;
    std::optional<std::string> answer_;
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    QEventLoop* loop_ = nullptr;
};

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <string>

#include "commands/interfaces.h"

class QWidget;

namespace noten {

class DialogSession;
class ErrorMessageBox;
class InputDialogWindow;

// The input dialog of one "Noten eingeben" run. One dialog window stays shown for the whole run
// and asks each grade in turn; its session hands every key typed to the grade it was typed for,
// in order, however long the program takes to answer. A typing mistake is shown in the run's
// one error box, on top of the dialog, which takes the keys typed after the mistake until it
// is closed.
class GradeEntryDialog : public TextInput, public ErrorReporter {
public:
    explicit GradeEntryDialog(DialogSession& session);
    ~GradeEntryDialog() override;
    GradeEntryDialog(const GradeEntryDialog&) = delete;
    GradeEntryDialog& operator=(const GradeEntryDialog&) = delete;

    // The first call shows the dialog, every further one asks again in it. Enter and "OK"
    // return the field's text; Esc, "Abbrechen", the close box and the program leaving return
    // `defaultText`.
    std::string inputText(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText) override;

    // Shows the typing mistake while the dialog stays, until the box is closed (Enter, Esc).
    void showError(const Exception& error) override;

private:
    DialogSession& session_;
    QPointer<QWidget> owner_;
    QPointer<InputDialogWindow> window_;
    QPointer<ErrorMessageBox> box_;
};

}  // namespace noten

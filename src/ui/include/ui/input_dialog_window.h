// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace noten {

// The window of the one-line input dialog: caption in the title bar, an optional notice line,
// the prompt above an edit field, buttons "OK" (default) and "Abbrechen". Laid out in dialog
// units of its font, centred on the primary screen. Object names for tests: "inputTextDialog",
// "inputTextNotice", "inputTextPrompt", "inputTextEdit", "okButton", "cancelButton".
// It never hides itself on an answer: OK and Enter say answered(), "Abbrechen" and Esc say
// cancelled(), and its owner decides what follows; closed, it goes and says cancelled(). Not modal
// for Qt, which would drop the keys typed on the main window before it has the keyboard focus: a
// DialogSession blocks the other windows instead and hands those keys on.
class InputDialogWindow : public QDialog {
    Q_OBJECT
    // Counts the questions asked in this window; a window that stays open for several
    // questions asks a new one each time it grows.
    Q_PROPERTY(int questionNumber READ questionNumber)

public:
    // `notice`, when not empty, stands in one line above the prompt and the window grows by
    // that line. `text` starts in the field, selected (at most 255 characters).
    InputDialogWindow(QWidget* owner, const QString& caption, const QString& prompt,
                      const QString& notice, const QString& text);

    QLineEdit* edit() const { return edit_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    int questionNumber() const { return questionNumber_; }
    // A new question in the same window: the field is emptied and focused.
    void askAgain();

    void accept() override;
    void reject() override;

protected:
    // Closed (its close box, the application quitting), it goes and counts as cancelled.
    void closeEvent(QCloseEvent* event) override;

signals:
    void answered();
    void cancelled();

private:
    QLineEdit* edit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    int questionNumber_ = 1;
};

}  // namespace noten

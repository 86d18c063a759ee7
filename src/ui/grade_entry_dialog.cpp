// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grade_entry_dialog.h"

#include <QLineEdit>
#include <QString>

#include "ui/dialog_session.h"
#include "ui/error_message_box.h"
#include "ui/input_dialog_window.h"
#include "ui/window_to_reactivate.h"

namespace noten {

GradeEntryDialog::GradeEntryDialog(DialogSession& session) : session_(session) {}

GradeEntryDialog::~GradeEntryDialog() {
    delete window_.data();
    // Keyboard input goes back to the window the user came from, whatever the window system
    // picks once the dialog is gone.
    if (owner_) {
        owner_->activateWindow();
    }
}

std::string GradeEntryDialog::inputText(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) {
    if (session_.leaving()) {
        return defaultText;
    }
    if (!window_) {
        owner_ = windowToReactivate();
        window_ = new InputDialogWindow(owner_, QString::fromStdString(caption),
                                        QString::fromStdString(prompt), QString(),
                                        QString::fromStdString(defaultText));
        QObject::connect(window_, &InputDialogWindow::answered, &session_,
                         [this] { session_.finish(true); });
        QObject::connect(window_, &InputDialogWindow::cancelled, &session_,
                         [this] { session_.finish(false); });
        window_->show();
        window_->activateWindow();
    } else if (!window_->isVisible()) {
        return defaultText;  // closed while its error box was up: cancelled
    } else {
        window_->askAgain();
        window_->edit()->setText(QString::fromStdString(defaultText));
        window_->edit()->selectAll();
    }
    if (!session_.ask(*window_) || !window_) {
        return defaultText;
    }
    const std::string text = window_->edit()->text().toStdString();
    window_->edit()->clear();
    return text;
}

void GradeEntryDialog::showError(const Exception& error) {
    if (session_.leaving() || !window_) {
        return;
    }
    if (!box_) {
        // The dialog's own window, not modal for Qt: the keys still sent to the dialog until
        // the box has the keyboard focus go to the box.
        box_ = new ErrorMessageBox(window_);
        box_->setWindowModality(Qt::NonModal);
        QObject::connect(box_, &QDialog::finished, &session_, [this] { session_.finish(true); });
    }
    box_->setMessage(QString::fromStdString(error.message()));
    box_->show();
    box_->activateWindow();
    session_.ask(*box_);
    if (box_) {
        box_->hide();
    }
    if (window_) {
        window_->activateWindow();
    }
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_dialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include "ui/dialog_session.h"
#include "ui/input_dialog_window.h"
#include "ui/window_to_reactivate.h"

namespace noten {

std::optional<std::string> InputDialog::ask(const std::string& caption, const std::string& prompt,
                                            const std::string& notice, const std::string& text) {
    if (session_.leaving()) {
        return std::nullopt;
    }
    // Parented to its owner so window managers keep it above the main window; held
    // through QPointer because the parent might destroy it during the nested event loop.
    const QPointer<QWidget> owner = windowToReactivate();
    const QPointer<InputDialogWindow> dialog = new InputDialogWindow(
        owner, QString::fromStdString(caption), QString::fromStdString(prompt),
        QString::fromStdString(notice), QString::fromStdString(text));
    QObject::connect(dialog, &InputDialogWindow::answered, &session_,
                     [this] { session_.finish(true); });
    QObject::connect(dialog, &InputDialogWindow::cancelled, &session_,
                     [this] { session_.finish(false); });
    dialog->show();
    dialog->activateWindow();

    const bool answered = session_.ask(*dialog);
    std::optional<std::string> result;
    if (dialog) {
        if (answered) {
            result = dialog->edit()->text().toStdString();
        }
        delete dialog.data();
    }
    // Keyboard input goes back to the window the user came from, whatever the window system
    // picks once the dialog is gone.
    if (owner) {
        owner->activateWindow();
    }
    return result;
}

std::string InputDialog::inputText(const std::string& caption, const std::string& prompt,
                                   const std::string& defaultText) {
    return ask(caption, prompt, "", defaultText).value_or(defaultText);
}

std::string InputDialog::inputTextAgain(const std::string& caption, const std::string& prompt,
                                        const std::string& notice, const std::string& typed) {
    return ask(caption, prompt, notice, typed).value_or("");
}

}  // namespace noten

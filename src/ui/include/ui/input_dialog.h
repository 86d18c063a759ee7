// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "commands/interfaces.h"

namespace noten {

class DialogSession;

// The one-line input dialog of the window program: caption in the title bar, the prompt above
// an edit field, buttons "OK" (Enter) and "Abbrechen" (Esc). A new dialog is built for every
// call and destroyed before the call returns; the keys typed ahead of it, from the start of
// `session` on, are its own. Object names for tests: "inputTextDialog", "inputTextPrompt",
// "inputTextEdit", "okButton", "cancelButton".
class InputDialog : public TextInput {
public:
    explicit InputDialog(DialogSession& session) : session_(session) {}

    // Shows the dialog, centred on the primary screen, with `defaultText` in the field and
    // selected (at most 255 characters). OK returns the field's text; Cancel, Esc and the close
    // box return `defaultText` unchanged. All texts are UTF-8.
    std::string inputText(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText) override;
    // The same with a notice line above the prompt ("inputTextNotice") and `typed` selected in
    // the field, so that the first key typed replaces it; Cancel, Esc and the close box return
    // an empty text.
    std::string inputTextAgain(const std::string& caption, const std::string& prompt,
                               const std::string& notice, const std::string& typed) override;

private:
    std::optional<std::string> ask(const std::string& caption, const std::string& prompt,
                                   const std::string& notice, const std::string& text);

    DialogSession& session_;
};

}  // namespace noten

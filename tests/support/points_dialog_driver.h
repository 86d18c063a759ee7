// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>

namespace noten::test {

// Opens "Punkte auswerten…" on the main window `form` with its shortcut, Ctrl+Shift+P, and
// runs `steps` on the dialog once it is shown and active. The dialog asks in a session of its
// own, not modally for Qt, so the shortcut returns only when it is answered or left; a dialog
// still open after `steps` (a failed step) is cancelled. Fails when no dialog came.
void usePointsDialog(QWidget& form, const std::function<void(QDialog&)>& steps);

// Types `keys` into whatever has the keyboard focus, character by character, "\n" as Enter,
// as a keyboard does: each key goes where the focus is when it comes.
void typeIntoFocus(const QString& keys);

// Clicks the dialog's "Punktedatei öffnen…" and chooses `path` in the file chooser.
void openPointFile(const QDialog& dialog, const QString& path);

// The text of the dialog's label or field called `name`.
QString textOf(const QDialog& dialog, const QString& name);

}  // namespace noten::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_message_box.h"

#include "ui/application_title.h"

namespace noten {

ErrorMessageBox::ErrorMessageBox(QWidget* parent)
    : QMessageBox(QMessageBox::Critical, applicationTitle(), QString(), QMessageBox::Ok, parent) {
    // Plain text is set once, so every message set later on this box shows exactly as given.
    setTextFormat(Qt::PlainText);
}

void ErrorMessageBox::setMessage(const QString& message) {
    // A message "Datei fehlt" shows as "Datei fehlt."; an empty message shows just ".".
    setText(message + QLatin1Char('.'));
}

}  // namespace noten

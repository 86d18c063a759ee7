// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

namespace noten {

// The look of every error box of the program: a stop box with one OK button, captioned with
// the application title, the message followed by "." as plain text (it may quote what the user
// typed, which is never read as markup). Who shows it decides its modality.
class ErrorMessageBox : public QMessageBox {
    Q_OBJECT

public:
    explicit ErrorMessageBox(QWidget* parent = nullptr);

    void setMessage(const QString& message);
};

}  // namespace noten

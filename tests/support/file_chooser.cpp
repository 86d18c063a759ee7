// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/file_chooser.h"

#include <QLineEdit>

namespace noten::test {

void chooseFile(QFileDialog& dialog, const QString& path) {
    dialog.selectFile(path);
    // "fileNameEdit" is the name field of Qt's widget-based dialog. When no such child exists,
    // only selectFile applies.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(path);
    }
}

}  // namespace noten::test

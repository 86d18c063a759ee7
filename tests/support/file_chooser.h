// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QString>

namespace noten::test {

// Chooses `path` in Qt's own file dialog as a user types it into the name field: selectFile()
// alone leaves the field as it is while the field has the focus.
void chooseFile(QFileDialog& dialog, const QString& path);

}  // namespace noten::test

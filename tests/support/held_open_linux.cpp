// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/held_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace noten::test {

bool heldOpen(const QString& path) {
    // The canonical path is compared so that relative or linked spellings of `path` match the
    // targets of the descriptor links. QDir::System also lists links to pipes and sockets.
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& entry : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(descriptors.filePath(entry)) == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace noten::test

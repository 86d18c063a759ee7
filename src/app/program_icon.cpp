// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace noten {

QIcon programIcon() {
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icons"));
    for (const QString& name : pictures.entryList(QDir::Files)) {
        // Read as PNG alone: a reader left to find the format asks every image format plugin
        // first, and so loads them all, the SVG one included.
        QImageReader reader(pictures.filePath(name), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace noten {

QIcon programIcon() {
    QIcon icon;
    for (const int size : kProgramIconSizes) {
        // Read as PNG alone: a reader left to find the format asks every image format plugin
        // first, and so loads them all, the SVG one included.
        QImageReader reader(QStringLiteral(":/icons/buildings-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace noten

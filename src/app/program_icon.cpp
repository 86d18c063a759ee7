// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_icon.h"

namespace noten {

QIcon builtInProgramIcon() {
    QIcon icon(QStringLiteral(":/icons/buildings.svg"));
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/buildings-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QIcon programIcon() {
    return QIcon::fromTheme(kApplicationId, builtInProgramIcon());
}

}  // namespace noten

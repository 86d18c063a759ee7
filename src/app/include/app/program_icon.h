// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace noten {

// The program's application id: the name of its desktop entry and of its icon in the theme.
inline const QString kApplicationId = QStringLiteral("de.notenstatistik.Notenstatistik");

// The sizes in pixels of the icon's pictures built into the program. The drawing's edges lie on
// its 32-unit grid, so at 64 and 128 pixels it is exactly the 256-pixel picture reduced, which
// Qt and the desktop do themselves.
inline const QList<int> kProgramIconSizes = {16, 32, 48, 256};

// The program icon (a drawing of tall buildings) from its pictures built into the program,
// one for each size above: no icon theme is searched and no SVG engine is loaded for it. The
// drawing itself is installed into the icon theme for menus and docks.
QIcon programIcon();

}  // namespace noten

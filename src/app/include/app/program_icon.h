// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace noten {

// The program's application id: the name of its desktop entry and of its icon in the theme.
inline const QString kApplicationId = QStringLiteral("de.notenstatistik.Notenstatistik");

// The program icon (a drawing of tall buildings) from its pictures built into the program
// (src/app/icons/buildings-<pixels>.png, 16 to 256 pixels): no icon theme is searched and no
// SVG engine is loaded for it. The drawing itself is installed into the icon theme for menus
// and docks. It has no pictures at 64 and 128 pixels: the drawing's edges lie on its 32-unit
// grid, so there it is exactly the 256-pixel picture reduced, which Qt and the desktop do.
QIcon programIcon();

}  // namespace noten

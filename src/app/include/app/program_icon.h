// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace noten {

// The program's application id: the name of its desktop entry and of its icon in the theme.
inline const QString kApplicationId = QStringLiteral("de.notenstatistik.Notenstatistik");

// The program icon (a drawing of tall buildings): the installed theme icon where the desktop
// has one, otherwise the drawing built into the program, as an SVG for every size and as
// pictures at 16, 32 and 48 pixels for systems without the SVG icon engine.
QIcon programIcon();

// The built-in drawing alone.
QIcon builtInProgramIcon();

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sans_serif_font.h"

#include <QStringList>

namespace noten {

// The stored layout's "MS Sans Serif" is a bitmap font, which Qt 6 does not draw. On Windows
// the window names its TrueType twin with the same widths, which every Windows has, then the
// font of Windows' own dialogs and Tahoma (Wine's dialog font): a name the system does not have
// would fall back to a font of the platform's choosing, under Wine a serif one. Elsewhere
// "Sans Serif" is the sans-serif the system is configured with.
QFont sansSerifFont() {
    QFont font;
#ifdef Q_OS_WIN
    font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Segoe UI"),
                      QStringLiteral("Tahoma")});
#else
    font.setFamily(QStringLiteral("Sans Serif"));
#endif
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace noten

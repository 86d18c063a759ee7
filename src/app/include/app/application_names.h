// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace noten {

// Names the application for Qt, once the application object exists. The application name is
// the desktop entry's id: Qt's X11 platform names the window's class (WM_CLASS) after it, and
// the entry's StartupWMClass repeats it, so that a dock groups the window with its launcher.
// The organization is the program's own name: whatever is stored through QSettings with the
// application's names goes under it (HKCU\Software\Notenstatistik on Windows,
// ~/.config/Notenstatistik on Linux) rather than under the desktop entry's id.
void nameApplication();

}  // namespace noten

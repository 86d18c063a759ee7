// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace noten {

// The window that a modal window (a dialog, the error box) belongs to and gives the keyboard
// back to: the active one, or, right after another modal window closed and before the window
// system has activated anything, the program's visible main window. Null when there is none.
QWidget* windowToReactivate();

}  // namespace noten

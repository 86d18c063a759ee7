// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_to_reactivate.h"

#include <QApplication>
#include <QWidget>

namespace noten {

// Prefers the application's active window; otherwise the first visible top-level widget of plain
// window type, which skips dialogs and tool windows.
QWidget* windowToReactivate() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window) {
            return window;
        }
    }
    // Null when no such window exists.
    return nullptr;
}

}  // namespace noten

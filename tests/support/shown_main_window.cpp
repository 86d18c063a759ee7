// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/shown_main_window.h"

#include <QtGlobal>
#include <QtTest>

namespace noten::test {

// Delegates to the other constructor with an empty folder name.
ShownMainWindow::ShownMainWindow() : ShownMainWindow(QString()) {}

ShownMainWindow::ShownMainWindow(const QString& settingsFolder) : settings(settingsFolder) {
    if (!show()) {
        // qFatal ends the whole test program, not just the running test.
        qFatal("main window did not become active");
    }
}

// Used both at construction and after "Quit" has hidden the window. The result depends on
// qWaitForWindowActive's timeout.
bool ShownMainWindow::show() {
    form.show();
    form.activateWindow();  // no window manager does it here
    return QTest::qWaitForWindowActive(&form);
}

}  // namespace noten::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/error_box.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "ui/error_message_box.h"
#include "ui/window_to_reactivate.h"

namespace noten {

void showErrorBox(const QString& message) {
    // Taken before exec, which activates the box itself; a QPointer turns null if that window is
    // destroyed while the box is open, so the check below skips it.
    const QPointer<QWidget> previouslyActive = windowToReactivate();
    ErrorMessageBox box;
    box.setMessage(message);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (previouslyActive) {
        previouslyActive->activateWindow();
    }
}

void showErrorBox(const Exception& error) {
    showErrorBox(QString::fromStdString(error.message()));
}

// Does nothing when no widget holds the mouse.
void releaseMouseGrab() {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/error_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "app/application_title.h"
#include "ui/input_dialog_window.h"
#include "ui/window_to_reactivate.h"

namespace noten {

namespace {

// The box of a dialog that passes its keys on (a grade entry): the dialog's own window, which
// blocks nothing, since the entry already blocks every other window and must still receive
// the keys typed before the box took the focus, to hand them on. It is kept, hidden, until the
// dialog goes, so that keys the window system still sends to it after it closed are not lost.
void showOwnedErrorBox(QWidget& owner, const QString& message) {
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Critical, applicationTitle(), message + QLatin1Char('.'),
                        QMessageBox::Ok, &owner);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::NonModal);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(box, &QDialog::finished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    box->show();
    box->activateWindow();
    if (!finished && box) {
        loop.exec();
    }
    if (box) {
        box->hide();
    }
}

// The dialog that asks now and passes its keys on: shown, and not modal for Qt, since it blocks
// the other windows itself; none while a modal window is up.
InputDialogWindow* askingDialogPassingKeysOn() {
    if (QApplication::activeModalWidget() != nullptr) {
        return nullptr;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<InputDialogWindow*>(window);
        if (dialog != nullptr && dialog->isVisible() && dialog->passesKeysOn()) {
            return dialog;
        }
    }
    return nullptr;
}

}  // namespace

void showErrorBox(const QString& message) {
    const QPointer<QWidget> previouslyActive = windowToReactivate();

    if (InputDialogWindow* asking = askingDialogPassingKeysOn()) {
        showOwnedErrorBox(*asking, message);
    } else {
        QMessageBox box(QMessageBox::Critical, applicationTitle(), message + QLatin1Char('.'),
                        QMessageBox::Ok);
        // The message may quote what the user typed: never read it as markup.
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }

    if (previouslyActive) {
        previouslyActive->activateWindow();
    }
}

void showErrorBox(const Exception& error) {
    showErrorBox(QString::fromStdString(error.message()));
}

void releaseMouseGrab() {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application_names.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "app/program_icon.h"

namespace noten {

// Called by main right after the QApplication is built; the application name and the desktop file
// name are both the same id, kApplicationId.
void nameApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Notenstatistik"));
    QCoreApplication::setApplicationName(kApplicationId);
    QGuiApplication::setDesktopFileName(kApplicationId);
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fresh_settings.h"

#include <QSettings>
#include <QtGlobal>

namespace noten::test {

FreshSettings::FreshSettings() : FreshSettings(QString()) {}

FreshSettings::FreshSettings(const QString& folder)
    : folder_(folder.isEmpty() ? fresh_.path() : folder) {
    if (!fresh_.isValid()) {
        qFatal("no temporary folder for the settings");
    }
    // An INI file on every system (the registry on Windows could not be moved).
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_);
}

QString FreshSettings::folder() const {
    return folder_;
}

}  // namespace noten::test

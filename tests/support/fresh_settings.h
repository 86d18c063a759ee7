// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace noten::test {

// Settings of the program's own names that start empty and go with the object: every QSettings
// made while it lives (the program's recent files and folders) is kept in a temporary folder,
// never in the user's settings or the registry, on every system.
class FreshSettings {
public:
    FreshSettings();
    // Settings kept in `folder` (from an earlier run) in place of a fresh one.
    explicit FreshSettings(const QString& folder);

    QString folder() const;

private:
    QTemporaryDir fresh_;
    QString folder_;
};

}  // namespace noten::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Where what is stored with the application's names goes: under the program's own name, while
// the desktop entry's id stays the application name that names the window's class.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include "app/application_names.h"
#include "app/program_icon.h"

class ApplicationNamesTest : public QObject {
    Q_OBJECT

private slots:
    void settingsUnderTheProgramsOwnName() {
        noten::nameApplication();
        QCOMPARE(QCoreApplication::applicationName(), noten::kApplicationId);
        QCOMPARE(QGuiApplication::desktopFileName(), noten::kApplicationId);
        const QString stored = QSettings().fileName();
#ifdef Q_OS_WIN
        QCOMPARE(stored, QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Notenstatistik\\") +
                             noten::kApplicationId);
#else
        QCOMPARE(stored, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/Notenstatistik/") + noten::kApplicationId +
                             QStringLiteral(".conf"));
#endif
    }
};

QTEST_MAIN(ApplicationNamesTest)

#include "application_names_test.moc"

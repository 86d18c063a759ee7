// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QtTest>

// The main function of a Qt Test class whose typed and shown numbers follow the German locale
// whatever the environment says: the locale is pinned before the application reads it.
#define NOTEN_GERMAN_TEST_MAIN(TestClass)       \
    int main(int argc, char* argv[]) {          \
        qputenv("LC_ALL", "de_DE.UTF-8");       \
        QApplication application(argc, argv);   \
        TestClass test;                         \
        QTEST_SET_MAIN_SOURCE_PATH              \
        return QTest::qExec(&test, argc, argv); \
    }

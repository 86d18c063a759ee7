// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/shown_window_test.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "app/german_translations.h"
#include "core/floating_point.h"
#include "support/modal_script.h"
#include "support/window_readout.h"

namespace noten::test {

// Static because it runs once per test class, before any window exists.
void ShownWindowTest::setUpProgram() {
    setupFloatingPointEnvironment();
    QVERIFY(installGermanTranslations(*qApp));
}

void ShownWindowTest::init() {
    // emplace destroys any window still held before building a new one with zero statistics.
    window_.emplace();
    QCOMPARE(form().decimalSeparator(), ',');
}

void ShownWindowTest::cleanup() {
    // The window is destroyed first, so any modal dialog still open afterwards is one that it left
    // behind.
    window_.reset();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void ShownWindowTest::click(const char* name) {
    auto* button = form().findChild<QPushButton*>(QLatin1String(name));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The script is filled before the click because "Noten eingeben" asks in modal dialogs that block
// the click. The final "0" ends the input.
void ShownWindowTest::evaluateTyped(const QStringList& grades) {
    ModalScript script;
    for (const QString& grade : grades) {
        script.type(grade);
    }
    script.type(QStringLiteral("0"));
    click("Button1");
    QVERIFY2(script.unexpected().isEmpty(), qPrintable(script.unexpected().join("; ")));
    // Every scripted answer must have been used, or the command asked fewer times than expected.
    QCOMPARE(script.stepsLeft(), std::size_t{0});
    // The window is activated explicitly because no window manager reactivates it once the dialog
    // is gone.
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
}

void ShownWindowTest::verifyResults(const QString& mean, const QString& deviation,
                                    const QString& count, const QString& bars) {
    test::verifyResults(form(), mean, deviation, count, bars);
}

}  // namespace noten::test

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "support/shown_main_window.h"

namespace noten::test {

// Base of the Qt Test classes that drive the program through its main window: the program's
// start-up set-up once, a fresh program for every test function (zero statistics, blank
// fields, the window shown and active, decimal comma), and no modal window left after it.
// A test class that needs more in initTestCase() declares its own and calls setUpProgram();
// one that needs more around each test function declares its own init() or cleanup() and
// calls this class's there.
class ShownWindowTest : public QObject {
    Q_OBJECT

protected:
    TForm1& form() { return window_->form; }
    GradeStatistics& statistics() { return window_->statistics; }
    // Where the window's settings are kept: a later window made on them sees what it stored.
    QString settingsFolder() const { return window_->settings.folder(); }

    // What the program sets up at start: the floating-point environment, German translations.
    static void setUpProgram();
    // Clicks the window's button `name` ("Button1" to "Button4") with the mouse.
    void click(const char* name);
    // Types `grades` and 0 into "Noten eingeben", and activates the window again afterwards, as
    // a window manager does once the dialog is gone.
    void evaluateTyped(const QStringList& grades);
    // The result fields and the bars ("c1 c2 c3 c4 c5 c6") show these.
    void verifyResults(const QString& mean, const QString& deviation, const QString& count,
                       const QString& bars);

protected slots:
    void init();
    void cleanup();

private slots:
    void initTestCase() { setUpProgram(); }

private:
    std::optional<ShownMainWindow> window_;
};

}  // namespace noten::test

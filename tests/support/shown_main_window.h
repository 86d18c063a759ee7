// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/error_box_reporter.h"
#include "stats/grade_statistics.h"
#include "support/fresh_settings.h"
#include "ui/tform1.h"

namespace noten::test {

// The main window as a user meets it after start: a fresh zero record, no settings from earlier
// runs, errors shown in the error box, the window shown and active. A window that does not become
// active ends the test program, as nothing after it could be trusted.
struct ShownMainWindow {
    ShownMainWindow();
    // The same on the settings kept in `settingsFolder`, as a later run of the program finds them.
    explicit ShownMainWindow(const QString& settingsFolder);

    // Shows the window again (after "Quit" hid it); false when it did not become active.
    bool show();

    FreshSettings settings;
    GradeStatistics statistics;
    ErrorBoxReporter errors;
    TForm1 form{statistics, errors};
};

}  // namespace noten::test

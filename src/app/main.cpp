// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include "app/application_names.h"
#include "app/error_box.h"
#include "app/error_box_reporter.h"
#include "app/german_translations.h"
#include "app/program_icon.h"
#include "app/registration_switch.h"
#include "core/errors.h"
#include "core/floating_point.h"
#include "stats/grade_statistics.h"
#include "ui/tform1.h"

// The exit code is 0 on every path.
int main(int argc, char* argv[]) {
    // Checked before QApplication is built, so a registration switch ends the program without a
    // display connection or any window.
    if (noten::hasRegistrationSwitch(argc, argv)) {
        return 0;
    }

    // Before anything computes; a failure can be shown only once the application exists.
    std::optional<QString> startError;
    try {
        noten::setupFloatingPointEnvironment();
    } catch (const noten::Exception& error) {
        startError = QString::fromStdString(error.message());
    }

    QApplication application(argc, argv);
    noten::nameApplication();
    QApplication::setWindowIcon(noten::programIcon());
    noten::installGermanTranslations(application);
    // Shown only now, after names, icon and German texts are in place, so the box carries the
    // program's title, icon and translated button.
    if (startError) {
        noten::showErrorBox(*startError);
        return 0;
    }

    noten::GradeStatistics statistics;
    noten::ErrorBoxReporter errors;
    // Built inside the try so that a failing TForm1 constructor is shown rather than escaping
    // main; statistics and errors are declared before form, so they are destroyed after it.
    std::unique_ptr<noten::TForm1> form;
    try {
        form = std::make_unique<noten::TForm1>(statistics, errors);
    } catch (const noten::Exception& error) {
        noten::showErrorBox(QString::fromStdString(error.message()));
        return 0;
    } catch (const std::exception& error) {
        noten::showErrorBox(QString::fromLocal8Bit(error.what()));
        return 0;
    }
    form->show();
    QApplication::exec();
    return 0;
}

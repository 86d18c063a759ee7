// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/error_box.h"
#include "app/error_box_reporter.h"
#include "app/german_translations.h"
#include "app/registration_switch.h"
#include "core/errors.h"
#include "core/floating_point.h"
#include "stats/grade_statistics.h"
#include "ui/tform1.h"

namespace {

// The window icon, rendered from icons/buildings.svg beforehand at the sizes of title bars and
// task bars. Larger sizes (task switchers) come from the installed theme icon, which desktops
// find through the desktop file name; each further size here would cost every window that
// opens a conversion and an icon property of its own. Stored as uncompressed bitmaps (the
// drawing has no transparency), which the toolkit reads itself: a PNG would load the PNG and
// zlib code, an SVG the SVG renderer. The format is named, since probing the content would
// load every image format plugin.
QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QImageReader reader(QStringLiteral(":/icons/buildings-%1.bmp").arg(size), "bmp");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// Sets the program icon once the watched window has painted its first frame, which does not
// need the icon and so appears sooner.
class IconAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Posted, so it runs after this paint has been put on the screen.
            QTimer::singleShot(0, this, [] { QApplication::setWindowIcon(programIcon()); });
        }
        return false;
    }
};

// A start that fails shows only the error box, with the program icon, and ends.
void showStartError(const QString& message) {
    QApplication::setWindowIcon(programIcon());
    noten::showErrorBox(message);
}

// The font database reads the system's font configuration (on Linux a few dozen XML files) when
// the window measures its first text, and the accessibility bridge connects to the session bus,
// and waits for it, when the window sets its first text: two waits one after the other on the
// main thread. Filled on a second thread from the start instead, the database is ready sooner;
// a font request that comes first waits for it, as the database is locked while it is filled.
// Without a second thread the main thread fills it, as before.
std::jthread startFillingFontDatabase() {
#ifdef __GLIBC__
    // The database stays for the whole run; filled on a thread with a heap of its own, it would
    // leave that heap's freed pages resident (about 100 KB). The program's other threads are
    // the toolkit's and allocate little, so all share the one heap.
    mallopt(M_ARENA_MAX, 1);
#endif
    try {
        return std::jthread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {
        return {};
    }
}

}  // namespace

// The exit code is 0 on every path.
int main(int argc, char* argv[]) {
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

    // The window matches regular expressions a few times only (the chart reading its label
    // format): compiling them to machine code would cost more memory than it saves time.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT")) {
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    }
    QApplication application(argc, argv);
    const std::jthread fontDatabaseFiller = startFillingFontDatabase();
    noten::installGermanTranslationsBeforeFirstContextMenu(application);
    // The desktop entry's id names the window's class too (WM_CLASS, which the entry's
    // StartupWMClass repeats), so that a dock groups the window with its launcher.
    const QString desktopId = QStringLiteral("de.notenstatistik.Notenstatistik");
    QCoreApplication::setApplicationName(desktopId);
    QGuiApplication::setDesktopFileName(desktopId);
    if (startError) {
        showStartError(*startError);
        return 0;
    }

    noten::GradeStatistics statistics;
    noten::ErrorBoxReporter errors;
    std::unique_ptr<noten::TForm1> form;
    try {
        form = std::make_unique<noten::TForm1>(statistics, errors);
    } catch (const noten::Exception& error) {
        showStartError(QString::fromStdString(error.message()));
        return 0;
    } catch (const std::exception& error) {
        showStartError(QString::fromLocal8Bit(error.what()));
        return 0;
    }
    IconAfterFirstPaint iconSetter;
    form->installEventFilter(&iconSetter);
    form->show();
    QApplication::exec();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What "Öffnen…" remembers outlives the program: a second run of it, a process of its own on
// the same settings, starts the file chooser in the folder the first run chose from and offers
// the file under "Zuletzt ausgewertet". The second run is this test program started again.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <optional>

#include "app/application_names.h"
#include "app/error_box_reporter.h"
#include "app/german_translations.h"
#include "stats/grade_statistics.h"
#include "support/fresh_settings.h"
#include "support/modal_answerer.h"
#include "support/window_readout.h"
#include "ui/grade_file_history.h"
#include "ui/tform1.h"

namespace {

const char* const kSecondRun = "--second-run";

// A run of the program: its window as it starts, shown and active.
struct ProgramRun {
    ProgramRun() {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) {
            qFatal("main window did not become active");
        }
    }
    noten::GradeStatistics statistics;
    noten::ErrorBoxReporter errors;
    noten::TForm1 form{statistics, errors};
};

// Ctrl+O in `run`; the chooser is answered with `path`, or left with Esc when it is empty.
// Returns the folder it started in, nothing when it did not open.
std::optional<QString> useChooser(ProgramRun& run, const QString& path) {
    std::optional<QString> folder;
    noten::test::whenModal<QFileDialog>([&folder, path](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (path.isEmpty() || name == nullptr) {
            dialog->reject();
            return;
        }
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::keyClick(&run.form, Qt::Key_O, Qt::ControlModifier);
    if (!QTest::qWaitFor([&] { return folder.has_value(); }, 5000) ||
        !QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000)) {
        return std::nullopt;
    }
    return folder;
}

// The second run: prints the folder its chooser starts in, then its recent files, one a line.
int secondRun(const QString& settingsFolder) {
    const noten::test::FreshSettings settings(settingsFolder);
    ProgramRun run;
    const std::optional<QString> folder = useChooser(run, QString());
    if (!folder) {
        std::fputs("the file chooser did not open\n", stderr);
        return 1;
    }
    QStringList lines{*folder};
    lines.append(noten::GradeFileHistory().recentFiles());
    std::fputs((lines.join(u'\n') + u'\n').toUtf8().constData(), stdout);
    return 0;
}

}  // namespace

class OpenFolderRestartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(noten::installGermanTranslations(*qApp)); }

    void secondRunStartsWhereTheFirstChoseFrom() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString classFolder = folder.filePath(QStringLiteral("Schule/Übung 7b"));
        QVERIFY(QDir().mkpath(classFolder));
        const QString gradeFile = classFolder + QStringLiteral("/Mathe ä.txt");
        QFile file(gradeFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2\n1 3\n");
        file.close();

        const noten::test::FreshSettings settings;
        {
            ProgramRun first;
            QVERIFY(useChooser(first, gradeFile).has_value());
            noten::test::verifyResults(first.form, "2", "1", "2", "1 0 1 0 0 0");
        }

        QProcess second;
        second.start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(kSecondRun), settings.folder()});
        QVERIFY(second.waitForFinished(60000));
        const QByteArray errors = second.readAllStandardError();
        QCOMPARE(second.exitCode(), 0);
        // Lines end in CR LF on Windows, where standard output is a text stream.
        const QStringList lines = QString::fromUtf8(second.readAllStandardOutput())
                                      .remove(u'\r')
                                      .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, QStringList({classFolder, gradeFile}));
        QVERIFY2(!errors.contains("QFATAL"), errors.constData());
    }
};

int main(int argc, char* argv[]) {
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication application(argc, argv);
    noten::nameApplication();
    // The toolkit's own chooser, which a test can answer, wherever a native one exists.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    if (argc == 3 && qstrcmp(argv[1], kSecondRun) == 0) {
        if (!noten::installGermanTranslations(application)) {
            return 1;
        }
        return secondRun(QString::fromLocal8Bit(argv[2]));
    }
    OpenFolderRestartTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "open_folder_restart_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The grade files the program remembers from one run to the next, without a window: the last
// eight evaluated, newest first, each once, and the folder the file chooser showed last.
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/grade_file_history.h"

namespace {

// A history in a settings file of its own, as a later run of the program reads it.
noten::GradeFileHistory historyIn(const QString& file) {
    return noten::GradeFileHistory(std::make_unique<QSettings>(file, QSettings::IniFormat));
}

}  // namespace

class GradeFileHistoryTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    int run_ = 0;

    // A settings file that no other test function has written.
    QString freshSettingsFile() {
        return folder_.filePath(QStringLiteral("run%1.ini").arg(++run_));
    }
    QString file(const QString& name) const { return folder_.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    // Each evaluation puts its file first; one evaluated again moves up instead of standing
    // twice; the ninth pushes the oldest out. What is stored is what a later run reads.
    void newestFirstEachOnceAtMostEight_data() {
        QTest::addColumn<QStringList>("evaluated");
        QTest::addColumn<QStringList>("recent");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("newest first") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"};
        QTest::newRow("again moves up")
            << QStringList{"a", "b", "c", "a"} << QStringList{"a", "c", "b"};
        QTest::newRow("the newest again") << QStringList{"a", "b", "b"} << QStringList{"b", "a"};
        QTest::newRow("eight kept") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}
                                    << QStringList{"8", "7", "6", "5", "4", "3", "2", "1"};
        QTest::newRow("the ninth pushes out the oldest")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}
            << QStringList{"9", "8", "7", "6", "5", "4", "3", "2"};
        QTest::newRow("an old one again keeps the rest")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "2"}
            << QStringList{"2", "9", "8", "7", "6", "5", "4", "3"};
    }
    void newestFirstEachOnceAtMostEight() {
        QFETCH(QStringList, evaluated);
        QFETCH(QStringList, recent);
        const QString settings = freshSettingsFile();
        {
            noten::GradeFileHistory history = historyIn(settings);
            for (const QString& name : evaluated) {
                history.noteEvaluated(file(name + QStringLiteral(".txt")));
            }
        }
        QStringList expected;
        for (const QString& name : recent) {
            expected.append(file(name + QStringLiteral(".txt")));
        }
        QCOMPARE(historyIn(settings).recentFiles(), expected);
    }

    // Stored as absolute, clean paths, so that a file evaluated by a relative name or through
    // "." and ".." is one entry, whatever the working folder of a later run.
    void pathsAreStoredAbsolute() {
        noten::GradeFileHistory history = historyIn(freshSettingsFile());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder_.path()));
        history.noteEvaluated(QStringLiteral("klasse.txt"));
        history.noteEvaluated(QStringLiteral("./sub/../klasse.txt"));
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(history.recentFiles(), QStringList{file(QStringLiteral("klasse.txt"))});
    }

    // A file that no longer opens leaves the list; the others keep their order.
    void forgottenFileLeaves() {
        noten::GradeFileHistory history = historyIn(freshSettingsFile());
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            history.noteEvaluated(file(QLatin1String(name)));
        }
        history.forget(file(QStringLiteral("b.txt")));
        history.forget(file(QStringLiteral("nie.txt")));  // never in it: nothing changes
        QCOMPARE(history.recentFiles(),
                 QStringList({file(QStringLiteral("c.txt")), file(QStringLiteral("a.txt"))}));
    }

    // A settings file edited by hand: empty entries and repeats are passed over, and no more
    // than eight are offered.
    void editedSettingsAreReadSafely() {
        const QString settingsFile = freshSettingsFile();
        {
            QSettings settings(settingsFile, QSettings::IniFormat);
            QStringList stored{"", "/a.txt", "/a.txt", ""};
            for (int i = 1; i <= 10; ++i) {
                stored.append(QStringLiteral("/%1.txt").arg(i));
            }
            settings.setValue(QStringLiteral("gradeFiles/recent"), stored);
        }
        const QStringList recent = historyIn(settingsFile).recentFiles();
        QCOMPARE(recent, QStringList({"/a.txt", "/1.txt", "/2.txt", "/3.txt", "/4.txt", "/5.txt",
                                      "/6.txt", "/7.txt"}));
    }

    // The folder last chosen from, while it exists; before any and once it is gone, the user's
    // documents, or the home folder where there are none.
    void openFolderFallsBackWhenGone() {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString fallback =
            !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
        const QString settings = freshSettingsFile();
        QCOMPARE(historyIn(settings).openFolder(), fallback);

        const QString chosen = file(QStringLiteral("Klassen/Übung 7b"));
        QVERIFY(QDir().mkpath(chosen));
        historyIn(settings).noteOpenFolder(chosen);
        QCOMPARE(historyIn(settings).openFolder(), chosen);

        QVERIFY(QDir(chosen).removeRecursively());
        QCOMPARE(historyIn(settings).openFolder(), fallback);
    }
};

QTEST_GUILESS_MAIN(GradeFileHistoryTest)

#include "grade_file_history_test.moc"

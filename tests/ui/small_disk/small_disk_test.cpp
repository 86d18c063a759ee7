// SPDX-License-Identifier: GPL-3.0-or-later
// The Notenspiegel's PDF onto a nearly full disk, through "Als PDF speichern…" and through
// printing into a file, and the grades of a long grade file through "Noten speichern…": with
// too little left, the error box names the file and the full disk, no file is left
// half-written and an earlier file of that name stays as it was.
// Runs as an ordinary user on a small tmpfs that NOTEN_SMALL_DISK names (on_small_disk.sh).
#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "support/chart_menu.h"
#include "support/file_chooser.h"
#include "support/german_test_main.h"
#include "support/modal_answerer.h"
#include "support/modal_script.h"
#include "support/print_dialog.h"
#include "support/shown_window_test.h"

namespace {

enum class Way { SavePdf, PrintIntoFile, SaveGrades };

const QString kFiller = QStringLiteral("belegt");

}  // namespace

Q_DECLARE_METATYPE(Way)

class SmallDiskTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    // Types 2,5, 1 and 4 in "Noten eingeben".
    void evaluateTypedGrades() {
        noten::test::ModalScript script;
        script.type(QStringLiteral("2,5")).type(QStringLiteral("1")).type(QStringLiteral("4"));
        script.type(QStringLiteral("0"));
        click("Button1");
        QVERIFY2(script.unexpected().isEmpty(), qPrintable(script.unexpected().join("; ")));
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
    }

    // Evaluates a grade file of 1000 grades of ten to twelve characters each: its grades
    // take more than 10 KB as a grade file.
    void evaluateLongGradeFile() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("lang.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1000\n");
        for (int i = 0; i < 1000; ++i) {
            file.write(QByteArray::number(1.0 + i / 1000.0 + 1e-7, 'f', 9) + '\n');
        }
        file.close();
        noten::test::ModalScript script;
        script.type(folder.filePath(QStringLiteral("lang")));
        click("Button3");
        QVERIFY2(script.unexpected().isEmpty(), qPrintable(script.unexpected().join("; ")));
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
    }

    // Writes the PDF, or the grades, to `path` the chosen way, agreeing to replace an existing
    // file, and records the box that follows, if one does.
    void writeFile(Way way, const QString& path, noten::test::SeenBox& box) {
        bool answered = false;
        // Lives only while the command runs, so that no later window is answered by it.
        noten::test::ModalAnswerer answerer([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                answered = true;
                noten::test::chooseFile(*dialog, path);
                if (QFile::exists(path)) {
                    // Asked within accept(), while this answerer is still busy.
                    noten::test::whenModal<QMessageBox>(
                        [](QMessageBox* question) { question->button(QMessageBox::Yes)->click(); });
                }
                QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            } else if (auto* printDialog = qobject_cast<QPrintDialog*>(modal)) {
                answered = true;
                noten::test::printIntoFile(*printDialog, path);
            } else if (auto* shown = qobject_cast<QMessageBox*>(modal)) {
                box.shown = true;
                box.text = shown->text();
                box.icon = shown->icon();
                shown->button(QMessageBox::Ok)->click();
            } else {
                modal->close();
            }
        });
        if (way == Way::SavePdf) {
            noten::test::OfferedActions offered;
            noten::test::useChartMenu(
                form(), noten::test::chooseAction(QStringLiteral("Als PDF speichern…")), offered);
        } else {
            form().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form()));
            QTest::keyClick(&form(), way == Way::SaveGrades ? Qt::Key_S : Qt::Key_P,
                            Qt::ControlModifier);
        }
        QVERIFY(answered);
    }

    // Fills the disk until `kilobytes` are left.
    void leaveFree(qint64 kilobytes) {
        const qint64 fill = QStorageInfo(disk_.path()).bytesAvailable() - kilobytes * 1024;
        QVERIFY(fill >= 0);
        QFile filler(disk_.filePath(kFiller));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        QCOMPARE(filler.write(QByteArray(fill, 'x')), fill);
        QVERIFY(filler.flush());
        filler.close();
        QCOMPARE(QStorageInfo(disk_.path()).bytesAvailable(), kilobytes * 1024);
    }

    QStringList diskEntries() const {
        return disk_.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QDir disk_;
    QByteArray wholePdf_;

private slots:
    void initTestCase() {
        QVERIFY2(geteuid() != 0, "needs an ordinary user: root may write into any folder");
        const QString disk = qEnvironmentVariable("NOTEN_SMALL_DISK");
        QVERIFY2(!disk.isEmpty(), "needs a small disk of its own: run through on_small_disk.sh");
        disk_.setPath(disk);
        setUpProgram();
    }

    void init() {
        ShownWindowTest::init();
        for (const QString& entry : diskEntries()) {
            QVERIFY(disk_.remove(entry));
        }
    }

    // On the empty disk the PDF is written whole; it is larger than the space the cases
    // below leave, so each of them must fail. Its bytes are the earlier file they keep.
    void writesTheWholePdfOnAnEmptyDisk() {
        evaluateTypedGrades();
        for (const Way way : {Way::SavePdf, Way::PrintIntoFile}) {
            const QString path = disk_.filePath(QStringLiteral("voll.pdf"));
            QFile::remove(path);
            noten::test::SeenBox box;
            writeFile(way, path, box);
            QVERIFY(QFile::exists(path));
            QVERIFY2(!box.shown, qPrintable(box.text));
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadOnly));
            wholePdf_ = written.readAll();
            QVERIFY(wholePdf_.startsWith("%PDF-"));
            QVERIFY(wholePdf_.trimmed().endsWith("%%EOF"));
            QVERIFY2(wholePdf_.size() > 16 * 1024, QByteArray::number(wholePdf_.size()));
        }
    }

    void aFullDiskLeavesNoBrokenFile_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<qint64>("freeKilobytes");
        QTest::addColumn<bool>("earlierFile");
        for (const auto& [way, name] : {std::pair{Way::SavePdf, "Als PDF speichern"},
                                        std::pair{Way::PrintIntoFile, "In PDF-Datei drucken"}}) {
            for (const qint64 free : {0, 8, 12, 16}) {
                for (const bool earlier : {false, true}) {
                    QTest::addRow("%s, %lld KB frei%s", name, static_cast<long long>(free),
                                  earlier ? ", alte Datei" : "")
                        << way << free << earlier;
                }
            }
        }
        // The grade file takes a little more than 10 KB. (An earlier file kept is the whole-file
        // writer's, which the PDF's rows show.)
        for (const qint64 free : {0, 4, 8}) {
            QTest::addRow("Noten speichern, %lld KB frei", static_cast<long long>(free))
                << Way::SaveGrades << free << false;
        }
    }

    void aFullDiskLeavesNoBrokenFile() {
        QFETCH(Way, way);
        QFETCH(qint64, freeKilobytes);
        QFETCH(bool, earlierFile);
        QVERIFY2(!wholePdf_.isEmpty(), "needs the PDF of writesTheWholePdfOnAnEmptyDisk");
        const QString fileName =
            way == Way::SaveGrades ? QStringLiteral("voll.txt") : QStringLiteral("voll.pdf");
        const QString path = disk_.filePath(fileName);
        if (earlierFile) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            QCOMPARE(earlier.write(wholePdf_), wholePdf_.size());
            earlier.close();
        }
        if (way == Way::SaveGrades) {
            evaluateLongGradeFile();
        } else {
            evaluateTypedGrades();
        }
        leaveFree(freeKilobytes);

        noten::test::SeenBox box;
        writeFile(way, path, box);
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("'") + path +
                               QStringLiteral("' lässt sich nicht speichern: kein Platz mehr "
                                              "auf dem Datenträger."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        if (earlierFile) {
            QCOMPARE(diskEntries(), QStringList({kFiller, fileName}));
            QFile kept(path);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QVERIFY(kept.readAll() == wholePdf_);
        } else {
            QCOMPARE(diskEntries(), QStringList({kFiller}));
        }
    }
};

NOTEN_GERMAN_TEST_MAIN(SmallDiskTest)

#include "small_disk_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// "Punkte auswerten…" on the real widgets: scores typed row by row and graded at once, the key
// table following the typing, a point file chosen in the file chooser, the results and the
// chart's title after OK, copying them, and the key remembered for the next window. The
// settings go to a folder of the test's own.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/application_names.h"
#include "chart/distribution_chart.h"
#include "support/chart_menu.h"
#include "support/german_test_main.h"
#include "support/modal_answerer.h"
#include "support/points_dialog_driver.h"
#include "support/shown_main_window.h"
#include "support/shown_window_test.h"

namespace {

using noten::test::openPointFile;
using noten::test::textOf;
using noten::test::typeIntoFocus;
using noten::test::usePointsDialog;

// The key table as "grade:lowest" pairs, one a row.
QStringList keyTable(const QDialog& dialog) {
    const auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("keyTable"));
    QStringList rows;
    for (int row = 0; table != nullptr && row < table->rowCount(); ++row) {
        rows << table->item(row, 0)->text() + u':' + table->item(row, 1)->text();
    }
    return rows;
}

// The rows' grades, "" for an empty one, up to the row `last`.
QStringList grades(const QDialog& dialog, int last) {
    QStringList shown;
    for (int row = 1; row <= last; ++row) {
        shown << textOf(dialog, QStringLiteral("scoreGrade%1").arg(row));
    }
    return shown;
}

// Whether the rows' fields up to the row `last` are shown one below the other, in order.
bool rowsStandInOrder(const QDialog& dialog, int last) {
    int previousBottom = -1;
    for (int row = 1; row <= last; ++row) {
        const auto* field = dialog.findChild<QWidget*>(QStringLiteral("scoreEdit%1").arg(row));
        if (field == nullptr || !field->isVisible() || field->y() <= previousBottom) {
            return false;
        }
        previousBottom = field->geometry().bottom();
    }
    return true;
}

QString focusedName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QString();
}

void clickIn(const QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// IHK at 60 points: 92 % is 55.2 points, reached from 55.5 on; 81 % 48.6, 67 % 40.2, 50 % 30,
// 30 % 18.
const QStringList kIhk60{"1:55,5", "2:49", "3:40,5", "4:30", "5:18", "6:0"};

}  // namespace

class PointsDialogTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    noten::DistributionChart* chart() {
        return form().findChild<noten::DistributionChart*>(QStringLiteral("VCF"));
    }

    // Writes <folder>/<name> with `content`; returns its path.
    QString writeFile(const QString& name, const QByteArray& content) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            qFatal("cannot write the test's file");
        }
        return path;
    }

    QTemporaryDir folder_;

private slots:
    void initTestCase() {
        setUpProgram();
        noten::nameApplication();
    }

    void init() {
        ShownWindowTest::init();
        QVERIFY(folder_.isValid());
    }

    // The maximum typed and Enter goes to the list; each score typed with Enter shows its
    // grade at once and the next row takes the keys; a mistake is named, OK waits until it is
    // put right; Enter on the empty row goes to OK, and OK shows the grades' results.
    void typedScoresAreGradedRowByRow() {
        usePointsDialog(form(), [&](QDialog& dialog) {
            QCOMPARE(focusedName(), QStringLiteral("maxPoints"));
            QCOMPARE(textOf(dialog, QStringLiteral("pointsMessage")),
                     QStringLiteral("Bitte die Höchstpunktzahl eingeben"));
            QVERIFY(keyTable(dialog).isEmpty());
            typeIntoFocus(QStringLiteral("60\n"));
            QCOMPARE(focusedName(), QStringLiteral("scoreEdit1"));
            QCOMPARE(keyTable(dialog), kIhk60);

            typeIntoFocus(QStringLiteral("55,5\n55\n17,5\n"));
            QCOMPARE(grades(dialog, 4), QStringList({"1", "2", "6", ""}));
            QCOMPARE(textOf(dialog, QStringLiteral("scoreCount")), QStringLiteral("Anzahl: 3"));
            typeIntoFocus(QStringLiteral("60,5\n"));
            QCOMPARE(focusedName(), QStringLiteral("scoreEdit5"));
            QCOMPARE(grades(dialog, 5), QStringList({"1", "2", "6", "?", ""}));
            const QString mistake = textOf(dialog, QStringLiteral("pointsMessage"));
            QVERIFY2(mistake.startsWith(QStringLiteral("Zeile 4: ")) &&
                         mistake.contains(QStringLiteral("60,5")),
                     qPrintable(mistake));

            // OK goes back to the mistake, with nothing evaluated.
            clickIn(dialog, "okButton");
            QVERIFY(dialog.isVisible());
            QCOMPARE(focusedName(), QStringLiteral("scoreEdit4"));
            QVERIFY(chart()->title().isEmpty());
            typeIntoFocus(QStringLiteral("30\n"));
            QCOMPARE(grades(dialog, 5), QStringList({"1", "2", "6", "4", ""}));
            QVERIFY(textOf(dialog, QStringLiteral("pointsMessage")).isEmpty());
            QCOMPARE(focusedName(), QStringLiteral("scoreEdit5"));
            typeIntoFocus(QStringLiteral("\n"));
            QCOMPARE(focusedName(), QStringLiteral("okButton"));
            typeIntoFocus(QStringLiteral("\n"));
        });
        // Grades 1, 2, 6 and 4, as a grade file holding them gives them.
        verifyResults("3,2", "1,9", "4", "1 1 0 1 0 1");
        QCOMPARE(chart()->title(), QStringLiteral("Punkte (Eingabe) – IHK, max. 60"));
        // Copied with the key in the source line.
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(QApplication::clipboard()->text().startsWith(
                     QStringLiteral("Quelle\tPunkte (Eingabe) – IHK, max. 60\nMittelwert\t3,2\n")),
                 qPrintable(QApplication::clipboard()->text()));
        // "Clear" clears it as usual.
        click("Button4");
        verifyResults("", "", "", "0 0 0 0 0 0");
        QVERIFY(chart()->title().isEmpty());
    }

    // The key table follows every change of the key: the maximum, the preset, the pass mark,
    // a limit typed (which makes the key the teacher's own) and the tendencies; what makes no
    // key is said, and the grades wait for a key.
    void keyTableFollowsTheTyping() {
        usePointsDialog(form(), [&](QDialog& dialog) {
            auto* max = dialog.findChild<QLineEdit*>(QStringLiteral("maxPoints"));
            auto* kind = dialog.findChild<QComboBox*>(QStringLiteral("keyKind"));
            auto* pass = dialog.findChild<QLineEdit*>(QStringLiteral("passMark"));
            auto* limit2 = dialog.findChild<QLineEdit*>(QStringLiteral("limit2"));
            auto* tendencies = dialog.findChild<QCheckBox*>(QStringLiteral("tendencies"));
            QVERIFY(max && kind && pass && limit2 && tendencies);
            QVERIFY(!pass->isEnabled());
            typeIntoFocus(QStringLiteral("10\n7\n"));
            QCOMPARE(keyTable(dialog), QStringList({"1:9,5", "2:8,5", "3:7", "4:5", "5:3", "6:0"}));
            QCOMPARE(grades(dialog, 1), QStringList({"3"}));

            // Linear from 50 %: 87,5, 75, 62,5, 50 and 25 %; from 40 %: 85, 70, 55, 40, 20 %.
            kind->setCurrentIndex(kind->findText(QStringLiteral("linear")));
            QVERIFY(pass->isEnabled());
            QCOMPARE(keyTable(dialog),
                     QStringList({"1:9", "2:7,5", "3:6,5", "4:5", "5:2,5", "6:0"}));
            pass->selectAll();
            QTest::keyClicks(pass, QStringLiteral("40"));
            QCOMPARE(textOf(dialog, QStringLiteral("limit4")), QStringLiteral("40"));
            QCOMPARE(keyTable(dialog), QStringList({"1:8,5", "2:7", "3:5,5", "4:4", "5:2", "6:0"}));
            QCOMPARE(grades(dialog, 1), QStringList({"2"}));

            // A limit typed: the teacher's own limits, from those shown (85, 70, 55, 40, 20).
            limit2->selectAll();
            QTest::keyClicks(limit2, QStringLiteral("75"));
            QCOMPARE(kind->currentText(), QStringLiteral("eigene Grenzen"));
            QCOMPARE(keyTable(dialog),
                     QStringList({"1:8,5", "2:7,5", "3:5,5", "4:4", "5:2", "6:0"}));
            QCOMPARE(grades(dialog, 1), QStringList({"3"}));
            // Limits that do not fall make no key: said, no table, no grades.
            limit2->selectAll();
            QTest::keyClicks(limit2, QStringLiteral("99"));
            QVERIFY(!textOf(dialog, QStringLiteral("pointsMessage")).isEmpty());
            QVERIFY(keyTable(dialog).isEmpty());
            QCOMPARE(grades(dialog, 1), QStringList({""}));
            limit2->selectAll();
            QTest::keyClicks(limit2, QStringLiteral("x"));
            QVERIFY2(textOf(dialog, QStringLiteral("pointsMessage")).contains(u'x'),
                     qPrintable(textOf(dialog, QStringLiteral("pointsMessage"))));
            limit2->selectAll();
            QTest::keyClicks(limit2, QStringLiteral("75"));
            QVERIFY(textOf(dialog, QStringLiteral("pointsMessage")).isEmpty());
            QCOMPARE(grades(dialog, 1), QStringList({"3"}));

            // Tendencies split each band in thirds, at 100 points: grade 1 from 85 to 100, 1+
            // and 1 (both written 1) from 90, 1- (1,3) below; grade 2 from 75 to 85, 2+ (1,7)
            // from 81.67, so 82, and 2 from 78.33, so 78.5.
            max->selectAll();
            QTest::keyClicks(max, QStringLiteral("100"));
            tendencies->setChecked(true);
            const QStringList withTendencies = keyTable(dialog);
            QCOMPARE(withTendencies.mid(0, 5),
                     QStringList({"1:90", "1,3:85", "1,7:82", "2:78,5", "2,3:75"}));
            QCOMPARE(withTendencies.last(), QStringLiteral("6:0"));
            QCOMPARE(grades(dialog, 1), QStringList({"6"}));

            // A maximum that is no key's.
            for (const char* wrong : {"0", "1000,5", "12,3", "zehn"}) {
                max->selectAll();
                QTest::keyClicks(max, QString::fromUtf8(wrong));
                QVERIFY2(!textOf(dialog, QStringLiteral("pointsMessage")).isEmpty(), wrong);
                QVERIFY(keyTable(dialog).isEmpty());
            }
            dialog.reject();
        });
        verifyResults("", "", "", "0 0 0 0 0 0");
    }

    // "Punktedatei öffnen…" fills the list from a point file read with the key's maximum; a
    // damaged file is named in the dialog and the list stays as it was; OK names the file in
    // the title. The PDF is proposed next to the point file.
    void pointFileFillsTheList() {
        const QString good = writeFile(QStringLiteral("klasse7b.txt"), "3\n55.5 40 12\n");
        const QString damaged = writeFile(QStringLiteral("kaputt.txt"), "2\n30 61\n");
        usePointsDialog(form(), [&](QDialog& dialog) {
            typeIntoFocus(QStringLiteral("60\n"));
            openPointFile(dialog, good);
            QCOMPARE(textOf(dialog, QStringLiteral("scoreEdit1")), QStringLiteral("55,5"));
            QCOMPARE(textOf(dialog, QStringLiteral("scoreEdit3")), QStringLiteral("12"));
            QCOMPARE(grades(dialog, 4), QStringList({"1", "4", "6", ""}));
            QCOMPARE(textOf(dialog, QStringLiteral("scoreCount")), QStringLiteral("Anzahl: 3"));
            QVERIFY(rowsStandInOrder(dialog, 4));

            openPointFile(dialog, damaged);
            const QString message = textOf(dialog, QStringLiteral("pointsMessage"));
            QVERIFY2(message.contains(QStringLiteral("kaputt.txt")), qPrintable(message));
            QCOMPARE(textOf(dialog, QStringLiteral("scoreEdit1")), QStringLiteral("55,5"));
            QCOMPARE(textOf(dialog, QStringLiteral("scoreCount")), QStringLiteral("Anzahl: 3"));
            clickIn(dialog, "okButton");
        });
        verifyResults("3,6", "2", "3", "1 0 0 1 0 1");
        QCOMPARE(chart()->title(), QStringLiteral("Punkte: klasse7b.txt – IHK, max. 60"));
    }

    // The key is remembered for the next window, whose list starts empty; a dialog left with
    // "Abbrechen" keeps its list for the next time in the same window.
    void keyIsRememberedListIsKept() {
        usePointsDialog(form(), [&](QDialog& dialog) {
            auto* kind = dialog.findChild<QComboBox*>(QStringLiteral("keyKind"));
            kind->setCurrentIndex(kind->findText(QStringLiteral("linear")));
            auto* pass = dialog.findChild<QLineEdit*>(QStringLiteral("passMark"));
            pass->selectAll();
            QTest::keyClicks(pass, QStringLiteral("45,5"));
            dialog.findChild<QCheckBox*>(QStringLiteral("tendencies"))->setChecked(true);
            dialog.findChild<QLineEdit*>(QStringLiteral("maxPoints"))->setFocus();
            typeIntoFocus(QStringLiteral("37,5\n20\n\n\n"));
        });
        QCOMPARE(statistics().gradeCount, 1);
        QVERIFY2(chart()->title().endsWith(QStringLiteral("linear 45,5 %, max. 37,5")),
                 qPrintable(chart()->title()));

        usePointsDialog(form(), [&](QDialog& dialog) {
            QCOMPARE(textOf(dialog, QStringLiteral("scoreEdit1")), QStringLiteral("20"));
            typeIntoFocus(QStringLiteral("\n21\n"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        usePointsDialog(form(), [&](QDialog& dialog) {
            QCOMPARE(textOf(dialog, QStringLiteral("scoreEdit2")), QStringLiteral("21"));
            dialog.reject();
        });

        // A later run of the program on the same settings.
        noten::test::ShownMainWindow second(settingsFolder());
        usePointsDialog(second.form, [&](QDialog& dialog) {
            QCOMPARE(textOf(dialog, QStringLiteral("maxPoints")), QStringLiteral("37,5"));
            QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("keyKind"))->currentText(),
                     QStringLiteral("linear"));
            QCOMPARE(textOf(dialog, QStringLiteral("passMark")), QStringLiteral("45,5"));
            QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("tendencies"))->isChecked());
            QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("printScores"))->isChecked());
            QCOMPARE(textOf(dialog, QStringLiteral("scoreEdit1")), QString());
            dialog.reject();
        });
    }

    // Settings that make no key (edited by hand, from another version) give the defaults; OK
    // without a score says so and evaluates nothing.
    void damagedSettingsGiveTheDefaults() {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Punkte/Schluessel"), QStringLiteral("eigene"));
            settings.setValue(QStringLiteral("Punkte/MaximumHalbe"), QStringLiteral("x"));
            settings.setValue(QStringLiteral("Punkte/GrenzenPromille"),
                              QStringLiteral("500,600,700,800,900"));
        }
        usePointsDialog(form(), [&](QDialog& dialog) {
            QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("keyKind"))->currentText(),
                     QStringLiteral("IHK"));
            QCOMPARE(textOf(dialog, QStringLiteral("maxPoints")), QString());
            QCOMPARE(textOf(dialog, QStringLiteral("limit1")), QStringLiteral("92"));
            typeIntoFocus(QStringLiteral("60\n"));
            clickIn(dialog, "okButton");
            QVERIFY(dialog.isVisible());
            QCOMPARE(textOf(dialog, QStringLiteral("pointsMessage")),
                     QStringLiteral("Bitte mindestens eine Punktzahl eingeben"));
            QCOMPARE(focusedName(), QStringLiteral("scoreEdit1"));
            dialog.reject();
        });
        QCOMPARE(statistics().gradeCount, 0);
        verifyResults("", "", "", "0 0 0 0 0 0");
    }

    // The context menu offers it, with its shortcut shown, and opens it.
    void contextMenuOffersIt() {
        bool opened = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->objectName() == QLatin1String("pointsDialog")) {
                    opened = true;
                    qobject_cast<QDialog*>(window)->reject();
                }
            }
        });
        poll.start(10);
        QString shortcut;
        noten::test::OfferedActions offered;
        noten::test::useChartMenu(
            form(),
            [&](QMenu* menu) {
                for (QAction* action : menu->actions()) {
                    if (action->text() == QStringLiteral("Punkte auswerten…")) {
                        shortcut = action->shortcut().toString(QKeySequence::NativeText);
                        QVERIFY(action->isShortcutVisibleInContextMenu());
                    }
                }
                noten::test::chooseAction(QStringLiteral("Punkte auswerten…"))(menu);
            },
            offered);
        QVERIFY(offered.contains(QStringLiteral("Punkte auswerten…")));
        QCOMPARE(shortcut,
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P).toString(QKeySequence::NativeText));
        QTRY_VERIFY(opened);
    }
};

NOTEN_GERMAN_TEST_MAIN(PointsDialogTest)

#include "points_dialog_test.moc"

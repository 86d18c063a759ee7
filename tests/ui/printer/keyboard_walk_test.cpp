// SPDX-License-Identifier: GPL-3.0-or-later
// Every action of the window from the keyboard alone, as a teacher without a mouse works: Tab
// through the four buttons with the focus drawn, Space and Enter on them, the chart's menu with
// the Menu key and Shift+F10 and each of its entries, Ctrl+C and Ctrl+P.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QImage>
#include <QKeyCombination>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "support/german_test_main.h"
#include "support/modal_answerer.h"
#include "support/modal_script.h"
#include "support/shown_window_test.h"

namespace {

using noten::test::ModalScript;
using noten::test::whenModal;

// Keys as a keyboard gives them to `window`: to its control that has the focus.
void press(QWidget& window, QKeyCombination keys) {
    // A desktop gives the activation back when a menu or dialog closes; the offscreen
    // platform does not.
    if (QApplication::activeWindow() != &window) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    QTest::keyClick(focused, keys.key(), keys.keyboardModifiers());
}

// What a menu opened from the keyboard showed: its entries, and which was selected.
struct SeenMenu {
    bool shown = false;
    QStringList entries;  // "text", or "text (aus)" when disabled
    QString selected;
};

// Presses `keys`, and once the chart's menu shows, moves down to `entry` with the arrow keys
// and takes it with Enter; with no `entry`, closes the menu with Esc.
SeenMenu chooseFromMenu(QWidget& window, QKeyCombination keys, const QString& entry = QString()) {
    SeenMenu seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (seen.shown || menu == nullptr || !menu->isVisible()) {
            return;
        }
        seen.shown = true;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                seen.entries << action->text() +
                                    (action->isEnabled() ? QString() : QStringLiteral(" (aus)"));
            }
        }
        seen.selected = menu->activeAction() != nullptr ? menu->activeAction()->text() : QString();
        if (entry.isEmpty()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        for (qsizetype step = 0; step < menu->actions().size(); ++step) {
            if (menu->activeAction() != nullptr && menu->activeAction()->text() == entry) {
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
            QTest::keyClick(menu, Qt::Key_Down);
        }
        menu->close();  // not offered: never leave the test hanging in the menu
    });
    poll.start();
    press(window, keys);
    if (!QTest::qWaitFor([&] { return seen.shown; }, 5000)) {
        qWarning("the chart's menu did not open");
    }
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000)) {
        qWarning("the chart's menu did not close");
    }
    return seen;
}

}  // namespace

class KeyboardWalkTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private:
    void press(QKeyCombination keys) { ::press(form(), keys); }
    SeenMenu chooseFromMenu(QKeyCombination keys, const QString& entry = QString()) {
        return ::chooseFromMenu(form(), keys, entry);
    }

    QPushButton* button(const char* name) {
        return form().findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Tab and Shift+Tab walk the buttons in their order; each shows that it has the focus.
    void verifyTabWalkWithVisibleFocus() {
        const QList<QPushButton*> order = {button("Button1"), button("Button2"), button("Button3"),
                                           button("Button4")};
        QCOMPARE(QApplication::focusWidget(), order[0]);
        QHash<QWidget*, QImage> withFocus;
        for (qsizetype i = 1; i <= order.size(); ++i) {
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
            withFocus.insert(order[i % order.size()], order[i % order.size()]->grab().toImage());
        }
        // Each button drawn with the focus differs from the same button drawn without it.
        for (QPushButton* left : order) {
            QCOMPARE(QApplication::focusWidget(), left);
            press(Qt::Key_Tab);
            QVERIFY2(left->grab().toImage() != withFocus.value(left), qPrintable(left->text()));
        }
        press(Qt::SHIFT | Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), order.last());
        press(Qt::Key_Tab);
    }

    void focusOn(const char* name) {
        for (int step = 0; step < 4 && QApplication::focusWidget() != button(name); ++step) {
            press(Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), button(name));
    }

    QTemporaryDir folder_;

private slots:
    void init() {
        ShownWindowTest::init();
        QVERIFY(folder_.isValid());
        QApplication::clipboard()->clear();
    }

    void everyActionFromTheKeyboard() {
        verifyTabWalkWithVisibleFocus();
        if (QTest::currentTestFailed()) {
            return;
        }

        // Without results the menu offers opening a file and the chart, with its first entry
        // selected.
        SeenMenu menu = chooseFromMenu(Qt::Key_Menu);
        QVERIFY(menu.shown);
        QCOMPARE(menu.entries,
                 QStringList({"Öffnen…", "Zuletzt ausgewertet (aus)", "Noten speichern… (aus)",
                              "Diagramm kopieren", "Ergebnis kopieren (aus)", "Drucken… (aus)",
                              "Als PDF speichern… (aus)", "Punkte auswerten…"}));
        QCOMPARE(menu.selected, QStringLiteral("Öffnen…"));

        // "Datei auswerten" with Space; the file's name typed and confirmed with Enter.
        QFile file(folder_.filePath(QStringLiteral("klasse.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("6\n1 2 3 4 5 6\n");
        file.close();
        focusOn("Button3");
        {
            ModalScript script;
            script.type(folder_.filePath(QStringLiteral("klasse")));
            press(Qt::Key_Space);
            QCOMPARE(script.stepsLeft(), std::size_t{0});
            QVERIFY2(script.unexpected().isEmpty(), qPrintable(script.unexpected().join("; ")));
        }
        verifyResults("3,5", "1,7", "6", "1 1 1 1 1 1");
        // The focus comes back to the button, still drawn.
        QTRY_COMPARE(QApplication::focusWidget(), button("Button3"));

        press(Qt::CTRL | Qt::Key_C);
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Quelle\tklasse")));

        QApplication::clipboard()->clear();
        menu = chooseFromMenu(Qt::SHIFT | Qt::Key_F10, QStringLiteral("Ergebnis kopieren"));
        QCOMPARE(menu.entries, QStringList({"Öffnen…", "Zuletzt ausgewertet", "Noten speichern…",
                                            "Diagramm kopieren", "Ergebnis kopieren", "Drucken…",
                                            "Als PDF speichern…", "Punkte auswerten…"}));
        QCOMPARE(menu.selected, QStringLiteral("Öffnen…"));
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Quelle\tklasse")));

        QApplication::clipboard()->clear();
        chooseFromMenu(Qt::Key_Menu, QStringLiteral("Diagramm kopieren"));
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied->hasImage());
        QVERIFY(!copied->hasText());

        // Printing, by Ctrl+P and by the menu; the print dialog is left with Esc.
        int printDialogs = 0;
        const auto escapePrintDialog = [&](QPrintDialog* dialog) {
            ++printDialogs;
            QTest::keyClick(dialog, Qt::Key_Escape);
        };
        whenModal<QPrintDialog>(escapePrintDialog);
        press(Qt::CTRL | Qt::Key_P);
        QTRY_COMPARE(printDialogs, 1);
        whenModal<QPrintDialog>(escapePrintDialog);
        chooseFromMenu(Qt::Key_Menu, QStringLiteral("Drucken…"));
        QTRY_COMPARE(printDialogs, 2);

        // The PDF under the proposed name, taken with Enter.
        bool saveDialog = false;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            saveDialog = true;
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        chooseFromMenu(Qt::Key_Menu, QStringLiteral("Als PDF speichern…"));
        QTRY_VERIFY(saveDialog);
        QTRY_VERIFY(QFile::exists(folder_.filePath(QStringLiteral("klasse.pdf"))));

        // "Clear" with Space, "Noten eingeben" with Enter, typed grades.
        focusOn("Button4");
        press(Qt::Key_Space);
        verifyResults("", "", "", "0 0 0 0 0 0");
        focusOn("Button1");
        {
            ModalScript script;
            script.type(QStringLiteral("2")).type(QStringLiteral("0"));
            press(Qt::Key_Return);
            QCOMPARE(script.stepsLeft(), std::size_t{0});
            QVERIFY2(script.unexpected().isEmpty(), qPrintable(script.unexpected().join("; ")));
        }
        verifyResults("2", "0", "1", "0 1 0 0 0 0");

        // "Quit" with Enter closes the window.
        focusOn("Button2");
        press(Qt::Key_Return);
        QTRY_VERIFY(!form().isVisible());
    }
};

NOTEN_GERMAN_TEST_MAIN(KeyboardWalkTest)
#include "keyboard_walk_test.moc"

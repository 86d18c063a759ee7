// SPDX-License-Identifier: GPL-3.0-or-later
// Printing without a printer: Ctrl+P and "Drucken…" say in the error box that there is none
// and where the PDF comes from, and open no print dialog. Runs where Qt finds no printer.
#include <QMessageBox>
#include <QPrinterInfo>
#include <QtTest>

#include "support/chart_menu.h"
#include "support/german_test_main.h"
#include "support/modal_answerer.h"
#include "support/modal_script.h"
#include "support/shown_window_test.h"

class NoPrinterTest : public noten::test::ShownWindowTest {
    Q_OBJECT

private slots:
    // Stops the whole test where Qt lists any printer, because every check below expects the box
    // shown when there is none.
    void initTestCase() {
        QVERIFY2(QPrinterInfo::availablePrinterNames().isEmpty(),
                 "needs a system where Qt finds no printer");
        setUpProgram();
    }

    void printingSaysThereIsNoPrinter() {
        {
            // The windows Button1 opens are answered with 2, 5 and 0 in turn, so that there is an
            // evaluation and printing is enabled.
            noten::test::ModalScript entry;
            entry.type(QStringLiteral("2")).type(QStringLiteral("5")).type(QStringLiteral("0"));
            click("Button1");
            QVERIFY2(entry.unexpected().isEmpty(), qPrintable(entry.unexpected().join("; ")));
            QCOMPARE(entry.stepsLeft(), std::size_t{0});
        }
        // Gives the main window focus back after the modal windows, so that Ctrl+P goes to a
        // widget inside it.
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));

        const std::function<void()> ways[] = {
            [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier); },
            [this] {
                noten::test::OfferedActions offered;
                noten::test::useChartMenu(
                    form(), noten::test::chooseAction(QStringLiteral("Drucken…")), offered);
                // The name without " (aus)" means the menu offered the action enabled.
                QVERIFY(offered.contains(QStringLiteral("Drucken…")));
            },
        };
        for (const std::function<void()>& print : ways) {
            // Every window that opens is recorded and closed, a print dialog included.
            QStringList opened;
            // A new answerer and list for each way, so each way must open exactly the one box by
            // itself.
            noten::test::ModalAnswerer answerer([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box == nullptr) {
                    // Any other window, such as a print dialog, is closed and recorded by its
                    // class name, which makes the comparison below fail.
                    opened << QString::fromLatin1(modal->metaObject()->className());
                    modal->close();
                    return;
                }
                opened << box->text();
                QCOMPARE(box->icon(), QMessageBox::Critical);
                QCOMPARE(box->buttons().size(), 1);
                box->button(QMessageBox::Ok)->click();
            });
            print();
            // Retried until the box has been answered, since it can open after print() returns.
            QTRY_COMPARE(opened,
                         QStringList({QStringLiteral(
                             "Es ist kein Drucker eingerichtet. „Als PDF speichern…“ schreibt "
                             "den Notenspiegel als PDF.")}));
        }
    }
};

NOTEN_GERMAN_TEST_MAIN(NoPrinterTest)

#include "no_printer_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/print_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QtTest>

#include "support/modal_answerer.h"

namespace noten::test {

void printIntoFile(QPrintDialog& dialog, const QString& path) {
    // The printers' list ends with the file, after the printers and a separator.
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    QVERIFY(printers != nullptr);
    printers->setCurrentIndex(printers->count() - 1);
    // This confirms that the last entry really is print-to-PDF and not a printer.
    QCOMPARE(printers->currentText(), QStringLiteral("In PDF-Datei drucken"));
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    QVERIFY(fileName != nullptr);
    QVERIFY(fileName->isEnabled());
    fileName->setText(path);
    // The overwrite question comes only for an existing file, so the answerer is registered only
    // then and before accept. Otherwise it would stay pending for a later box.
    if (QFileInfo::exists(path)) {
        whenModal<QMessageBox>([](QMessageBox* question) {
            // A box without a Yes button is left unanswered.
            if (QAbstractButton* yes = question->button(QMessageBox::Yes)) {
                yes->click();
            }
        });
    }
    dialog.accept();
}

}  // namespace noten::test

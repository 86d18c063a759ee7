// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/points_dialog_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "support/file_chooser.h"
#include "support/modal_answerer.h"
#include "support/type_text.h"

namespace noten::test {

namespace {

// Scans every top-level widget for a visible one named "pointsDialog". It returns null when there
// is none, or when that widget is not a QDialog.
QDialog* shownPointsDialog() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String("pointsDialog")) {
            return qobject_cast<QDialog*>(window);
        }
    }
    return nullptr;
}

}  // namespace

void usePointsDialog(QWidget& form, const std::function<void(QDialog&)>& steps) {
    // The shortcut is the main window's: it takes it while it is active.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    bool found = false;
    // The zero-delay timer runs from inside the event loop that the shortcut's handler spins. This
    // is why it is queued before the key click, which returns only after the dialog ends. A failed
    // QVERIFY here leaves only the lambda, so `found` stays false.
    QTimer::singleShot(0, &form, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(shownPointsDialog() != nullptr, 5000);
        // The QPointer becomes null if the dialog is deleted during `steps`. The guard below
        // checks it before rejecting.
        const QPointer<QDialog> dialog = shownPointsDialog();
        found = true;
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_VERIFY(QApplication::focusWidget() != nullptr &&
                    QApplication::focusWidget()->window() == dialog);
        // Runs on every exit from the lambda, including an early return from a failed check inside
        // `steps`, so the key click can return.
        const auto leave = qScopeGuard([&dialog] {
            if (dialog && dialog->isVisible()) {
                dialog->reject();
            }
        });
        steps(*dialog);
    });
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(found, "no dialog Punkte auswerten");
    // Once the key click has returned, no points dialog may still be shown.
    QVERIFY(shownPointsDialog() == nullptr);
}

void typeIntoFocus(const QString& keys) {
    for (const QChar key : keys) {
        // Focus is looked up again for each character, because a key such as Enter may move it to
        // another widget.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        if (key == u'\n') {
            QTest::keyClick(focused, Qt::Key_Return);
        } else {
            typeText(focused, QString(key));
        }
    }
}

void openPointFile(const QDialog& dialog, const QString& path) {
    QString chooser;
    // The answerer is registered before the click because the file chooser runs modally and the
    // click does not return until it closes. Object name and title are recorded so that the check
    // after the click shows which chooser came.
    whenModal<QFileDialog>([&](QFileDialog* opened) {
        chooser = opened->objectName() + u' ' + opened->windowTitle();
        chooseFile(*opened, path);
        QMetaObject::invokeMethod(opened, "accept", Qt::DirectConnection);
    });
    auto* button = dialog.findChild<QAbstractButton*>(QStringLiteral("openPointFile"));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(chooser, QStringLiteral("pointFileDialog Punktedatei öffnen"));
}

QString textOf(const QDialog& dialog, const QString& name) {
    if (const auto* label = dialog.findChild<QLabel*>(name)) {
        return label->text();
    }
    if (const auto* field = dialog.findChild<QLineEdit*>(name)) {
        return field->text();
    }
    // A missing widget gives a placeholder naming it, so the comparison fails with a readable
    // message instead of crashing.
    return QStringLiteral("<kein %1>").arg(name);
}

}  // namespace noten::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/type_text.h"

#include <QtTest>

namespace noten::test {

void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // Each character goes out as a key click with Key_unknown and the character as its text,
        // so the widget receives it as typed text whatever the key.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace noten::test

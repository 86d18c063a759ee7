// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace noten::test {

// Types `text` into `widget` character by character; unlike QTest::keyClicks it takes any
// Unicode text.
void typeText(QWidget* widget, const QString& text);

}  // namespace noten::test

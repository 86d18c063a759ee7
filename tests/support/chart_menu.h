// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QStringList>
#include <functional>

class QMenu;
class QWidget;

namespace noten::test {

// What the chart's context menu offered, as "text" or "text (aus)" when disabled; separators
// are left out.
using OfferedActions = QStringList;

// Opens the context menu of the main window `form` with a right click through the window
// system at `at` (in the window) and, once it shows, records in `offered` what it offers and
// lets `choose` act on it. A menu still open after `choose` is closed.
void useWindowMenu(QWidget& form, QPoint at, const std::function<void(QMenu*)>& choose,
                   OfferedActions& offered);

// The same with a right click on the chart.
void useChartMenu(QWidget& form, const std::function<void(QMenu*)>& choose,
                  OfferedActions& offered);

// Clicks the action with `text` the way the mouse does.
std::function<void(QMenu*)> chooseAction(const QString& text);

}  // namespace noten::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/chart_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "chart/distribution_chart.h"

namespace noten::test {

// The chart is looked up by its object name "VCF"; when it is missing, QVERIFY fails the test and
// returns, so no menu is opened.
void useChartMenu(QWidget& form, const std::function<void(QMenu*)>& choose,
                  OfferedActions& offered) {
    auto* chart = form.findChild<DistributionChart*>(QStringLiteral("VCF"));
    QVERIFY(chart != nullptr);
    useWindowMenu(form, chart->geometry().center(), choose, offered);
}

void useWindowMenu(QWidget& form, QPoint at, const std::function<void(QMenu*)>& choose,
                   OfferedActions& offered) {
    offered.clear();
    bool seen = false;
    // The timer finds the popup from inside the event loop, which keeps running while a menu
    // opened with exec() holds up the right click below.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Once `seen` is set, every later tick returns at once, so only the first visible menu is
        // recorded and handed to `choose`; a submenu it opens is ignored.
        if (seen || menu == nullptr || !menu->isVisible()) {
            return;
        }
        seen = true;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            // A disabled action with the text "X" is recorded as "X (aus)".
            offered << action->text() +
                           (action->isEnabled() ? QString() : QStringLiteral(" (aus)"));
        }
        choose(menu);
        if (menu->isVisible()) {
            menu->close();  // nothing chosen: never leave a test hanging in the menu
        }
    });
    poll.start();
    // The click goes to the window handle, so `at` is in window coordinates and the press passes
    // through the window system, not straight to a widget.
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, at);
    // The check waits up to 5000 ms for the menu. It then waits until no popup is left, so the
    // next step never starts with a menu still open.
    QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

// The text must match exactly, without " (aus)". When no action matches, nothing is clicked and
// useWindowMenu closes the menu.
std::function<void(QMenu*)> chooseAction(const QString& text) {
    return [text](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
    };
}

}  // namespace noten::test

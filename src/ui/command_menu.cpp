// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_menu.h"

#include <QAction>

namespace noten {

CommandMenu::CommandMenu(QWidget* parent) : menu_(parent) {}

QAction* CommandMenu::add(const QString& text, const QKeySequence& keys, bool enabled,
                          Command command) {
    QAction* action = addTo(&menu_, text, enabled, std::move(command));
    // Shown beside the entry; the key itself belongs to the window, a popup menu takes none.
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    // Shown on every desktop, also where context menus leave shortcuts out by default.
    action->setShortcutVisibleInContextMenu(true);
    return action;
}

QAction* CommandMenu::add(QMenu* submenu, const QString& text, bool enabled, Command command) {
    QAction* action = addTo(submenu, text, enabled, std::move(command));
    submenu->menuAction()->setEnabled(true);
    return action;
}

QMenu* CommandMenu::addSubmenu(const QString& text) {
    QMenu* submenu = menu_.addMenu(text);
    submenu->menuAction()->setEnabled(false);
    return submenu;
}

void CommandMenu::addSeparator() {
    menu_.addSeparator();
}

void CommandMenu::exec(const QPoint& globalPosition, bool fromKeyboard) {
    if (fromKeyboard && !menu_.actions().isEmpty()) {
        menu_.setActiveAction(menu_.actions().constFirst());  // the keyboard's place shows
    }
    QAction* chosen = menu_.exec(globalPosition);
    if (chosen != nullptr && commands_.contains(chosen)) {
        commands_.value(chosen)();
    }
}

QAction* CommandMenu::addTo(QMenu* menu, const QString& text, bool enabled, Command command) {
    QAction* action = menu->addAction(text);
    action->setEnabled(enabled);
    commands_.insert(action, std::move(command));
    return action;
}

}  // namespace noten

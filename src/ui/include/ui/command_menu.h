// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <functional>

class QAction;
class QPoint;
class QWidget;

namespace noten {

// A context menu of commands, each entry one call: its text, its shortcut shown beside it,
// whether it may be chosen now, and what it does. The chosen command runs once the menu has
// closed, so a dialog it opens is not stacked on the menu. The shortcuts are the window's; the
// menu only shows them.
class CommandMenu {
public:
    using Command = std::function<void()>;

    explicit CommandMenu(QWidget* parent);

    QAction* add(const QString& text, const QKeySequence& keys, bool enabled, Command command);
    // An entry of the submenu `submenu`.
    QAction* add(QMenu* submenu, const QString& text, bool enabled, Command command);
    // A submenu, offered disabled until it has an entry.
    QMenu* addSubmenu(const QString& text);
    void addSeparator();

    // Shows the menu at `globalPosition`, with its first entry selected when the keyboard
    // opened it, and runs the command chosen, if any.
    void exec(const QPoint& globalPosition, bool fromKeyboard);

private:
    QAction* addTo(QMenu* menu, const QString& text, bool enabled, Command command);

    QMenu menu_;
    QHash<QAction*, Command> commands_;
};

}  // namespace noten

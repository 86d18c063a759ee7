// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grade_entry_dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "ui/input_dialog_window.h"
#include "ui/window_to_reactivate.h"

namespace noten {

namespace {

bool isKeyEvent(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease ||
           event.type() == QEvent::ShortcutOverride;
}

bool isPointerInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

// Pointer input of every kind, and the pointer entering a window.
bool isAnyPointerInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::NativeGesture:
            return true;
        default:
            return isPointerInput(event);
    }
}

bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent& key) {
    return std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(key.clone()));
}

}  // namespace

GradeEntryDialog::GradeEntryDialog(ErrorReporter& errors) : errors_(errors) {}

GradeEntryDialog::~GradeEntryDialog() {
    QApplication::instance()->removeEventFilter(this);
    delete window_.data();
    // Keyboard input goes back to the window the user came from, whatever the window system
    // picks once the dialog is gone.
    if (owner_) {
        owner_->activateWindow();
    }
}

std::string GradeEntryDialog::inputText(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) {
    defaultText_ = defaultText;
    answer_.reset();
    if (!window_) {
        owner_ = windowToReactivate();
        window_ = new InputDialogWindow(owner_, QString::fromStdString(caption),
                                        QString::fromStdString(prompt), QString(),
                                        QString::fromStdString(defaultText));
        window_->setPassesKeysOn(true);
        connect(window_->okButton(), &QPushButton::clicked, this, [this] { finishEntry(false); });
        connect(window_->cancelButton(), &QPushButton::clicked, this,
                [this] { finishEntry(true); });
        // Not modal for Qt, which drops the keys of a window that a modal one blocks: the keys
        // typed before the dialog has the keyboard focus go to the main window, and they
        // belong to the first grades. The run blocks the other windows itself instead.
        window_->setWindowModality(Qt::NonModal);
        QApplication::instance()->installEventFilter(this);
        state_ = State::kTyping;
        window_->show();
        window_->activateWindow();
    } else {
        window_->askAgain();
        window_->edit()->setText(QString::fromStdString(defaultText));
        window_->edit()->selectAll();
        state_ = State::kTyping;
        replayHeld();
    }
    while (!answer_) {
        if (!window_) {
            // Gone with its owner: as if cancelled.
            return defaultText;
        }
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    return *answer_;
}

void GradeEntryDialog::showError(const Exception& error) {
    state_ = State::kBox;
    box_ = nullptr;
    boxTakesKeys_ = false;
    errors_.showError(error);
    box_ = nullptr;
    state_ = State::kHeld;
}

void GradeEntryDialog::finishEntry(bool cancelled) {
    if (state_ != State::kTyping || !window_) {
        return;
    }
    if (cancelled) {
        answer_ = defaultText_;
    } else {
        answer_ = window_->edit()->text().toStdString();
        window_->edit()->clear();
    }
    state_ = State::kHeld;
    if (loop_ != nullptr) {
        loop_->quit();
    }
}

void GradeEntryDialog::replayHeld() {
    // Held keys wait for a grade asked or a box shown; replayed now they would only be held
    // again, one after the other, for ever.
    if (state_ == State::kHeld) {
        return;
    }
    const State replaying = state_;
    while (!held_.empty() && state_ == replaying && window_) {
        QWidget* target = nullptr;
        if (state_ == State::kBox) {
            if (!box_) {
                return;
            }
            target = box_->focusWidget() != nullptr ? box_->focusWidget() : box_.data();
        } else {
            target = window_->focusWidget() != nullptr ? window_->focusWidget() : window_->edit();
        }
        const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
        held_.pop_front();
        QCoreApplication::sendEvent(target, key.get());
    }
}

bool GradeEntryDialog::isOtherWindow(QWindow* target) const {
    // Popups and tooltips are never blocked, as with Qt's own modality.
    if (!window_ || target->type() == Qt::Popup || target->type() == Qt::ToolTip) {
        return false;
    }
    const QWindow* dialog = window_->windowHandle();
    if (dialog == nullptr || target == dialog ||
        dialog->isAncestorOf(target, QWindow::IncludeTransients)) {
        return false;
    }
    for (const QWidget* owned : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (owned->isWindow() && owned->windowHandle() == target) {
            return false;
        }
    }
    return true;
}

bool GradeEntryDialog::blockOtherWindow(QWindow* target, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool blocked = isKeyEvent(*event) || isAnyPointerInput(*event) || type == QEvent::Close ||
                         type == QEvent::DragEnter || type == QEvent::DragMove ||
                         type == QEvent::Drop || type == QEvent::FocusIn;
    if (!blocked || !isOtherWindow(target)) {
        return false;
    }
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Typed for the grade: handed on as if typed in the dialog, in order.
            QWidget* field =
                window_->focusWidget() != nullptr ? window_->focusWidget() : window_->edit();
            const std::unique_ptr<QKeyEvent> copy = copyOf(*static_cast<QKeyEvent*>(event));
            QCoreApplication::sendEvent(field, copy.get());
            return true;
        }
        case QEvent::ShortcutOverride:
            // No shortcut of the blocked window: the key comes as a key press.
            event->accept();
            return true;
        case QEvent::FocusIn:
            // The window system gave it the keyboard: back to the dialog or its error box.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (box_) {
                        box_->activateWindow();
                    } else if (window_) {
                        window_->activateWindow();
                    }
                },
                Qt::QueuedConnection);
            return false;
        default:
            event->ignore();
            return true;
    }
}

bool GradeEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (!window_) {
        return false;
    }
    if (watched->isWindowType()) {
        return blockOtherWindow(static_cast<QWindow*>(watched), event);
    }
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* top = widget->window();
    const bool inDialog = top == window_;
    // The error box and what is left of earlier ones: windows of the dialog's own.
    const bool inOwnedWindow = !inDialog && top->parentWidget() == window_;
    if (!inDialog && !inOwnedWindow) {
        return false;
    }
    if (isKeyEvent(*event)) {
        return routeKey(widget, inOwnedWindow, static_cast<QKeyEvent*>(event));
    }
    switch (event->type()) {
        case QEvent::Show:
            if (inOwnedWindow && widget == top && state_ == State::kBox) {
                box_ = top;
                // Once the box has set its focus, before any newer key can come; unless it
                // was answered and closed before then.
                QMetaObject::invokeMethod(
                    this,
                    [this, shown = QPointer<QWidget>(top)] {
                        if (state_ != State::kBox || !shown || box_ != shown) {
                            return;
                        }
                        replayHeld();
                        boxTakesKeys_ = true;
                    },
                    Qt::QueuedConnection);
            }
            return false;
        case QEvent::Hide:
            if (widget == box_) {
                box_ = nullptr;
                boxTakesKeys_ = false;
                state_ = State::kHeld;
            }
            return false;
        case QEvent::Close:
            if (widget == window_) {
                event->ignore();
                finishEntry(true);
                return true;
            }
            return false;
        default:
            // Only the field and the buttons of a grade being asked take the pointer.
            return inDialog && state_ != State::kTyping && isPointerInput(*event);
    }
}

bool GradeEntryDialog::routeKey(QWidget* receiver, bool toOwnedWindow, QKeyEvent* key) {
    if (toOwnedWindow && box_ && receiver->window() == box_) {
        return false;  // the box takes its own keys
    }
    if (key->type() == QEvent::ShortcutOverride) {
        return state_ != State::kTyping;
    }
    switch (state_) {
        case State::kBox:
            if (box_ && boxTakesKeys_) {
                QWidget* target =
                    box_->focusWidget() != nullptr ? box_->focusWidget() : box_.data();
                const std::unique_ptr<QKeyEvent> copy = copyOf(*key);
                QCoreApplication::sendEvent(target, copy.get());
                return true;
            }
            held_.push_back(copyOf(*key));
            return true;
        case State::kHeld:
            held_.push_back(copyOf(*key));
            return true;
        case State::kTyping:
            break;
    }
    if (toOwnedWindow) {
        // Sent to an error box that has closed: it belongs to the grade asked now.
        const std::unique_ptr<QKeyEvent> copy = copyOf(*key);
        QCoreApplication::sendEvent(window_->edit(), copy.get());
        return true;
    }
    if (key->type() == QEvent::KeyPress && isEnter(*key)) {
        finishEntry(receiver == window_->cancelButton());
        return true;
    }
    if (key->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape) {
        finishEntry(true);
        return true;
    }
    return false;
}

}  // namespace noten

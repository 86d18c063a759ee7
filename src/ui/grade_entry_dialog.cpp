// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grade_entry_dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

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

bool GradeEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (!window_ || !watched->isWidgetType()) {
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
                // Once the box has set its focus, before any newer key can come.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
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

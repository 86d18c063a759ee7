// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_session.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QSessionManager>
#include <QWidget>
#include <QWindow>

#include "ui/native_window.h"

namespace noten {

namespace {

bool isPointerInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::Enter:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::NativeGesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

// The widget window that `object` is or belongs to; null for anything else.
QWidget* widgetWindowOf(const QObject* object) {
    if (object->isWidgetType()) {
        return static_cast<const QWidget*>(object)->window();
    }
    if (object->isWindowType()) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowHandle() == object) {
                return window;
            }
        }
    }
    return nullptr;
}

std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent& key) {
    return std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(key.clone()));
}

}  // namespace

DialogSession* DialogSession::running_ = nullptr;

DialogSession::DialogSession() {
    running_ = this;
    QApplication::instance()->installEventFilter(this);
    // The desktop session ends (logout, shutdown; on Windows the end-session query): the
    // question goes, so that the program can be closed.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { leave(); });
}

DialogSession::~DialogSession() {
    QApplication::instance()->removeEventFilter(this);
    running_ = nullptr;
}

bool DialogSession::isRunning() {
    return running_ != nullptr;
}

bool DialogSession::ask(QWidget& window) {
    if (leaving_) {
        return false;
    }
    answered_ = false;
    finished_ = false;
    asking_ = true;
    const QPointer<QWidget> asking = &window;
    // Destroyed while it asks: as if cancelled.
    const QMetaObject::Connection gone =
        connect(&window, &QObject::destroyed, this, [this] { finish(false); });
    setKeyTarget(&window);
    if (!finished_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    disconnect(gone);
    asking_ = false;
    setKeyTarget(nullptr);
    if (!finished_) {
        // The loop ended for the application, which is leaving (exit()).
        leaving_ = true;
    }
    return finished_ && answered_ && asking && !leaving_;
}

void DialogSession::finish(bool answered) {
    if (finished_ || !asking_) {
        return;
    }
    finished_ = true;
    answered_ = answered;
    // Keys typed from now on wait for the next question.
    keyTarget_ = nullptr;
    if (loop_ != nullptr) {
        loop_->quit();
    }
}

void DialogSession::leave() {
    leaving_ = true;
    finish(false);
}

void DialogSession::setKeyTarget(QWidget* window) {
    keyTarget_ = window;
    replayHeld();
}

void DialogSession::replayHeld() {
    // Each key may answer the question, and the keys after it wait for the next one.
    while (!held_.empty() && keyTarget_) {
        const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
        held_.pop_front();
        forward(*key);
    }
}

void DialogSession::forward(const QKeyEvent& key) {
    QWidget* receiver =
        keyTarget_->focusWidget() != nullptr ? keyTarget_->focusWidget() : keyTarget_.data();
    const std::unique_ptr<QKeyEvent> copy = copyOf(key);
    forwarding_ = true;
    QCoreApplication::sendEvent(receiver, copy.get());
    forwarding_ = false;
}

bool DialogSession::takesInput(QObject* watched) const {
    if (watched->isWindowType()) {
        const auto* window = static_cast<QWindow*>(watched);
        if (window->type() == Qt::Popup || window->type() == Qt::ToolTip) {
            return true;
        }
    }
    const QWidget* window = widgetWindowOf(watched);
    if (window == nullptr) {
        return true;  // not a window of the program's own
    }
    if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) {
        return true;
    }
    if (keyTarget_ && window == keyTarget_) {
        return true;
    }
    // A box that opened modally meanwhile, for something else than the question.
    return window == QApplication::activeModalWidget();
}

bool DialogSession::routeKey(QObject* watched, QKeyEvent* key) {
    if (takesInput(watched)) {
        return false;
    }
    if (key->type() == QEvent::ShortcutOverride) {
        // No shortcut of a window that does not ask: the key comes as a key press.
        key->accept();
        return true;
    }
    if (keyTarget_) {
        forward(*key);
    } else {
        held_.push_back(copyOf(*key));
    }
    return true;
}

void DialogSession::checkTargetStillExists() {
    if (!keyTarget_ || keyTarget_->windowHandle() == nullptr ||
        keyTarget_->windowHandle()->isExposed()) {
        return;
    }
    if (!nativeWindowExists(*keyTarget_->windowHandle())) {
        finish(false);
    }
}

bool DialogSession::eventFilter(QObject* watched, QEvent* event) {
    if (forwarding_) {
        return false;  // a held or redirected key on its way
    }
    const QEvent::Type type = event->type();
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return routeKey(watched, static_cast<QKeyEvent*>(event));
        case QEvent::Quit:
            // The application quits: the question goes, so that the quit is not refused.
            leave();
            return false;
        case QEvent::Close:
            // The main window closes: the question goes with it. The dialog's own close box
            // is its "Abbrechen", and a box closes as it answers.
            if (watched->isWindowType() && !takesInput(watched)) {
                const QWidget* window = widgetWindowOf(watched);
                if (window != nullptr && window->windowType() == Qt::Window) {
                    leave();
                }
            }
            return false;
        case QEvent::Expose:
            // An asking window no longer shown may have been destroyed under the program.
            if (keyTarget_ && watched == keyTarget_->windowHandle() &&
                !keyTarget_->windowHandle()->isExposed()) {
                QMetaObject::invokeMethod(this, &DialogSession::checkTargetStillExists,
                                          Qt::QueuedConnection);
            }
            return false;
        case QEvent::FocusIn:
            // The window system gave the keyboard to a window that does not ask: back to the
            // one that asks.
            if (watched->isWindowType() && keyTarget_ && !takesInput(watched)) {
                QMetaObject::invokeMethod(
                    this,
                    [target = keyTarget_] {
                        if (target) {
                            target->activateWindow();
                        }
                    },
                    Qt::QueuedConnection);
            }
            return false;
        default:
            if (isPointerInput(type) && !takesInput(watched)) {
                event->ignore();
                return true;
            }
            return false;
    }
}

}  // namespace noten

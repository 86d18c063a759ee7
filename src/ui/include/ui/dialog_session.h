// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>

class QEventLoop;
class QKeyEvent;
class QSessionManager;
class QWindow;

namespace noten {

// One command that asks the user in dialogs of its own ("Noten eingeben", "Datei auswerten").
// From its start to its end no other window takes input and every key typed goes to the
// dialog, in order, however long the program takes to show or answer it: the keys typed on the
// main window before a dialog has the keyboard focus, and those typed between two questions,
// count as typed in the dialog that asks next.
//
// One key target says where keys go now: the window that asks (its focus widget gets them), or
// none, and then they are held, in order, until a window asks. Other modal boxes that open
// meanwhile take their own keys and leave the held ones alone.
//
// The session gives way: a close of the main window, the application quitting or the desktop
// session ending cancel the question asked, as "Abbrechen" would, and every later one at once,
// and the close or quit goes on.
class DialogSession : public QObject {
    Q_OBJECT

public:
    DialogSession();
    ~DialogSession() override;
    DialogSession(const DialogSession&) = delete;
    DialogSession& operator=(const DialogSession&) = delete;

    // Whether a session runs: no command starts inside it.
    static bool isRunning();

    // Makes `window` the key target, hands it the held keys, and waits until finish() is
    // called; the keys typed meanwhile are held again afterwards. Returns whether the window
    // was answered: false when it was cancelled, when the program is leaving, or when its
    // window was destroyed under the program. Only the key target takes the pointer.
    bool ask(QWidget& window);

    // Ends the wait of ask(), as answered or as cancelled.
    void finish(bool answered);

    // Whether the program is leaving (closed, quitting, the desktop session ending): every
    // question is cancelled at once.
    bool leaving() const { return leaving_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setKeyTarget(QWidget* window);
    void replayHeld();
    void forward(const QKeyEvent& key);
    bool routeKey(QObject* watched, QKeyEvent* key);
    // Whether input for `watched` goes where it was sent: the key target, an ordinary modal
    // box opened meanwhile, popups and tooltips.
    bool takesInput(QObject* watched) const;
    void checkTargetStillExists();
    void leave();

    static DialogSession* running_;

    QPointer<QWidget> keyTarget_;
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    QEventLoop* loop_ = nullptr;
    bool asking_ = false;
    bool answered_ = false;
    bool finished_ = false;
    bool forwarding_ = false;
    bool leaving_ = false;
};

}  // namespace noten

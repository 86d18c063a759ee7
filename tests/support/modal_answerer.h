// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way the GUI tests answer modal windows. A modal window runs its own nested event
// loop, so the call that opens it returns only once the window is closed; a timer polls for
// the active modal widget meanwhile and hands each one that opens to the test's answer.

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace noten::test {

// Calls `answer` once for every modal window that opens while it runs, from within that
// window's event loop. A QObject, so that a one-shot answerer can be left to deleteLater.
class ModalAnswerer : public QObject {
public:
    using Answer = std::function<void(QWidget* modal)>;

    explicit ModalAnswerer(Answer answer, int pollMilliseconds = 5);

    // Called, instead of `answer`, for an answered window that is still open at a later poll;
    // without it such a window is left alone.
    void onStillOpen(Answer stillOpen) { stillOpen_ = std::move(stillOpen); }

    void start() { timer_.start(); }
    void stop() { timer_.stop(); }

private:
    void poll();

    QTimer timer_;
    Answer answer_;
    Answer stillOpen_;
    QPointer<QWidget> answered_;
    QVariant answeredQuestion_;
    bool busy_ = false;
};

// The window that asks now: the active modal window or an input dialog, or a window
// it opened on top of itself (the error box of a grade entry, which does not block the entry
// dialog).
QWidget* askingWindow();

// Hands the first modal window to open to `answer`, which returns whether it answered it
// (a window it does not take is passed over). Gives up after 5 s, so that a broken test fails
// instead of hanging.
void answerNextModal(std::function<bool(QWidget*)> answer);

// Calls `answer` with the first modal widget of type T to appear.
template <typename T>
void whenModal(std::function<void(T*)> answer) {
    answerNextModal([answer = std::move(answer)](QWidget* modal) {
        T* widget = qobject_cast<T*>(modal);
        if (widget != nullptr) {
            answer(widget);
        }
        return widget != nullptr;
    });
}

// Answers the next input dialog with `text` pasted from the clipboard and Enter: the way a
// name with a line break or a tab gets into the field, as no key types one.
void pasteIntoNextDialog(const QString& text);

// What an error box showed before it was confirmed.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttonCount = 0;
    bool okButton = false;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::WindowModality modality = Qt::NonModal;
};

// Records the next message box and confirms it with its OK button.
void confirmNextBox(SeenBox& seen);

}  // namespace noten::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include <utility>

namespace noten::test {

ModalAnswerer::ModalAnswerer(Answer answer, int pollMilliseconds) : answer_(std::move(answer)) {
    timer_.setInterval(pollMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer_.start();
}

namespace {

// The input dialog that asks, which is not modal for Qt: its session blocks the other windows
// itself.
QWidget* askingInputDialog() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String("inputTextDialog")) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

QWidget* askingWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        modal = askingInputDialog();
    }
    if (modal == nullptr) {
        return nullptr;
    }
    // A window that the modal one opened on top of itself without being blocked by it (the
    // error box of a grade entry) asks in its place.
    for (QWidget* owned : modal->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (owned->isWindow() && owned->isVisible()) {
            return owned;
        }
    }
    return modal;
}

void ModalAnswerer::poll() {
    QWidget* modal = askingWindow();
    if (busy_ || modal == nullptr || !modal->isVisible()) {
        return;
    }
    busy_ = true;
    // A window that asks several questions counts each one as a window of its own.
    const QVariant question = modal->property("questionNumber");
    if (modal != answered_.data() || question != answeredQuestion_) {
        answered_ = modal;
        answeredQuestion_ = question;
        answer_(modal);
    } else if (stillOpen_) {
        stillOpen_(modal);
    }
    busy_ = false;
}

void answerNextModal(std::function<bool(QWidget*)> answer) {
    auto self = std::make_shared<ModalAnswerer*>(nullptr);
    auto* answerer = new ModalAnswerer(
        [self, answer = std::move(answer)](QWidget* modal) {
            if (answer(modal)) {
                // Deleted only after this poll has returned to the event loop.
                (*self)->stop();
                (*self)->deleteLater();
            }
        },
        10);
    *self = answerer;
    answerer->setParent(QCoreApplication::instance());
    QTimer::singleShot(5000, answerer, [answerer] { answerer->deleteLater(); });
}

void pasteIntoNextDialog(const QString& text) {
    QApplication::clipboard()->setText(text);
    answerNextModal([](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("inputTextEdit"));
        if (edit == nullptr) {
            return false;
        }
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    });
}

void confirmNextBox(SeenBox& seen) {
    whenModal<QMessageBox>([&seen](QMessageBox* box) {
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttonCount = box->buttons().size();
        seen.okButton = box->button(QMessageBox::Ok) != nullptr;
        seen.textFormat = box->textFormat();
        seen.modality = box->windowModality();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    });
}

}  // namespace noten::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <memory>
#include <utility>

namespace noten::test {

ModalAnswerer::ModalAnswerer(Answer answer, int pollMilliseconds) : answer_(std::move(answer)) {
    timer_.setInterval(pollMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer_.start();
}

void ModalAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (busy_ || modal == nullptr || !modal->isVisible()) {
        return;
    }
    busy_ = true;
    if (modal != answered_.data()) {
        answered_ = modal;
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_dialog_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace noten {

namespace {

constexpr int kMaxTextLength = 255;

// Layout in dialog units.
constexpr int kClientWidth = 180;
constexpr int kClientHeight = 63;
constexpr int kMargin = 8;
constexpr int kEditTop = 19;
constexpr int kEditWidth = 164;
constexpr int kEditHeight = 12;
constexpr int kButtonTop = 41;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kOkLeft = 38;
constexpr int kCancelLeft = 92;
// What a notice line above the prompt moves everything below it down by.
constexpr int kNoticeHeight = 10;

// Qt's own captions, so they follow the loaded Qt translation; the program is German, so an
// untranslated "Cancel" becomes "Abbrechen".
QString okCaption() {
    return QCoreApplication::translate("QPlatformTheme", "OK");
}

QString cancelCaption() {
    const QString text = QCoreApplication::translate("QPlatformTheme", "Cancel");
    return text == QLatin1String("Cancel") ? QStringLiteral("Abbrechen") : text;
}

// Horizontal dialog unit base in pixels: the width of the 52 letters A-Z a-z divided by 52,
// rounded down. One x unit is a quarter of it.
int dialogBaseX(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(
               QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
           52;
}

// Vertical dialog unit base in pixels: the font height. One y unit is an eighth of it.
int dialogBaseY(const QFont& font) {
    return QFontMetrics(font).height();
}

int unitsToPixels(int units, int base, int perBase) {
    // Rounded to nearest like integer scaling of a positive product.
    return (units * base + perBase / 2) / perBase;
}

}  // namespace

InputDialogWindow::InputDialogWindow(QWidget* owner, const QString& caption, const QString& prompt,
                                     const QString& notice, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("inputTextDialog"));
    setWindowTitle(caption);
    setWindowModality(Qt::NonModal);

    const QFont font = this->font();
    const int baseX = dialogBaseX(font);
    const int baseY = dialogBaseY(font);
    const auto x = [baseX](int units) { return unitsToPixels(units, baseX, 4); };
    const auto y = [baseY](int units) { return unitsToPixels(units, baseY, 8); };
    const int shift = notice.isEmpty() ? 0 : kNoticeHeight;

    if (!notice.isEmpty()) {
        auto* noticeLabel = new QLabel(this);
        noticeLabel->setObjectName(QStringLiteral("inputTextNotice"));
        noticeLabel->setTextFormat(Qt::PlainText);
        // One line: a long name is shortened in its middle, the whole text is the tooltip.
        const int width = x(kEditWidth);
        noticeLabel->setText(QFontMetrics(font).elidedText(notice, Qt::ElideMiddle, width));
        if (noticeLabel->text() != notice) {
            noticeLabel->setToolTip(notice);
        }
        noticeLabel->setAccessibleName(notice);
        noticeLabel->setGeometry(x(kMargin), y(kMargin), width, QFontMetrics(font).height());
    }

    auto* label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("inputTextPrompt"));
    label->setTextFormat(Qt::PlainText);
    label->move(x(kMargin), y(kMargin + shift));
    label->adjustSize();

    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("inputTextEdit"));
    edit_->setMaxLength(kMaxTextLength);
    edit_->setText(text);
    edit_->selectAll();
    edit_->setGeometry(x(kMargin), y(kEditTop + shift), x(kEditWidth), y(kEditHeight));
    label->setBuddy(edit_);

    okButton_ = new QPushButton(okCaption(), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setDefault(true);
    okButton_->setGeometry(x(kOkLeft), y(kButtonTop + shift), x(kButtonWidth), y(kButtonHeight));

    cancelButton_ = new QPushButton(cancelCaption(), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(x(kCancelLeft), y(kButtonTop + shift), x(kButtonWidth),
                               y(kButtonHeight));
    connect(okButton_, &QPushButton::clicked, this, &InputDialogWindow::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &InputDialogWindow::reject);
    // Closed from outside (QDialog::done), it counts as answered as QDialog says.
    connect(this, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted) {
            emit answered();
        } else {
            emit cancelled();
        }
    });

    // Fixed client size, the whole window centred on the screen. The frame is known once the
    // native window exists; an explicit position also keeps QDialog from centring it over its
    // parent instead.
    const QSize clientSize(x(kClientWidth), y(kClientHeight + shift));
    setFixedSize(clientSize);
    winId();
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize frameSize = clientSize.grownBy(frame);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.x() + (available.width() - frameSize.width()) / 2,
             available.y() + (available.height() - frameSize.height()) / 2);
    }
    edit_->setFocus();
}

void InputDialogWindow::accept() {
    emit answered();
}

void InputDialogWindow::reject() {
    emit cancelled();
}

void InputDialogWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit cancelled();
}

void InputDialogWindow::askAgain() {
    ++questionNumber_;
    edit_->clear();
    edit_->setFocus();
}

}  // namespace noten

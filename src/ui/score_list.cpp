// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/score_list.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "core/errors.h"
#include "ui/key_texts.h"

namespace noten {

namespace {

// Enforced on each edit through `setMaxLength`.
constexpr int kMaxTextLength = 20;

// The keypad modifier is masked out, so keypad Enter counts. Any other modifier makes the key
// something else.
bool isEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

// The list starts with one empty row. After `setWidget`, the scroll area owns `rowsWidget_`.
ScoreList::ScoreList(char decimalSeparator, QWidget* parent)
    : QScrollArea(parent), decimalSeparator_(decimalSeparator), rowsWidget_(new QWidget) {
    setObjectName(QStringLiteral("scoreList"));
    layout_ = new QGridLayout(rowsWidget_);
    layout_->setAlignment(Qt::AlignTop);
    // The grade labels' column takes all spare width.
    layout_->setColumnStretch(2, 1);
    setWidget(rowsWidget_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows take the keyboard focus, never the list around them.
    setFocusPolicy(Qt::NoFocus);
    addRow();
}

// A new or removed key regrades every row, then emits `changed` once.
void ScoreList::setKey(const std::optional<GradingKey>& key) {
    key_ = key;
    for (Row& row : rows_) {
        grade(row);
    }
    emit changed();
}

void ScoreList::setTexts(const QStringList& texts) {
    // While `filling_` is set, the `textChanged` handler grades a row but emits nothing; one
    // `changed` follows at the end.
    filling_ = true;
    // Asks for one row more than there are texts, leaving an empty row to type into: 3 texts give
    // 4 rows. At most `kMaxScores` rows are made, and texts beyond them are not shown.
    const auto wanted = static_cast<std::size_t>(texts.size()) + 1;
    removeRowsFrom(std::min(wanted, rows_.size()));
    // Each row shown in a visible list lays out all rows again; laid out once at the end, a
    // point file of 1000 scores fills the list in a moment instead of seconds.
    layout_->setEnabled(false);
    while (rows_.size() < std::min<std::size_t>(wanted, kMaxScores)) {
        addRow();
    }
    layout_->setEnabled(true);
    layout_->activate();
    // Rows past the given texts are cleared.
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        rows_[index].edit->setText(index < static_cast<std::size_t>(texts.size())
                                       ? texts[static_cast<qsizetype>(index)]
                                       : QString());
        grade(rows_[index]);
    }
    filling_ = false;
    emit changed();
}

// Blank rows are skipped, so a text's position need not match its row. Texts are returned
// untrimmed.
QStringList ScoreList::texts() const {
    QStringList texts;
    for (const Row& row : rows_) {
        if (!row.edit->text().trimmed().isEmpty()) {
            texts << row.edit->text();
        }
    }
    return texts;
}

int ScoreList::count() const {
    return static_cast<int>(texts().size());
}

// Row numbers are 1-based, as in "Zeile 3: …".
QString ScoreList::firstMistake() const {
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (!rows_[index].mistake.isEmpty()) {
            return QStringLiteral("Zeile %1: %2").arg(index + 1).arg(rows_[index].mistake);
        }
    }
    return QString();
}

// Needs a key and no mistakes: `key_.value()` throws without a key, and `scoreFromText` can throw
// the `EKeyError` that `grade()` reports as a mistake.
std::vector<int> ScoreList::scores() const {
    std::vector<int> scores;
    for (const QString& text : texts()) {
        scores.push_back(
            scoreFromText(text.toStdString(), decimalSeparator_, key_.value().maxHalves()));
    }
    return scores;
}

// When every row is filled, the focus goes to the last row.
void ScoreList::focusFirstEmptyRow() {
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index].edit->text().trimmed().isEmpty()) {
            focusRow(index);
            return;
        }
    }
    focusRow(rows_.size() - 1);
}

// Does nothing when there is no mistake. Selecting the text lets typing replace it.
void ScoreList::focusFirstMistake() {
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (!rows_[index].mistake.isEmpty()) {
            focusRow(index);
            rows_[index].edit->selectAll();
            return;
        }
    }
}

// Only row edits have this filter installed (see `addRow`); other watched objects pass through
// unchanged.
bool ScoreList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QScrollArea::eventFilter(watched, event);
    }
    const std::optional<std::size_t> index = rowOf(watched);
    if (!index) {
        return QScrollArea::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool last = *index + 1 == rows_.size();
    // Enter on an empty last row emits `leftAtEnd`. On any other row it moves down. On a filled
    // last row it adds a row, unless `kMaxScores` is reached, in which case the key is only
    // swallowed.
    if (isEnter(*key)) {
        if (last && rows_[*index].edit->text().trimmed().isEmpty()) {
            emit leftAtEnd();
        } else if (!last) {
            focusRow(*index + 1);
        } else if (rows_.size() < kMaxScores) {
            addRow();
            focusRow(*index + 1);
        }
        return true;  // never the dialog's default button
    }
    // Arrows move only without modifiers and never past the first or last row; otherwise the edit
    // handles the key itself.
    if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && !last) {
        focusRow(*index + 1);
        return true;
    }
    if (key->key() == Qt::Key_Up && key->modifiers() == Qt::NoModifier && *index > 0) {
        focusRow(*index - 1);
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

// Row numbers are 1-based; the row's grid line is `number - 1`.
void ScoreList::addRow() {
    const int number = static_cast<int>(rows_.size()) + 1;
    auto* label = new QLabel(QStringLiteral("%1.").arg(number), rowsWidget_);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(rowsWidget_);
    edit->setObjectName(QStringLiteral("scoreEdit%1").arg(number));
    edit->setAccessibleName(QStringLiteral("Punkte Zeile %1").arg(number));
    edit->setMaxLength(kMaxTextLength);
    // Wide enough for "0000,00", plus 16 pixels of frame and padding.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 16);
    edit->installEventFilter(this);
    label->setBuddy(edit);
    auto* gradeLabel = new QLabel(rowsWidget_);
    gradeLabel->setObjectName(QStringLiteral("scoreGrade%1").arg(number));
    // Plain text, so a grade or a mistake is never read as markup.
    gradeLabel->setTextFormat(Qt::PlainText);
    layout_->addWidget(label, number - 1, 0);
    layout_->addWidget(edit, number - 1, 1);
    layout_->addWidget(gradeLabel, number - 1, 2);
    // Shown at once, so that the row can take the keyboard focus before the next key is read.
    label->show();
    edit->show();
    gradeLabel->show();
    // The index is captured rather than a reference, since `push_back` may move the rows. Rows are
    // removed only from the end, along with their edit and its connection.
    const std::size_t index = rows_.size();
    rows_.push_back(Row{edit, gradeLabel, QString()});
    connect(edit, &QLineEdit::textChanged, this, [this, index] {
        grade(rows_.at(index));
        if (!filling_) {
            emit changed();
        }
    });
}

void ScoreList::removeRowsFrom(std::size_t first) {
    while (rows_.size() > std::max<std::size_t>(first, 1)) {
        rows_.pop_back();
        const int line = static_cast<int>(rows_.size());
        for (int column = 0; column < 3; ++column) {
            if (QLayoutItem* item = layout_->itemAtPosition(line, column)) {
                // Deleting the widget also removes it from the layout.
                delete item->widget();
            }
        }
    }
}

// The mistake is cleared each time, and the palette is copied from the rows' widget, so a
// corrected row loses its red.
void ScoreList::grade(Row& row) {
    row.mistake.clear();
    const std::string text = row.edit->text().toStdString();
    QPalette palette = rowsWidget_->palette();
    if (row.edit->text().trimmed().isEmpty() || !key_) {
        row.grade->clear();
        row.grade->setToolTip(QString());
    } else {
        try {
            const int halves = scoreFromText(text, decimalSeparator_, key_->maxHalves());
            row.grade->setText(shownGrade(key_->gradeText(halves), decimalSeparator_));
            row.grade->setToolTip(QString());
        } catch (const EKeyError& error) {
            row.mistake = QString::fromStdString(error.message());
            row.grade->setText(QStringLiteral("?"));
            row.grade->setToolTip(row.mistake);
            palette.setColor(QPalette::WindowText, Qt::red);
        }
    }
    row.grade->setPalette(palette);
    // A screen reader gets the grade, or the mistake instead.
    row.grade->setAccessibleName(row.mistake.isEmpty() ? QStringLiteral("Note ") + row.grade->text()
                                                       : row.mistake);
}

void ScoreList::focusRow(std::size_t index) {
    QLineEdit* edit = rows_.at(index).edit;
    edit->setFocus(Qt::OtherFocusReason);
    // Scrolls the list so that the focused row is in view.
    ensureWidgetVisible(edit);
}

// A linear search by edit pointer; `nullopt` for any object that is not a row's edit.
std::optional<std::size_t> ScoreList::rowOf(const QObject* object) const {
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index].edit == object) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace noten

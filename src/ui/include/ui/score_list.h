// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/grading_key.h"

class QGridLayout;
class QLabel;
class QLineEdit;

namespace noten {

// The scores of one class test as a list: one score per row, each row showing at once the
// grade it gets or "?" when it is no score of the key. Enter (and Down) moves to the next row,
// a new one after the last; Enter on the empty last row says leftAtEnd(). A key press goes to
// the row that had the keyboard focus when it was read, so scores typed ahead of a busy
// program land in their rows, in order. Empty rows are no scores. Object names for tests:
// "scoreEdit<n>" and "scoreGrade<n>", n counting from 1.
class ScoreList : public QScrollArea {
    Q_OBJECT

public:
    // The most scores of one evaluation.
    static constexpr int kMaxScores = 1000;

    ScoreList(char decimalSeparator, QWidget* parent = nullptr);

    // The key that grades the rows; none while the key typed is not complete.
    void setKey(const std::optional<GradingKey>& key);
    // Replaces the rows by `texts`, with an empty row after them.
    void setTexts(const QStringList& texts);
    // The texts of the rows that are not empty, in order.
    QStringList texts() const;
    int count() const;
    // Why the first row that holds no score of the key does not, "Zeile 3: …"; empty when
    // every row does or there is no key.
    QString firstMistake() const;
    // The scores in halves; only when there is a key and firstMistake() is empty.
    std::vector<int> scores() const;

    // The first row's field, which the list's label leads to.
    QLineEdit* firstField() const { return rows_.front().edit; }
    void focusFirstEmptyRow();
    void focusFirstMistake();

signals:
    void changed();
    void leftAtEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLineEdit* edit;
        QLabel* grade;
        QString mistake;
    };

    void addRow();
    void removeRowsFrom(std::size_t first);
    void grade(Row& row);
    void focusRow(std::size_t index);
    // The row whose field is `object`.
    std::optional<std::size_t> rowOf(const QObject* object) const;

    char decimalSeparator_;
    QWidget* rowsWidget_;
    QGridLayout* layout_;
    std::vector<Row> rows_;
    std::optional<GradingKey> key_;
    bool filling_ = false;
};

}  // namespace noten

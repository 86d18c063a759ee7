// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/grading_key.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace noten {

class ScoreList;

// "Punkte auswerten": the maximum points, the grading key (IHK, linear from a pass mark, or
// the teacher's own five limits, shown and editable in any case; an edited limit makes the key
// the teacher's own), tendencies, the key table as it follows the typing, and the list of
// scores with their grades, typed or read from a point file. Enter in a key field goes to the
// list, Enter on the list's empty last row to "OK". What does not make a key or a score is
// said in the dialog, in German, and "OK" waits until it is put right. Starts with the key
// remembered from the last evaluation and `scoreTexts` from `file` (empty for typed scores).
//
// It never hides itself: OK says answered() once the key and every score are valid (and
// remembers the key), "Abbrechen", Esc and the close box say cancelled(). Not modal for Qt: a
// DialogSession blocks the other windows and hands it the keys typed before it had the focus.
// Object names for tests: "pointsDialog", "maxPoints", "keyKind", "passMark", "limit1" to
// "limit5", "tendencies", "keyTable", "scoreList", "scoreCount", "openPointFile",
// "clearScores", "printScores", "pointsMessage", "okButton", "cancelButton"; the file chooser
// is "pointFileDialog".
class PointsDialog : public QDialog {
    Q_OBJECT

public:
    PointsDialog(QWidget* owner, char decimalSeparator, const QStringList& scoreTexts,
                 const QString& file);

    // Only once answered().
    const GradingKey& key() const { return key_.value(); }
    std::vector<int> scores() const;
    // The texts of the list, as they are, to start the next dialog with.
    QStringList scoreTexts() const;
    // The point file the list was read from, or empty for typed scores.
    const QString& file() const { return file_; }
    bool printScores() const;

    void accept() override;
    void reject() override;

signals:
    void answered();
    void cancelled();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showKind();
    // Builds the key from the fields, shows its table and grades the list with it.
    void updateKey();
    void showMessage();
    void openPointFile();
    void clearScores();

    char decimalSeparator_;
    QLineEdit* maxEdit_;
    QComboBox* kindBox_;
    QLineEdit* passEdit_;
    std::array<QLineEdit*, 5> limitEdits_{};
    QCheckBox* tendencies_;
    QTableWidget* keyTable_;
    ScoreList* scores_;
    QLabel* countLabel_;
    QPushButton* openButton_;
    QPushButton* clearButton_;
    QCheckBox* printScores_;
    QLabel* message_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;

    std::optional<GradingKey> key_;
    QString keyMistake_;
    // Why the last action (opening a file, OK) did not do; gone with the next change.
    QString notice_;
    QString file_;
};

}  // namespace noten

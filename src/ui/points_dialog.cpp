// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/points_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include "commands/grade_reader.h"
#include "commands/points_evaluation.h"
#include "core/errors.h"
#include "ui/key_settings.h"
#include "ui/key_texts.h"
#include "ui/score_list.h"

namespace noten {

namespace {

// Qt's own OK caption, so it follows the loaded Qt translation.
QString okCaption() {
    return QCoreApplication::translate("QPlatformTheme", "OK");
}

// Only an untranslated "Cancel" is replaced; a translation that Qt loaded is used as it is.
QString cancelCaption() {
    const QString text = QCoreApplication::translate("QPlatformTheme", "Cancel");
    return text == QLatin1String("Cancel") ? QStringLiteral("Abbrechen") : text;
}

// limitText writes tenths with the given separator; this only wraps it for Qt.
QString limitTextShown(int tenths, char decimalSeparator) {
    return QString::fromStdString(limitText(tenths, decimalSeparator));
}

// Return or the keypad's Enter. The keypad flag is masked out so keypad Enter counts, while Shift,
// Ctrl or Alt held makes it no Enter.
bool isEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Wide enough for `characters` zeros plus 16 pixels for frame and margin; at most 20 characters
// can be typed.
QLineEdit* makeField(QWidget* parent, const QString& name, const QString& accessibleName,
                     int characters) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    field->setMaxLength(20);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(characters, u'0')) + 16);
    return field;
}

}  // namespace

// Builds both columns, then fills the fields from the remembered key, and only then connects the
// signals. Filling therefore runs no updateKey per field, and the single updateKey at the end
// builds the key from all of them.
PointsDialog::PointsDialog(QWidget* owner, char decimalSeparator, const QStringList& scoreTexts,
                           const QString& file)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      decimalSeparator_(decimalSeparator),
      file_(file) {
    setObjectName(QStringLiteral("pointsDialog"));
    setWindowTitle(QStringLiteral("Punkte auswerten"));
    setWindowModality(Qt::NonModal);

    // The key, on the left.
    maxEdit_ = makeField(this, QStringLiteral("maxPoints"), QStringLiteral("Höchstpunktzahl"), 6);
    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName(QStringLiteral("keyKind"));
    kindBox_->setAccessibleName(QStringLiteral("Notenschlüssel"));
    // Each item carries its GradingKey::Kind as an int. currentData and findData translate between
    // box and kind, so the items' order does not matter.
    kindBox_->addItem(QStringLiteral("IHK"), static_cast<int>(GradingKey::Kind::Ihk));
    kindBox_->addItem(QStringLiteral("linear"), static_cast<int>(GradingKey::Kind::Linear));
    kindBox_->addItem(QStringLiteral("eigene Grenzen"), static_cast<int>(GradingKey::Kind::Own));
    passEdit_ = makeField(this, QStringLiteral("passMark"),
                          QStringLiteral("Bestehensgrenze in Prozent"), 5);
    auto* limitsRow = new QHBoxLayout;
    // Five limit fields for grades 1 to 5, named "limit1" to "limit5".
    for (std::size_t index = 0; index < limitEdits_.size(); ++index) {
        const QString grade = QString::number(index + 1);
        auto* label = new QLabel(grade + QLatin1Char(':'), this);
        limitEdits_[index] =
            makeField(this, QStringLiteral("limit") + grade,
                      QStringLiteral("Grenze der Note %1 in Prozent").arg(grade), 5);
        label->setBuddy(limitEdits_[index]);
        limitsRow->addWidget(label);
        limitsRow->addWidget(limitEdits_[index]);
    }
    limitsRow->addStretch();
    const QString separator{QLatin1Char(decimalSeparator)};
    // The example in the caption uses the separator, so it reads "1,3" when the separator is a
    // comma.
    tendencies_ =
        new QCheckBox(QStringLiteral("&Tendenzen (1") + separator + QStringLiteral("3 für 1−, 1") +
                          separator + QStringLiteral("7 für 2+ …)"),
                      this);
    tendencies_->setObjectName(QStringLiteral("tendencies"));
    keyTable_ = new QTableWidget(0, 2, this);
    keyTable_->setObjectName(QStringLiteral("keyTable"));
    keyTable_->setAccessibleName(QStringLiteral("Notenschlüssel-Tabelle"));
    keyTable_->setHorizontalHeaderLabels({QStringLiteral("Note"), QStringLiteral("ab Punkten")});
    keyTable_->verticalHeader()->hide();
    // Read-only; only updateKey fills it.
    keyTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    keyTable_->setSelectionMode(QAbstractItemView::NoSelection);
    keyTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto* keyForm = new QFormLayout;
    keyForm->addRow(QStringLiteral("&Höchstpunktzahl:"), maxEdit_);
    keyForm->addRow(QStringLiteral("&Schlüssel:"), kindBox_);
    keyForm->addRow(QStringLiteral("&Bestehensgrenze (4) in %:"), passEdit_);
    auto* limitsLabel = new QLabel(QStringLiteral("&Grenzen in %:"), this);
    limitsLabel->setBuddy(limitEdits_[0]);
    keyForm->addRow(limitsLabel, limitsRow);
    keyForm->addRow(tendencies_);
    auto* keyColumn = new QVBoxLayout;
    keyColumn->addLayout(keyForm);
    keyColumn->addWidget(keyTable_, 1);

    // The scores, on the right.
    scores_ = new ScoreList(decimalSeparator, this);
    auto* scoresLabel = new QLabel(QStringLiteral("&Punkte, eine Zeile je Arbeit:"), this);
    scoresLabel->setBuddy(scores_->firstField());
    countLabel_ = new QLabel(this);
    countLabel_->setObjectName(QStringLiteral("scoreCount"));
    openButton_ = new QPushButton(QStringLiteral("Punktedatei ö&ffnen…"), this);
    openButton_->setObjectName(QStringLiteral("openPointFile"));
    clearButton_ = new QPushButton(QStringLiteral("&Liste leeren"), this);
    clearButton_->setObjectName(QStringLiteral("clearScores"));
    printScores_ = new QCheckBox(QStringLiteral("Punkteliste &mitdrucken"), this);
    printScores_->setObjectName(QStringLiteral("printScores"));
    printScores_->setToolTip(
        QStringLiteral("Druckt und speichert die Punkte und Noten aller Arbeiten mit dem "
                       "Notenspiegel"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(openButton_);
    fileRow->addWidget(clearButton_);
    auto* scoreColumn = new QVBoxLayout;
    scoreColumn->addWidget(scoresLabel);
    scoreColumn->addWidget(scores_, 1);
    scoreColumn->addWidget(countLabel_);
    scoreColumn->addLayout(fileRow);
    scoreColumn->addWidget(printScores_);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("pointsMessage"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, Qt::darkRed);
    message_->setPalette(palette);

    okButton_ = new QPushButton(okCaption(), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = new QPushButton(cancelCaption(), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    // Enter in a field never opens the file chooser or empties the list.
    openButton_->setAutoDefault(false);
    clearButton_->setAutoDefault(false);
    // Enter in a key field is swallowed by eventFilter and Enter in the score list is handled by
    // the list, so this default is reached from the other controls.
    okButton_->setDefault(true);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(okButton_);
    buttonRow->addWidget(cancelButton_);

    // Row 0 holds the key and score columns, widths 3 to 2; the message and buttons span both
    // columns below.
    auto* layout = new QGridLayout(this);
    layout->addLayout(keyColumn, 0, 0);
    layout->addLayout(scoreColumn, 0, 1);
    layout->addWidget(message_, 1, 0, 1, 2);
    layout->addLayout(buttonRow, 2, 0, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(0, 1);
    resize(sizeHint().expandedTo(QSize(620, 460)));

    // The remembered key, the list of the last dialog.
    const KeySettings settings = KeySettings::load();
    // A maximum of 0 means none is remembered; the field stays empty and updateKey asks for it.
    if (settings.maxHalves > 0) {
        maxEdit_->setText(QString::fromStdString(halvesText(settings.maxHalves, decimalSeparator)));
    }
    kindBox_->setCurrentIndex(kindBox_->findData(static_cast<int>(settings.kind)));
    // The limit fields are filled even for a preset kind; once the key is complete, updateKey
    // overwrites them with the preset's limits.
    passEdit_->setText(limitTextShown(settings.passTenths, decimalSeparator));
    for (std::size_t index = 0; index < limitEdits_.size(); ++index) {
        limitEdits_[index]->setText(
            limitTextShown(settings.ownLimitTenths[index], decimalSeparator));
    }
    tendencies_->setChecked(settings.tendencies);
    // The list of the previous dialog, so earlier typing is back.
    scores_->setTexts(scoreTexts);

    // Enter in these fields goes on to the scores through eventFilter, and every change rebuilds
    // the key.
    for (QLineEdit* field : {maxEdit_, passEdit_}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &PointsDialog::updateKey);
    }
    for (QLineEdit* field : limitEdits_) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &PointsDialog::updateKey);
        // Typing a limit makes the key the teacher's own, starting from the limits shown.
        connect(field, &QLineEdit::textEdited, this, [this] {
            // Only a switch of kind is made. The index change then runs showKind and updateKey, so
            // the box and the key follow the typed limit.
            if (kindBox_->currentData().toInt() != static_cast<int>(GradingKey::Kind::Own)) {
                kindBox_->setCurrentIndex(
                    kindBox_->findData(static_cast<int>(GradingKey::Kind::Own)));
            }
        });
    }
    // Enables the pass mark for a linear key only and rebuilds the key for the new kind.
    connect(kindBox_, &QComboBox::currentIndexChanged, this, [this] {
        showKind();
        updateKey();
    });
    connect(tendencies_, &QCheckBox::toggled, this, &PointsDialog::updateKey);
    // Any change to the scores drops the notice (the "at least one" request or the note on ignored
    // text) and refreshes the count and message.
    connect(scores_, &ScoreList::changed, this, [this] {
        notice_.clear();
        showMessage();
    });
    // Enter on the empty last row moves to OK, so the next Enter accepts.
    connect(scores_, &ScoreList::leftAtEnd, this, [this] { okButton_->setFocus(); });
    connect(openButton_, &QPushButton::clicked, this, &PointsDialog::openPointFile);
    connect(clearButton_, &QPushButton::clicked, this, &PointsDialog::clearScores);
    connect(okButton_, &QPushButton::clicked, this, &PointsDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &PointsDialog::reject);

    // The one pass over the filled fields: enables the right fields, builds the key and grades the
    // list.
    showKind();
    updateKey();
    // Selected so that typing replaces the remembered maximum.
    maxEdit_->selectAll();
    maxEdit_->setFocus();
}

// Meant for after answered(): accept emits it only with a key and no mistaken row, which
// ScoreList::scores needs.
std::vector<int> PointsDialog::scores() const {
    return scores_->scores();
}

QStringList PointsDialog::scoreTexts() const {
    return scores_->texts();
}

bool PointsDialog::printScores() const {
    return printScores_->isChecked();
}

// Checks in this order: a complete key, every row a score of the key, at least one score. The
// first failure shows its message and focuses where it is fixed. Only when all pass is the key
// remembered and answered() emitted.
void PointsDialog::accept() {
    notice_.clear();
    if (!key_) {
        showMessage();
        maxEdit_->setFocus();
        return;
    }
    // Checked after the key, because firstMistake is also empty when there is no key.
    if (!scores_->firstMistake().isEmpty()) {
        showMessage();
        scores_->focusFirstMistake();
        return;
    }
    if (scores_->count() == 0) {
        notice_ = QStringLiteral("Bitte mindestens eine Punktzahl eingeben");
        showMessage();
        scores_->focusFirstEmptyRow();
        return;
    }
    // Saved before answered(), so the next dialog opens with this key.
    KeySettings::save(*key_);
    emit answered();
}

// Cancel saves nothing; the typed scores stay readable through scoreTexts.
void PointsDialog::reject() {
    emit cancelled();
}

// Closing through the window's frame counts as Cancel.
void PointsDialog::closeEvent(QCloseEvent* event) {
    event->accept();
    emit cancelled();
}

// Only the key fields install this filter. Returning true swallows Enter, so it never reaches the
// default OK button from there.
bool PointsDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a field of the key goes on to the scores.
    if (event->type() == QEvent::KeyPress && isEnter(*static_cast<QKeyEvent*>(event))) {
        scores_->focusFirstEmptyRow();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A pass mark belongs only to a linear key; the other kinds ignore the field.
void PointsDialog::showKind() {
    passEdit_->setEnabled(kindBox_->currentData().toInt() ==
                          static_cast<int>(GradingKey::Kind::Linear));
}

// Rebuilds the key from the fields. Any EKeyError on the way leaves key_ empty and its message in
// keyMistake_. The table, the score list's grades and the message then follow the result.
void PointsDialog::updateKey() {
    key_.reset();
    keyMistake_.clear();
    try {
        const QString maxText = maxEdit_->text().trimmed();
        if (maxText.isEmpty()) {
            // An empty maximum is reported like any other key error, so the message line shows it.
            throw EKeyError("Bitte die Höchstpunktzahl eingeben");
        }
        // The maximum in halves of a point; an unreadable maximum throws here and no key is built.
        const int maxHalves = maximumFromText(maxText.toStdString(), decimalSeparator_);
        const bool tendencies = tendencies_->isChecked();
        switch (static_cast<GradingKey::Kind>(kindBox_->currentData().toInt())) {
            case GradingKey::Kind::Ihk:
                key_ = GradingKey::ihk(maxHalves, tendencies);
                break;
            case GradingKey::Kind::Linear:
                // Each kind reads only its own fields: the pass mark for linear, the five limits
                // for own. Text in the other fields cannot make the key fail.
                key_ = GradingKey::linear(
                    maxHalves, percentFromText(passEdit_->text().toStdString(), decimalSeparator_),
                    tendencies);
                break;
            case GradingKey::Kind::Own: {
                std::array<int, 5> limits{};
                for (std::size_t index = 0; index < limits.size(); ++index) {
                    limits[index] = percentFromText(limitEdits_[index]->text().toStdString(),
                                                    decimalSeparator_);
                }
                key_ = GradingKey::own(maxHalves, limits, tendencies);
                break;
            }
        }
    } catch (const EKeyError& error) {
        keyMistake_ = QString::fromStdString(error.message());
    }
    // An own key's limits are what was typed and are not rewritten.
    if (key_ && key_->kind() != GradingKey::Kind::Own) {
        // A preset's limits are shown; setText is no edit, so the key stays the preset.
        for (std::size_t index = 0; index < limitEdits_.size(); ++index) {
            // Without the blocker, each setText would emit textChanged and run updateKey again
            // from inside itself.
            const QSignalBlocker blocker(limitEdits_[index]);
            limitEdits_[index]->setText(
                limitTextShown(key_->limitTenths()[index], decimalSeparator_));
        }
    }
    // No key leaves the table empty.
    const QList<QStringList> rows =
        key_ ? keyTableTexts(*key_, decimalSeparator_) : QList<QStringList>();
    // The new row count comes first, then every cell gets a fresh item that replaces the old one.
    keyTable_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem(rows[row][column]);
            item->setTextAlignment(Qt::AlignCenter);
            keyTable_->setItem(row, column, item);
        }
    }
    // Any change to the key also drops the notice.
    notice_.clear();
    // The list regrades every row against the new key, or shows "?" while there is none.
    scores_->setKey(key_);
    showMessage();
}

// Only one message is shown: the key's mistake first, then the first mistaken row, then the
// notice. For example, with an empty maximum and a bad row 3, only the maximum request is shown.
void PointsDialog::showMessage() {
    countLabel_->setText(QStringLiteral("Anzahl: %1").arg(scores_->count()));
    QString message = keyMistake_;
    if (message.isEmpty()) {
        message = scores_->firstMistake();
    }
    if (message.isEmpty()) {
        message = notice_;
    }
    message_->setText(message);
}

// Needs a complete key, because the file is read against its maximum.
void PointsDialog::openPointFile() {
    notice_.clear();
    if (!key_) {
        // The maximum decides which scores a file may hold.
        showMessage();
        maxEdit_->setFocus();
        return;
    }
    // The folder of the last point file, otherwise the documents folder; if that is unknown too,
    // the chooser opens where it likes.
    QString folder = file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath();
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    QFileDialog dialog(this, QStringLiteral("Punktedatei öffnen"));
    dialog.setObjectName(QStringLiteral("pointFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Punktedateien (*.txt)"), QStringLiteral("Alle Dateien (*)")});
    if (!folder.isEmpty()) {
        dialog.setDirectory(folder);
    }
    // Cancelled or nothing chosen: list and file stay as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    // The list stays as it was unless the whole file is read.
    try {
        GradeReader reader;  // closes the file on every way out
        // The core takes names in UTF-8 on every system.
        if (!reader.openRegularFile(path.toStdString())) {
            throw EGradeFileError(reader.openFailure());
        }
        // Every score must lie within the key's maximum, in halves.
        const std::vector<int> read = readPointFile(reader, key_->maxHalves());
        // Unknown counts as no text after the scores.
        const bool textFollows = reader.textFollows().value_or(false);
        // Taken before close.
        const std::string name = reader.name();
        reader.close();
        QStringList texts;
        for (const int halves : read) {
            texts << QString::fromStdString(halvesText(halves, decimalSeparator_));
        }
        // Remembered for the next chooser's folder and for the window's points evaluation.
        file_ = path;
        scores_->setTexts(texts);
        scores_->focusFirstEmptyRow();
        // Set after the list is filled, so a changed() from the new texts cannot clear it.
        if (textFollows) {
            notice_ = QString::fromStdString(
                ignoredTextAfterScoresNote(name, static_cast<std::int32_t>(read.size())));
            showMessage();
        }
    } catch (const Exception& error) {
        notice_ = QString::fromStdString(error.message());
        showMessage();
    }
}

// The file is forgotten too, so the next chooser starts in the documents folder; setTexts leaves
// one empty row to type in.
void PointsDialog::clearScores() {
    file_.clear();
    scores_->setTexts({});
    scores_->focusFirstEmptyRow();
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grade_file_saving.h"

#include <QByteArray>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <string>

#include "commands/shown_evaluation.h"
#include "core/errors.h"
#include "core/grade_text.h"
#include "ui/result_page.h"
#include "ui/whole_file.h"

namespace noten {

namespace {

const QString kFolderKey = QStringLiteral("gradeFiles/saveFolder");
// Any of these characters in the source name becomes "_" on every system.
const QString kForbidden = QStringLiteral("\\/:*?\"<>|");

// The folder last saved to while it exists, else `folder`.
QString startFolder(const QString& folder) {
    // A default QSettings made on each call reads the same key that saveGradesAs writes.
    const QString remembered = QSettings().value(kFolderKey).toString();
    return !remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : folder;
}

}  // namespace

QString proposedGradeFileName(const QString& source, const QString& date) {
    QString name = source;
    // dot > 0 keeps a name that only starts with a dot, such as ".noten", whole. Only the last
    // extension goes: "a.b.txt" gives "a.b".
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot > 0) {
        name.truncate(dot);
    }
    for (QChar& c : name) {
        // Control characters below 0x20 and DEL are replaced as well.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || kForbidden.contains(c)) {
            c = u'_';
        }
    }
    // Windows drops blanks and dots at the end of a name.
    name = name.trimmed();
    while (name.endsWith(u'.')) {
        name.chop(1);
    }
    // Source "Eingabe" and date D give "Noten Eingabe D.txt". A source left empty after cleaning,
    // such as "...", gives "Noten D.txt".
    QStringList parts{QStringLiteral("Noten")};
    if (!name.isEmpty()) {
        parts << name;
    }
    parts << date;
    return parts.join(u' ') + QStringLiteral(".txt");
}

void saveGradesAs(QWidget* parent, const std::optional<ShownEvaluation>& shown,
                  const QString& folder) {
    // Checked before the chooser opens, so with nothing to save no chooser is shown.
    if (!shown || shown->grades().empty()) {
        throw ESaveError(
            "Es sind noch keine Noten zu speichern: erst Noten eingeben oder eine Datei auswerten");
    }
    // The toolkit's own dialog, or the system's, asks before it replaces a file.
    QFileDialog dialog(parent, QStringLiteral("Noten speichern"));
    dialog.setObjectName(QStringLiteral("gradesSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(
        {QStringLiteral("Notendateien (*.txt)"), QStringLiteral("Alle Dateien (*)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setDirectory(startFolder(folder));
    dialog.selectFile(
        proposedGradeFileName(QString::fromStdString(shown->source()), resultPageDate()));
    // Cancelling writes nothing and leaves the remembered folder as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    // If writing throws, the folder below is not remembered.
    writeWholeFile(path, QByteArray::fromStdString(gradeFileText(shown->grades())));
    // The folder of the chosen file, not the one the chooser started in, becomes the next start
    // folder.
    QSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
}

}  // namespace noten

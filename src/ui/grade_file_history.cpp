// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grade_file_history.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace noten {

namespace {

// Both keys are read and written through the same settings object, so a test's settings see the
// whole history.
const QString kRecentFilesKey = QStringLiteral("gradeFiles/recent");
const QString kOpenFolderKey = QStringLiteral("gradeFiles/openFolder");

// A relative path resolves against the current working folder, and cleanPath folds "." and "..",
// so "a/./b/../c.txt" and "a/c.txt" are stored as the same entry.
QString absolutePath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// File names are told apart as the file system does.
bool samePath(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

// Keeps the order of `files` and drops every entry matching `path` under samePath, not only the
// first.
QStringList without(const QStringList& files, const QString& path) {
    QStringList rest;
    for (const QString& file : files) {
        if (!samePath(file, path)) {
            rest.append(file);
        }
    }
    return rest;
}

}  // namespace

GradeFileHistory::GradeFileHistory() : GradeFileHistory(std::make_unique<QSettings>()) {}

GradeFileHistory::GradeFileHistory(std::unique_ptr<QSettings> settings)
    : settings_(std::move(settings)) {}

GradeFileHistory::~GradeFileHistory() = default;

QStringList GradeFileHistory::recentFiles() const {
    // Whatever the settings file holds: empty entries and repeats are left out.
    QStringList files;
    for (const QString& file : settings_->value(kRecentFilesKey).toStringList()) {
        // The comparison tests that `file` is not yet taken. After kRecentLimit (8) entries the
        // rest are skipped. Entries are not made absolute here.
        if (!file.isEmpty() && files.size() < kRecentLimit && without(files, file) == files) {
            files.append(file);
        }
    }
    return files;
}

void GradeFileHistory::noteEvaluated(const QString& path) {
    const QString file = absolutePath(path);
    // Removing the path first moves it to the front instead of listing it twice: [b, a, c] and
    // evaluating a gives [a, b, c].
    QStringList files = without(recentFiles(), file);
    files.prepend(file);
    // With eight entries and a new path, nine result and the oldest is dropped.
    storeRecentFiles(files.mid(0, kRecentLimit));
}

void GradeFileHistory::forget(const QString& path) {
    // A path not in the list changes nothing in it, but the list is still written back, without
    // any empty or repeated entries the stored one held.
    storeRecentFiles(without(recentFiles(), absolutePath(path)));
}

QString GradeFileHistory::openFolder() const {
    const QString last = settings_->value(kOpenFolderKey).toString();
    // A remembered folder that no longer exists falls through to the documents folder.
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    // writableLocation may give an empty string, which is passed over like a missing folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

void GradeFileHistory::noteOpenFolder(const QString& folder) {
    // Stored absolute, so a relative folder still names the same place in the next run.
    settings_->setValue(kOpenFolderKey, absolutePath(folder));
    settings_->sync();
}

void GradeFileHistory::storeRecentFiles(const QStringList& files) {
    settings_->setValue(kRecentFilesKey, files);
    // Written at once: a second window or a crash later loses nothing.
    settings_->sync();
}

}  // namespace noten

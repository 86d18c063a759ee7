// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace noten {

// What the program remembers of grade files from one run to the next, in the program's own
// settings: the last grade files evaluated, newest first, and the folder the file chooser of
// "Öffnen…" showed last.
class GradeFileHistory {
public:
    static constexpr int kRecentLimit = 8;

    // Kept in the settings of the application's names; `settings` in their place (a test's).
    GradeFileHistory();
    explicit GradeFileHistory(std::unique_ptr<QSettings> settings);
    ~GradeFileHistory();
    GradeFileHistory(const GradeFileHistory&) = delete;
    GradeFileHistory& operator=(const GradeFileHistory&) = delete;

    // Absolute paths, newest first, each once, at most kRecentLimit.
    QStringList recentFiles() const;
    // `path` evaluated just now: first in the list, no longer further down; the oldest beyond
    // the limit leaves it.
    void noteEvaluated(const QString& path);
    // `path` leaves the list (a file that no longer opens).
    void forget(const QString& path);

    // The folder to start the file chooser in: the one last chosen from while it still exists,
    // otherwise the user's documents, otherwise the home folder.
    QString openFolder() const;
    void noteOpenFolder(const QString& folder);

private:
    void storeRecentFiles(const QStringList& files);

    std::unique_ptr<QSettings> settings_;
};

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace noten {

class ShownEvaluation;

// "Noten <source> <date>.txt", the name under which the grades of `source` (a grade file's
// name or "Eingabe") are proposed: the source without its extension, every character that a
// file name cannot hold on Windows replaced by "_".
QString proposedGradeFileName(const QString& source, const QString& date);

// "Noten speichern…": asks where in the system's save chooser, which proposes
// proposedGradeFileName with today's date in the folder last saved to (else in `folder`) and
// asks before it replaces a file, then writes the grades of `shown` there as a grade file, as
// a whole or not at all (see writeWholeFile), and remembers the folder. Nothing is written
// when the chooser is cancelled. Throws ESaveError when nothing is shown (no grades to save)
// or the file cannot be written.
void saveGradesAs(QWidget* parent, const std::optional<ShownEvaluation>& shown,
                  const QString& folder);

}  // namespace noten

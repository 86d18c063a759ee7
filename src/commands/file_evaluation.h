// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "commands/command_context.h"
#include "commands/grade_reader.h"
#include "stats/grade_statistics.h"

namespace noten {

// Reads the count and the grades from an open reader into `statistics` and computes mean and
// deviation; returns gradeDeviation. Any damaged data throws before a result exists.
float evaluateGradeFile(GradeReader& reader, GradeStatistics& statistics);

// "Datei auswerten": asks for a file name in the dialog "Notenstatistik aus Datei", appends
// ".txt", asks again (without a message) while the file cannot be opened, evaluates it and
// shows the results. An empty name or a cancelled dialog ends the command. Returns the name of
// the file evaluated, as it was opened (".txt" appended), or an empty name when the dialog
// ended the command.
std::string evaluateFromFile(CommandContext& context);

// Evaluates the grade file at `path`, used exactly as given (no extension appended, nothing
// asked), and shows the results. A file that cannot be opened or read throws an
// EGradeFileError naming it and the cause, as damaged data does; then nothing has been shown. The
// file is closed on every way out.
void evaluateDroppedFile(CommandContext& context, const std::string& path);

}  // namespace noten

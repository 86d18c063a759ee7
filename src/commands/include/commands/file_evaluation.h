// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "commands/command_context.h"
#include "commands/grade_reader.h"
#include "stats/grade_statistics.h"

namespace noten {

// Reads the count and the grades from an open reader into `statistics`, the grades also into
// `store` in their order, and computes mean and deviation; returns gradeDeviation. Any damaged
// data throws before a result exists.
float evaluateGradeFile(GradeReader& reader, GradeStatistics& statistics, GradeStore& store);

// The note on a grade file with more text after its `count` announced grades:
// "Hinweis: 'x.txt' enthält nach der 3. Note weiteren Text, der nicht ausgewertet wird.", the
// name as visibleText shows it.
std::string ignoredTextNote(const std::string& name, std::int32_t count);

// "Datei auswerten": asks for a file name in the dialog "Notenstatistik aus Datei", appends
// ".txt", and asks again while the file cannot be opened or is no regular file, saying why
// ("'mathe.txt.txt' gibt es nicht", and "Den Namen bitte ohne „.txt“ eingeben." when the name
// typed with ".txt" names a file) with the name typed kept in the field; then evaluates it and
// shows the results. An empty name or a cancelled dialog ends the command. Returns the name of
// the file evaluated, as it was opened (".txt" appended), or an empty name when the dialog
// ended the command.
std::string evaluateFromFile(CommandContext& context);

// Evaluates the grade file at `path`, used exactly as given (no extension appended, nothing
// asked; a regular file only), and shows the results, with the note when text follows the
// grades. A file that cannot be opened or read throws
// an EGradeFileError naming it and the cause, as damaged data does; then nothing has been shown.
// The file is closed on every way out.
void evaluateDroppedFile(CommandContext& context, const std::string& path);

}  // namespace noten

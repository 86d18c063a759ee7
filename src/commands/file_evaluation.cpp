// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/file_evaluation.h"

#include <string>

#include "commands/show_results.h"
#include "core/errors.h"

namespace noten {

float evaluateGradeFile(GradeReader& reader, GradeStatistics& statistics) {
    // The count is stored only once it is known to be valid.
    const std::int32_t count = reader.readCount();
    statistics.gradeCount = count;
    statistics.gradeSum = 0.0f;
    statistics.resetTally();
    GradeStore store;
    for (std::int32_t i = 0; i < count; ++i) {
        statistics.currentGrade = reader.readGrade(i + 1, count);
        statistics.addToSum(statistics.currentGrade);
        store[static_cast<std::size_t>(i)] = statistics.currentGrade;
        statistics.tallyGrade(statistics.currentGrade);
    }
    statistics.computeMean();
    return statistics.computeDeviation(store);
}

std::string evaluateFromFile(CommandContext& context) {
    GradeReader reader;  // closes the file on every way out, errors included
    std::string fileName;
    while (true) {
        const std::string name =
            context.input.inputText("Notenstatistik aus Datei", "Dateiname (ohne Extension): ", "");
        if (name.empty()) {
            return "";
        }
        // The extension is always appended and the name used exactly as typed.
        fileName = name + ".txt";
        if (reader.open(fileName)) {
            break;
        }
    }
    const float deviation = evaluateGradeFile(reader, context.statistics);
    showResults(context.statistics, deviation, context.display, context.decimalSeparator);
    reader.close();
    return fileName;
}

void evaluateDroppedFile(CommandContext& context, const std::string& path) {
    GradeReader reader;  // closes the file on every way out, errors included
    if (!reader.open(path)) {
        throw EGradeFileError(reader.openFailure());
    }
    const float deviation = evaluateGradeFile(reader, context.statistics);
    showResults(context.statistics, deviation, context.display, context.decimalSeparator);
    reader.close();
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/file_evaluation.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "commands/grade_sequence.h"
#include "commands/show_results.h"
#include "core/errors.h"
#include "core/utf8.h"

namespace noten {

float evaluateGradeFile(GradeReader& reader, GradeStatistics& statistics, GradeStore& store) {
    // The count is stored only once it is known to be valid.
    const std::int32_t count = reader.readCount();
    return evaluateGradeSequence(statistics, count, store, [&reader, count](std::int32_t position) {
        return reader.readGrade(position, count);
    });
}

namespace {

const std::string kCaption = "Notenstatistik aus Datei";
const std::string kPrompt = "Dateiname (ohne Extension): ";
constexpr std::string_view kExtension = ".txt";

// Why the file of `name` did not open, and, when the name was typed with its extension and
// names a file, how to type it.
std::string openFailureNotice(const GradeReader& reader, const std::string& name) {
    std::string notice = reader.openFailure();
    std::error_code error;
    if (name.ends_with(kExtension) &&
        std::filesystem::exists(std::u8string(name.begin(), name.end()), error)) {
        notice += ". Den Namen bitte ohne „.txt“ eingeben.";
    }
    return notice;
}

// Shows the results of the evaluation just read, and the note when text follows its grades.
void showFileResults(CommandContext& context, GradeReader& reader, const GradeStore& store,
                     float deviation) {
    showResults(context.statistics, store, deviation, context.display, context.decimalSeparator,
                sourceNameOfFile(reader.name()));
    // Only regular files come here, so the answer is always known.
    context.display.showNote(reader.textFollows().value_or(false)
                                 ? ignoredTextNote(reader.name(), context.statistics.gradeCount)
                                 : std::string());
}

}  // namespace

std::string ignoredTextNote(const std::string& name, std::int32_t count) {
    return "Hinweis: '" + visibleText(name) + "' enthält nach der " + std::to_string(count) +
           ". Note weiteren Text, der nicht ausgewertet wird.";
}

std::string evaluateFromFile(CommandContext& context) {
    GradeReader reader;  // closes the file on every way out, errors included
    std::string name = context.input.inputText(kCaption, kPrompt, "");
    std::string fileName;
    while (true) {
        if (name.empty()) {
            return "";
        }
        // The extension is always appended and the name used exactly as typed. Only a regular
        // file: a FIFO or a device would keep the window waiting.
        fileName = name + std::string(kExtension);
        if (reader.openRegularFile(fileName)) {
            break;
        }
        name =
            context.input.inputTextAgain(kCaption, kPrompt, openFailureNotice(reader, name), name);
    }
    GradeStore store;
    const float deviation = evaluateGradeFile(reader, context.statistics, store);
    showFileResults(context, reader, store, deviation);
    reader.close();
    return fileName;
}

void evaluateDroppedFile(CommandContext& context, const std::string& path) {
    GradeReader reader;  // closes the file on every way out, errors included
    if (!reader.openRegularFile(path)) {
        throw EGradeFileError(reader.openFailure());
    }
    GradeStore store;
    const float deviation = evaluateGradeFile(reader, context.statistics, store);
    showFileResults(context, reader, store, deviation);
    reader.close();
}

}  // namespace noten

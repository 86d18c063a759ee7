// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/typed_entry.h"

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "cli/standard_streams.h"
#include "commands/command_context.h"
#include "commands/interactive_entry.h"
#include "core/errors.h"
#include "core/system_error_text.h"
#include "core/utf8.h"
#include "stats/grade_statistics.h"

namespace noten {

namespace {

// Reads typed grades line by line for the text-mode entry. LineInput answers each request for text
// with the next line of input, prompting first when asked and skipping lines over
// kMaxEntryCharacters with a note. At end of input it answers with the default text.
// MessageLineReporter writes errors, and a hint for a grade outside 1 to 6, to the messages output
// and flushes each one. evaluateTypedEntry joins them in a CommandContext over a fresh
// EvaluationResult and lets enterGrades count, returning nothing when that gives no deviation.
bool isUtf8ContinuationByte(int byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::optional<std::string> LineInput::readLine(bool& tooLong) {
    // Keeps two characters more than an entry may have (room for a "\r" before the "\n"), to
    // tell an overlong line from one of exactly the limit; the rest is dropped.
    constexpr std::size_t kKeptCharacters = kMaxEntryCharacters + 2;
    std::string line;
    std::size_t characters = 0;
    bool cut = false;
    bool readAnything = false;
    int c = 0;
    // errno is cleared so that after a read error it holds that error's cause; if the cause is
    // still 0, EIO is reported instead.
    errno = 0;
    while ((c = std::getc(input_)) != EOF && c != '\n') {
        readAnything = true;
        // Characters are counted, not bytes: continuation bytes do not count, so "ä" (two bytes)
        // counts once.
        if (!isUtf8ContinuationByte(c)) {
            // Once the count of kept characters is full, the next character start sets cut for
            // good. The rest of the line is still read, so the next call starts on the next line,
            // but it is not stored.
            cut = cut || characters == kKeptCharacters;
            ++characters;
        }
        if (!cut) {
            line += static_cast<char>(c);
        }
    }
    if (std::ferror(input_) != 0) {
        const std::error_code cause(errno != 0 ? errno : EIO, std::generic_category());
        throw EGradeFileError("'" + std::string(kStandardInputName) +
                              "' lässt sich nicht lesen: " + systemErrorText(cause));
    }
    // Only end of input with nothing read means no line, so a last line without "\n" is still
    // returned.
    if (c == EOF && !readAnything) {
        return std::nullopt;
    }
    // A trailing "\r" is removed and not counted. A line of exactly kMaxEntryCharacters characters
    // ending in "\r\n" has one more character before this step and the limit after it, so it is
    // not too long.
    if (!cut && !line.empty() && line.back() == '\r') {
        line.pop_back();
        --characters;
    }
    tooLong = cut || characters > kMaxEntryCharacters;
    return line;
}

std::string LineInput::inputText(const std::string& /*caption*/, const std::string& prompt,
                                 const std::string& defaultText) {
    for (;;) {
        if (prompt_) {
            messages_.write(prompt);
            messages_.flush();
        }
        bool tooLong = false;
        const std::optional<std::string> line = readLine(tooLong);
        // End of input answers with the default, which for typed scores is "", a blank line that
        // ends the entry.
        if (!line) {
            if (prompt_) {
                messages_.write("\n");  // the results start on a line of their own
                messages_.flush();
            }
            return defaultText;
        }
        if (!tooLong) {
            return *line;
        }
        // The too-long line is skipped and the loop asks again with the same prompt.
        messages_.write(std::string(kTypedEntryName) + ": Zeile mit mehr als " +
                        std::to_string(kMaxEntryCharacters) + " Zeichen übergangen.\n");
        messages_.flush();
    }
}

void MessageLineReporter::showError(const Exception& error) {
    // The message may quote what was typed: control characters are shown, never sent.
    messages_.write(std::string(kTypedEntryName) + ": " + visibleText(error.message()) + ".\n");
    messages_.flush();
}

void MessageLineReporter::gradeCounted(const std::string& text, float grade) {
    const std::int32_t wholeGrade = classifyGrade(grade);
    // Whole grades 1 to kChartColumns need no hint.
    if (wholeGrade >= 1 && wholeGrade <= kChartColumns) {
        return;
    }
    // The grade as typed, without the blanks the entry allows around it.
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    // The grade is cut between the outer blanks: "  2,5 " gives first 2 and last 4, so "2,5".
    messages_.write("Hinweis: " + visibleText(text.substr(first, last - first + 1)) +
                    " liegt außerhalb von 1 bis 6 und zählt zu keiner Note.\n");
    messages_.flush();
}

std::optional<EvaluationResult> evaluateTypedEntry(std::FILE* input, Output& messages, bool prompt,
                                                   char decimalSeparator) {
    EvaluationResult result;
    LineInput lines(input, messages, prompt);
    MessageLineReporter reporter(messages);
    CommandContext context{result.statistics, lines, result.texts, reporter, decimalSeparator};
    // The same reporter is both the context's reporter and the line reporter handed to
    // enterGrades.
    const std::optional<float> deviation = enterGrades(context, &reporter);
    if (!deviation) {
        return std::nullopt;
    }
    result.deviation = *deviation;
    return result;
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/evaluation_result.h"
#include "cli/output.h"
#include "commands/interfaces.h"

namespace noten {

// The name under which typed grades are reported and printed.
inline constexpr const char* kTypedEntryName = "Eingabe";

// A line longer than this is no entry: the window's edit field takes at most 255 characters.
inline constexpr std::size_t kMaxEntryCharacters = 255;

// Answers the grade dialog with the next line of `input`: without its "\n" and a "\r" before
// that; the end of input is an empty answer. A line of more than kMaxEntryCharacters
// characters is reported on `messages` and the next line read instead. With `prompt` set, the
// dialog's prompt is written to `messages` before each line. A read error throws
// EGradeFileError "'Standardeingabe' lässt sich nicht lesen: <reason>".
class LineInput : public TextInput {
public:
    LineInput(std::FILE* input, Output& messages, bool prompt)
        : input_(input), messages_(messages), prompt_(prompt) {}

    std::string inputText(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText) override;

private:
    // The next line, or nothing at the end of input; sets `tooLong` for an overlong line,
    // whose text is then cut (its rest is read and dropped, so memory stays bounded).
    std::optional<std::string> readLine(bool& tooLong);

    std::FILE* input_;
    Output& messages_;
    bool prompt_;
};

// Shows an error as the window's box would, on a line of `messages`:
// "Eingabe: '2.5' ist kein gültiger Fließkommawert."
// A counted grade that falls under no whole grade 1 to 6 (a likely typo, such as 25 for 2,5)
// gets a line of its own, and the entry goes on:
// "Hinweis: 25 liegt außerhalb von 1 bis 6 und zählt zu keiner Note."
class MessageLineReporter : public ErrorReporter, public EntryListener {
public:
    explicit MessageLineReporter(Output& messages) : messages_(messages) {}
    void showError(const Exception& error) override;
    void gradeCounted(const std::string& text, float grade) override;

private:
    Output& messages_;
};

// Runs the window's "Noten eingeben" on the lines of `input` with fresh statistics, typing
// mistakes and grades outside 1 to 6 reported on `messages`. Returns the evaluation, or nothing
// when the first entry ended the entry. An error that ends the command (a read error, an error of
// the computation or of writing `messages`) is thrown.
std::optional<EvaluationResult> evaluateTypedEntry(std::FILE* input, Output& messages, bool prompt,
                                                   char decimalSeparator);

}  // namespace noten

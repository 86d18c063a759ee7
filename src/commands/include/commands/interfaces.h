// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "core/chart_columns.h"
#include "core/errors.h"

namespace noten {

class ShownEvaluation;

// Asks the user for one line of text in a modal dialog. Cancelling returns `defaultText`,
// so with an empty default a cancelled dialog cannot be told from an empty entry.
// Texts are UTF-8.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual std::string inputText(const std::string& caption, const std::string& prompt,
                                  const std::string& defaultText) = 0;

    // Asks the same question again and says why: `notice` stands in a line above the prompt
    // and `typed`, the text that did not do, starts in the field, selected. Cancelling returns
    // an empty text. A front end without a notice line asks the plain question, field empty.
    virtual std::string inputTextAgain(const std::string& caption, const std::string& prompt,
                                       const std::string& notice, const std::string& typed) {
        static_cast<void>(notice);
        static_cast<void>(typed);
        return inputText(caption, prompt, "");
    }
};

// Where an evaluation's results are shown: three result fields and a six-column chart with a
// title line and a note on the grades outside 1 to 6.
class ResultDisplay {
public:
    virtual ~ResultDisplay() = default;
    virtual void showMean(const std::string& text) = 0;
    virtual void showDeviation(const std::string& text) = 0;
    virtual void showCount(const std::string& text) = 0;
    // Writes the count text of one chart column 1 to 6. Throws EChartError when the column
    // or the text is out of the chart's range.
    virtual void setChartPoint(int column, const std::string& text) = 0;
    // Names what the results were computed from: a grade file's name without its folders, or
    // "Eingabe" for typed grades; empty after "Clear". Written only once all six columns are.
    virtual void showSource(const std::string& name) = 0;
    // How many grades fall outside 1 to 6. The last write of the chart's content, for a
    // complete evaluation and for "Clear" (with 0), so a display may take it as the sign that
    // its content is complete.
    virtual void showOutside(int count) = 0;
    // The evaluation just shown, as a value: the last call of a complete evaluation, after
    // every write above. A display that copies or prints its results keeps it until its
    // fields are written again. A display without such commands leaves it out.
    virtual void showEvaluation(const ShownEvaluation& evaluation) {
        static_cast<void>(evaluation);
    }
    // A note on the results just shown (text in a grade file that was not evaluated), or an
    // empty text for none. A display without a place for it leaves it out.
    virtual void showNote(const std::string& note) { static_cast<void>(note); }
};

// Told of each grade a typed entry counts, with the text it was typed as, after it has been
// counted.
class EntryListener {
public:
    virtual ~EntryListener() = default;
    virtual void gradeCounted(const std::string& text, float grade) = 0;
};

// Shows an error to the user and returns when it has been acknowledged.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void showError(const Exception& error) = 0;
};

}  // namespace noten

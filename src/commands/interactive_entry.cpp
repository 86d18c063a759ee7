// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/interactive_entry.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/evaluation_start.h"
#include "commands/show_results.h"
#include "core/errors.h"
#include "core/floating_point.h"
#include "core/text_to_number.h"
#include "stats/grade_statistics.h"

namespace noten {

namespace {

// The store keeps one place free, so the entry ends after this many grades.
constexpr std::int32_t kMaxEnteredGrades = kGradeStoreSize - 1;

const std::string kCaption = "Einzelnote";
const std::string kPrompt = "Einzelnote eingeben (Berechnung bei 0) : ";

// Asks until an entry converts and stores it in currentGrade; an empty (or cancelled) entry is
// 0. A typing mistake is shown and the grade asked again, currentGrade keeping its value, so
// the grades typed before it are not lost. A mistake is a text that is no number, a number
// too large for a float, or a grade too large to be counted under a whole grade. Returns the
// text of the entry.
std::string readNextGrade(CommandContext& context) {
    for (;;) {
        std::string text = context.input.inputText(kCaption, kPrompt, "");
        // The dialog ran the event loop, in which an input method may have been loaded.
        setupFloatingPointEnvironment();
        if (text.empty()) {
            context.statistics.currentGrade = 0.0f;
            return text;
        }
        try {
            const float grade =
                storeFloat(storeDouble(textToNumber(text, context.decimalSeparator)));
            if (grade > 0.0f) {
                classifyGrade(grade);  // throws EInvalidOp before anything of it is counted
            }
            context.statistics.currentGrade = grade;
            return text;
        } catch (const EConvertError& error) {
            context.errors.showError(error);
        } catch (const EOverflow& error) {
            context.errors.showError(error);
        } catch (const EInvalidOp& error) {
            context.errors.showError(error);
        }
    }
}

}  // namespace

std::optional<float> enterGrades(CommandContext& context, EntryListener* listener) {
    GradeStatistics& statistics = context.statistics;
    startEvaluation(statistics, 0);

    GradeStore store{};
    while (statistics.gradeCount < kMaxEnteredGrades) {
        const std::string text = readNextGrade(context);
        const float grade = statistics.currentGrade;
        // 0 of either sign, empty, cancelled or negative ends the entry and is not a grade.
        if (!(grade > 0.0f)) {
            break;
        }
        statistics.addToSum(grade);
        store[static_cast<std::size_t>(statistics.gradeCount)] = grade;
        ++statistics.gradeCount;
        statistics.tallyGrade(grade);
        if (listener != nullptr) {
            listener->gradeCounted(text, grade);
        }
    }
    if (statistics.gradeCount == 0) {
        return std::nullopt;
    }

    statistics.computeMean();
    const float deviation = statistics.computeDeviation(store);
    showResults(statistics, store, deviation, context.display, context.decimalSeparator,
                kTypedSource);
    return deviation;
}

}  // namespace noten

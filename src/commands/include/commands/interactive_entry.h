// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "commands/command_context.h"

namespace noten {

// "Noten eingeben": asks for grades one by one in the dialog "Einzelnote" until an entry that
// is 0, empty, cancelled or negative, then computes and shows count, mean, deviation and tally.
// The ending entry never enters the sum, the store or the tally; if it comes first nothing is
// computed or shown. A text that is no number, too large for a float or too large to be
// counted under a whole grade (from about 9.22e17) is reported through `context.errors` and
// the same grade is asked again; the grades before it stay. After 999 grades the entry ends
// as if 0 had been typed. Each counted grade is told to `listener`, when there is one.
// Returns gradeDeviation when results were shown, nothing when the first entry ended the run.
std::optional<float> enterGrades(CommandContext& context, EntryListener* listener = nullptr);

}  // namespace noten

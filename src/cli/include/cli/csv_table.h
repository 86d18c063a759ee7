// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "cli/evaluation_result.h"
#include "core/errors.h"

namespace noten {

// A table for a spreadsheet with German settings: fields separated by ";", every line ended
// by "\r\n" (RFC 4180), in UTF-8 with a byte-order mark, without which Excel reads it in the
// ANSI code page. A name that is not valid UTF-8 keeps its bytes, so that two such names stay
// apart and the file can be found from the table.

// The byte-order mark of UTF-8, which starts the table.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// One field: quoted when it holds ";", '"', CR or LF or starts or ends with a blank or tab;
// quotes inside are doubled. Every byte stays as it is.
std::string csvField(std::string_view text);

// A text field (a name, a message) that a spreadsheet must not take for a formula: text that
// begins with "=", "+", "-", "@", a tab or a carriage return gets a leading apostrophe, as
// OWASP advises against CSV injection, then it is quoted as csvField() does. Numbers are
// written with csvField() alone and never changed.
std::string csvTextField(std::string_view text);

// The byte-order mark, then the header line "Datei;Anzahl;Mittelwert;Abweichung;Note 1;...;
// Note 6;außerhalb 1–6;Anteil 5 und 6 in %;Text nach den Noten;Fehler"; with `keyColumn`,
// "Schlüssel" stands before "Fehler".
std::string csvTableStart(bool keyColumn = false);

// One evaluation: name, count, mean and deviation as the window shows them, the six counts,
// the number of grades outside 1 to 6, the share of the grades 5 and 6 in percent with one
// decimal, "ja" when the file had text after its grades, for scores evaluated through a key
// the key as keySummary gives it, and an empty error field.
std::string csvResultLine(const std::string& name, const EvaluationResult& result,
                          char decimalSeparator);

// A failed evaluation: the name, empty result fields (the key's too, with `keyColumn`) and the
// error message.
std::string csvFailureLine(const std::string& name, const Exception& error, bool keyColumn = false);

// The key table: the byte-order mark, the header line "Note;ab Punkten", then each grade with
// the lowest score that gets it, grade 1 first.
std::string csvKeyTable(const GradingKey& key, char decimalSeparator);

}  // namespace noten

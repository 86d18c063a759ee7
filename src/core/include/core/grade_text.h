// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

namespace noten {

// The shortest decimal text of `grade` that a grade file gives back as exactly this float: a
// point as the decimal separator whatever the locale, "-" for a negative grade (also -0), the
// plain form ("2.5", "0.0001") or, where it is shorter, an exponent ("1e-7", "3.4028235e38").
// The text reads back as `grade` both through the grade file reader, which rounds to double
// first and limits to the float range, and through a direct rounding to float, so that it
// also means the grade to any other program. NaN and infinities throw EInvalidOp.
std::string gradeText(float grade);

// A grade file holding `grades` in their order: the count, then one grade per line, each line
// ended by a line feed. Evaluating it gives the very floats back.
std::string gradeFileText(std::span<const float> grades);

}  // namespace noten

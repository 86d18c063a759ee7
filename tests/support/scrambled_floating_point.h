// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace noten::test {

// Leaves the control words as a foreign library might: on the x87 a 24-bit significand and
// rounding upward, on SSE rounding upward with subnormals flushed to zero. The exception masks
// stay set, so nothing traps.
void scrambleFloatingPointEnvironment();

}  // namespace noten::test

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace noten {

// The value axis of the distribution chart: ticks at every `step` from 0 up to `top`.
struct ValueAxisScale {
    long long step = 1;
    long long top = 1;
};

// The scale for a largest count of `largest` (0 or more): the smallest step of 1, 2 or 5 times
// a power of ten that keeps at most five steps below the largest count, and a top at least one
// step and at least a sixth of the axis above it, so the tallest bar's label has room.
ValueAxisScale valueAxisScale(int largest);

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/value_axis_scale.h"

#include <algorithm>

namespace noten {

namespace {

long long tickStep(long long largest) {
    for (long long power = 1;; power *= 10) {
        for (const long long factor : {1, 2, 5}) {
            const long long step = factor * power;
            if (largest / step < 5) {
                return step;
            }
        }
    }
}

}  // namespace

ValueAxisScale valueAxisScale(int largest) {
    const long long counted = std::max(largest, 0);
    const long long step = tickStep(counted);
    // A sixth is always reached within six steps, since the largest count lies below five.
    long long top = (counted / step + 1) * step;
    while ((top - counted) * 6 < top) {
        top += step;
    }
    return {step, top};
}

}  // namespace noten

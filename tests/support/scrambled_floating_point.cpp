// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scrambled_floating_point.h"

#include <cfenv>

namespace noten::test {

void scrambleFloatingPointEnvironment() {
    std::fesetround(FE_UPWARD);
#if defined(__i386__) || defined(__x86_64__)
    // Every exception masked, precision control 24 bits, rounding upward.
    const unsigned short x87 = 0x083f;
    __asm__ volatile("fldcw %0" : : "m"(x87));
#endif
#if defined(__SSE__)
    // Every exception masked, rounding upward, flush to zero, subnormal operands as zero.
    const unsigned int sse = 0xdfc0;
    __asm__ volatile("ldmxcsr %0" : : "m"(sse));
#endif
}

}  // namespace noten::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/floating_point.h"

#include <cfenv>
#include <cmath>

#include "core/errors.h"

namespace noten {

namespace {

#if defined(__i386__) || defined(__x86_64__)
constexpr unsigned short kPrecisionControlMask = 0x0300;
constexpr unsigned short kPrecisionExtended = 0x0300;

unsigned short readX87ControlWord() {
    unsigned short word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void writeX87ControlWord(unsigned short word) {
    __asm__ volatile("fldcw %0" : : "m"(word));
}
#endif

}  // namespace

void setupFloatingPointEnvironment() {
    // Faults are detected by testing values after each operation, not by traps, so the
    // exception masks stay as the C runtime set them.
    std::fesetround(FE_TONEAREST);
#if defined(__i386__) || defined(__x86_64__)
    writeX87ControlWord(static_cast<unsigned short>(
        (readX87ControlWord() & ~kPrecisionControlMask) | kPrecisionExtended));
#endif
    if (!floatingPointEnvironmentInForce()) {
        throw Exception(
            "Die Gleitkommaumgebung (64-Bit-Mantisse, Rundung zum Nächsten) "
            "lässt sich nicht einstellen");
    }
}

bool floatingPointEnvironmentInForce() {
    if (std::fegetround() != FE_TONEAREST) {
        return false;
    }
#if defined(__i386__) || defined(__x86_64__)
    if ((readX87ControlWord() & kPrecisionControlMask) != kPrecisionExtended) {
        return false;
    }
#endif
    return true;
}

template <typename Narrow>
Narrow detail::storeNotFinite(long double value, Narrow stored) {
    if (std::isnan(value)) {
        throw EInvalidOp();
    }
    if (!std::isinf(value)) {
        throw EOverflow();
    }
    return stored;
}

template float detail::storeNotFinite<float>(long double, float);
template double detail::storeNotFinite<double>(long double, double);

long double divide(long double dividend, long double divisor) {
    if (divisor == 0.0L) {
        if (dividend == 0.0L || std::isnan(dividend)) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    const long double quotient = dividend / divisor;
    if (std::isnan(quotient)) {
        throw EInvalidOp();
    }
    return quotient;
}

void detail::throwTruncationOutOfRange() {
    throw EInvalidOp();
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/floating_point.h"

#include <cfenv>
#include <cfloat>
#include <cmath>

#include "core/errors.h"

// The build checks this when it is configured; here for whoever compiles the file on its own.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");

namespace noten {

namespace {

#if defined(__i386__) || defined(__x86_64__)
// Every exception masked (faults are found by testing values, not by traps), 64-bit
// significand, rounding to nearest: the control word the C runtime starts with.
constexpr unsigned short kX87ControlWord = 0x037f;
// The fields of the word that decide results: exception masks, precision and rounding.
constexpr unsigned short kX87DecidingBits = 0x0f3f;

unsigned short readX87ControlWord() {
    unsigned short word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void writeX87ControlWord(unsigned short word) {
    __asm__ volatile("fldcw %0" : : "m"(word));
}
#endif

#if defined(__SSE__)
// The SSE unit computes the float and double operations: every exception masked, rounding to
// nearest, subnormals kept (no flush to zero, as a library built for fast math would set).
constexpr unsigned int kSseControl = 0x1f80;
// Everything but the six sticky exception flags.
constexpr unsigned int kSseDecidingBits = 0xffc0;

unsigned int readSseControl() {
    unsigned int word = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(word));
    return word;
}

void writeSseControl(unsigned int word) {
    __asm__ volatile("ldmxcsr %0" : : "m"(word));
}
#endif

}  // namespace

void setupFloatingPointEnvironment() {
    // Written whole, not adjusted: whatever a library loaded since the last evaluation left
    // in the control words, the results are those of the one environment.
#if defined(__i386__) || defined(__x86_64__)
    writeX87ControlWord(kX87ControlWord);
#endif
#if defined(__SSE__)
    writeSseControl(kSseControl);
#endif
    std::fesetround(FE_TONEAREST);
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
    if ((readX87ControlWord() & kX87DecidingBits) != (kX87ControlWord & kX87DecidingBits)) {
        return false;
    }
#endif
#if defined(__SSE__)
    if ((readSseControl() & kSseDecidingBits) != kSseControl) {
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

std::int64_t truncateToInt64(long double value) {
    // 2^63 is exact in the extended format, and no extended value lies between -2^63 - 1 and
    // -2^63, so this is the range whose truncation fits; it is also false for NaN.
    constexpr long double kTwoTo63 = 0x1p63L;
    if (!(value >= -kTwoTo63 && value < kTwoTo63)) {
        throw EInvalidOp();
    }
    return static_cast<std::int64_t>(value);
}

std::int32_t truncateToInt(long double value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(truncateToInt64(value)));
}

}  // namespace noten

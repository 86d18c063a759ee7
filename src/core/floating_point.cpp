// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/floating_point.h"

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/errors.h"

// The build checks this when it is configured; here for whoever compiles the file on its own.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");
static_assert(std::endian::native == std::endian::little, "the x87 layout is little-endian");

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

std::int64_t truncateToInt64(long double value) {
    // 2^63 is exact in the extended format, and no extended value lies between -2^63 - 1 and
    // -2^63, so this is the range whose truncation fits; it is also false for NaN.
    constexpr long double kTwoTo63 = 0x1p63L;
    if (!(value >= -kTwoTo63 && value < kTwoTo63)) {
        throw EInvalidOp();
    }
    // Truncated from the bits: the x87 conversion would switch the rounding mode twice.
    // Layout: 64-bit significand with explicit leading bit, then sign and biased exponent.
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof significand,
                sizeof signAndExponent);
    const int exponent = (signAndExponent & 0x7fff) - 16383;  // at most 63 here
    const std::uint64_t magnitude = exponent < 0 ? 0 : significand >> (63 - exponent);
    const std::uint64_t wide = (signAndExponent & 0x8000) != 0 ? 0 - magnitude : magnitude;
    return static_cast<std::int64_t>(wide);
}

std::int32_t truncateToInt(long double value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(truncateToInt64(value)));
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

// The statistics are defined in the x87 80-bit extended format (long double): 64-bit
// significand, rounding to nearest, rounded to 32-bit float only where a value is stored.

namespace noten {

// Puts the one floating-point environment in force for the calling thread and checks that it
// took: rounding to nearest, 64-bit intermediate precision (x87), every exception masked and
// (SSE) subnormals kept. Called at start-up and at the start of every evaluation, since a
// library loaded meanwhile may have changed the control words. Throws Exception when the
// environment cannot be established.
void setupFloatingPointEnvironment();

// True when that environment is in force.
bool floatingPointEnvironmentInForce();

namespace detail {
// The error paths, out of line so the checks stay small enough to inline.
// Throws EInvalidOp for NaN and EOverflow for a finite value; returns `stored` (an infinity
// from an infinite value) otherwise. Defined for float and double.
template <typename Narrow>
Narrow storeNotFinite(long double value, Narrow stored);
}  // namespace detail

// Rounds an extended value to `Narrow` (float or double), as a store into such a field does.
// A finite value whose rounding exceeds the range throws EOverflow; NaN throws EInvalidOp.
// Underflow rounds silently to a denormal or zero.
template <typename Narrow>
inline Narrow storeRounded(long double value) {
    const Narrow stored = static_cast<Narrow>(value);
    if (!std::isfinite(stored)) [[unlikely]] {
        return detail::storeNotFinite(value, stored);
    }
    return stored;
}

// The store into a 32-bit float field.
inline float storeFloat(long double value) {
    return storeRounded<float>(value);
}

// The store into a 64-bit double.
inline double storeDouble(long double value) {
    return storeRounded<double>(value);
}

// a / b in extended precision: 0 / 0 throws EInvalidOp, x / 0 for x != 0 throws EZeroDivide.
long double divide(long double dividend, long double divisor);

// Truncates toward zero to a signed 64-bit integer. NaN, infinities and values whose
// truncation lies outside the signed 64-bit range throw EInvalidOp.
std::int64_t truncateToInt64(long double value);

// Truncates toward zero to a signed 64-bit integer and returns its low 32 bits as a signed
// 32-bit integer (so 3000000000 gives -1294967296). NaN, infinities and values whose
// truncation lies outside the signed 64-bit range throw EInvalidOp.
std::int32_t truncateToInt(long double value);

}  // namespace noten

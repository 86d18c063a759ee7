// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_to_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/errors.h"

namespace noten {

namespace {

// Enough for every float in fixed notation with up to 51 decimals, and for the exact
// scientific expansion (a float has at most 105 significant decimal digits).
constexpr std::size_t kBufferSize = 192;

// floor(log10(|value|)) of the exact binary value; value is finite and not zero.
int decimalExponent(double magnitude) {
    char buffer[kBufferSize];
    // 120 digits are more than any float has, so nothing is rounded and the exponent is exact.
    const auto result =
        std::to_chars(buffer, buffer + kBufferSize, magnitude, std::chars_format::scientific, 120);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::string_view exponent = text.substr(text.find('e') + 1);
    return std::atoi(std::string(exponent).c_str());
}

// |value| as significand * 2^exponent with an integer significand below 2^24.
struct BinaryParts {
    std::uint64_t significand;
    int exponent;
};

BinaryParts binaryParts(float magnitude) {
    int exponent = 0;
    const float fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 24)), exponent - 24};
}

constexpr std::uint64_t kPowersOfTen[] = {
    1,        10,        100,        1000,        10000,        100000,       1000000,
    10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};

// The integer path covers 10^-6 <= |value| < 2^56: there both the scaled significand
// (below 2^24 * 10^11) and the rounded result (below 2^56 * 100) fit 64 bits.
constexpr int kSmallestFastExponent = -6;
constexpr float kFastLimit = 0x1p56f;
// 10^-6 lies above 2^-20, that is above 2^23 * 2^-43.
constexpr int kSmallestFastBinaryExponent = -43;

// Whether parts >= 10^power, exactly, for power from -6 to 2 and parts below 1000.
bool atLeastPowerOfTen(BinaryParts parts, int power) {
    std::uint64_t left = parts.significand;
    std::uint64_t right = 1;
    if (power < 0) {
        left *= kPowersOfTen[-power];
    } else {
        right = kPowersOfTen[power];
    }
    // Below 1000 the exponent is negative: the power of two moves to the right-hand side.
    return left >= (right << -parts.exponent);
}

// |value| rounded to `decimals` places, ties to even, as an integer count of 10^-decimals.
std::uint64_t roundedUnits(BinaryParts parts, int decimals) {
    const std::uint64_t scaled = parts.significand * kPowersOfTen[decimals];
    if (parts.exponent >= 0) {
        return scaled << parts.exponent;
    }
    const int shift = -parts.exponent;
    const std::uint64_t units = scaled >> shift;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const bool roundUp = remainder > half || (remainder == half && (units & 1) != 0);
    return units + (roundUp ? 1 : 0);
}

struct IntegerAndTenths {
    std::string integerDigits;
    char tenths;
};

// The digits of the general rule below, for |value| in the integer path's range, by exact
// integer arithmetic: cheaper than printing, and it keeps the library's floating-point
// printing (and its large tables) out of a run that shows ordinary grades.
std::optional<IntegerAndTenths> fastDigits(float magnitude) {
    if (!(magnitude < kFastLimit)) {
        return std::nullopt;
    }
    const BinaryParts parts = binaryParts(magnitude);
    if (parts.exponent < kSmallestFastBinaryExponent) {
        return std::nullopt;  // far below 10^-6, and shifts by 64 or more would be undefined
    }
    int decimals = 2;
    if (magnitude < 1000.0f) {
        int power = 2;
        while (power >= kSmallestFastExponent && !atLeastPowerOfTen(parts, power)) {
            --power;
        }
        if (power < kSmallestFastExponent) {
            return std::nullopt;
        }
        decimals = std::max(2, 5 - power);
    }
    const std::uint64_t units = roundedUnits(parts, decimals);
    const std::uint64_t tenthUnits = kPowersOfTen[decimals - 1];
    return IntegerAndTenths{
        integerToText(static_cast<std::int64_t>(units / kPowersOfTen[decimals])),
        static_cast<char>('0' + (units / tenthUnits) % 10)};
}

// The digits by printing the exact value: for every finite non-zero float.
IntegerAndTenths printedDigits(float value) {
    // A float holds six significant digits for certain; rounding there first keeps 1.4 (held
    // as 1.39999997...) from showing as 1,3. At least two decimals, so the integer digits are
    // never rounded and truncation to tenths stays truncation.
    const double exact = std::fabs(static_cast<double>(value));
    const int decimals = std::max(2, 5 - decimalExponent(exact));
    char buffer[kBufferSize];
    const auto result =
        std::to_chars(buffer, buffer + kBufferSize, exact, std::chars_format::fixed, decimals);
    const std::string_view rounded(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = rounded.find('.');
    return {std::string(rounded.substr(0, point)), rounded[point + 1]};
}

}  // namespace

std::string formatTenths(float value, char decimalSeparator) {
    if (!std::isfinite(value)) {
        throw EInvalidOp();
    }
    if (value == 0.0f) {
        return "0";
    }
    const float magnitude = std::fabs(value);
    std::optional<IntegerAndTenths> fast = fastDigits(magnitude);
    const IntegerAndTenths digits = fast ? std::move(*fast) : printedDigits(magnitude);
    if (digits.integerDigits == "0" && digits.tenths == '0') {
        return "0";
    }
    std::string text;
    if (std::signbit(value)) {
        text += '-';
    }
    text += digits.integerDigits;
    if (digits.tenths != '0') {
        text += decimalSeparator;
        text += digits.tenths;
    }
    return text;
}

std::string integerToText(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/grade_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/decimal_token.h"
#include "core/errors.h"

namespace noten {

namespace {

// Nine significant digits always suffice: their nearest decimal lies within 5e-9 of the grade
// relative to it, far inside the float's rounding interval of at least 3e-8, also after the
// reader's rounding to double.
constexpr int kEnoughDigits = 9;

// A positive decimal `digits` x 10^`exponent`.
struct Decimal {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// The decimal of `magnitude` rounded to nearest at `significant` digits.
Decimal nearestDecimal(double magnitude, int significant) {
    // "d.ddde-XX": at most 9 digits, a point, an exponent of three digits with its signs.
    std::array<char, 32> buffer{};
    const std::to_chars_result written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                      std::chars_format::scientific, significant - 1);
    const std::string_view text(buffer.data(), written.ptr);
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    decimal.exponent = exponent - (significant - 1);
    return decimal;
}

// The shorter of the plain and the exponent form, the plain one where both are as long.
std::string decimalText(Decimal decimal, bool negative) {
    while (decimal.digits % 10 == 0) {
        decimal.digits /= 10;
        ++decimal.exponent;
    }
    const std::string digits = std::to_string(decimal.digits);
    const int count = static_cast<int>(digits.size());
    std::string plain;
    if (decimal.exponent >= 0) {
        plain = digits + std::string(static_cast<std::size_t>(decimal.exponent), '0');
    } else if (count > -decimal.exponent) {
        plain = digits;
        plain.insert(static_cast<std::size_t>(count + decimal.exponent), 1, '.');
    } else {
        plain =
            "0." + std::string(static_cast<std::size_t>(-decimal.exponent - count), '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (count > 1) {
        scientific += "." + digits.substr(1);
    }
    scientific += "e" + std::to_string(decimal.exponent + count - 1);
    const std::string& shorter = scientific.size() < plain.size() ? scientific : plain;
    return negative ? "-" + shorter : shorter;
}

bool sameFloat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Whether `text` gives `grade` back through the reader and through a direct rounding to float.
bool readsBackAs(const std::string& text, float grade) {
    const std::optional<float> read = decimal_token::gradeOfToken(text);
    float direct = 0.0f;
    const std::from_chars_result parsed =
        std::from_chars(text.data(), text.data() + text.size(), direct);
    return read && sameFloat(*read, grade) && parsed.ec == std::errc{} &&
           parsed.ptr == text.data() + text.size() && sameFloat(direct, grade);
}

}  // namespace

std::string gradeText(float grade) {
    if (!std::isfinite(grade)) {
        throw EInvalidOp();
    }
    const bool negative = std::signbit(grade);
    if (grade == 0.0f) {
        return negative ? "-0" : "0";
    }
    const double magnitude = std::fabs(static_cast<double>(grade));
    for (int significant = 1; significant < kEnoughDigits; ++significant) {
        // The decimals next to the grade at this many digits lie on either side of the nearest.
        const Decimal nearest = nearestDecimal(magnitude, significant);
        std::optional<std::string> shortest;
        for (const std::uint64_t digits :
             {nearest.digits, nearest.digits - 1, nearest.digits + 1}) {
            if (digits == 0) {
                continue;
            }
            std::string text = decimalText({digits, nearest.exponent}, negative);
            if ((!shortest || text.size() < shortest->size()) && readsBackAs(text, grade)) {
                shortest = std::move(text);
            }
        }
        if (shortest) {
            return *shortest;
        }
    }
    return decimalText(nearestDecimal(magnitude, kEnoughDigits), negative);
}

std::string gradeFileText(std::span<const float> grades) {
    std::string text = std::to_string(grades.size()) + "\n";
    for (const float grade : grades) {
        text += gradeText(grade) + "\n";
    }
    return text;
}

}  // namespace noten

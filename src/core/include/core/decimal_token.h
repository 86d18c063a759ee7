// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two ways a grade file's token becomes a float (typed numbers are text_to_number's): the
// exact path, which takes every token of the grade grammar, and a fast path for the common
// short decimal, which gives the identical float wherever it applies. The fast path is what
// keeps a batch of grade files within twice a bare read-and-parse loop; the exact path alone
// takes four to five times as long.

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace noten::decimal_token {

inline constexpr int kEndOfData = -1;

// A correctly rounded double needs at most 767 significant digits to be decided; digits beyond
// this many only tell whether the value lies above the kept ones.
inline constexpr std::size_t kSignificantDigits = 800;
// Far beyond every exponent that still gives a finite, non-zero double.
inline constexpr std::int64_t kExponentLimit = 100000;
// Saturation of a written exponent; digit counts need none, they are bounded by the data.
inline constexpr std::int64_t kWrittenExponentLimit = 1'000'000'000'000'000;

// Every integer up to 2^53 and every power of ten up to 10^22 is exact in a double, so one
// division of the two is the correctly rounded double of the decimal.
inline constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
inline constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// More digits than this could overflow the 64-bit accumulator.
inline constexpr std::ptrdiff_t kAccumulatedDigits = 19;

inline bool isWhitespace(int c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

inline bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// Saturating accumulation, so a run of digits of any length cannot overflow.
inline std::int64_t appendDigit(std::int64_t value, int digit, std::int64_t limit) {
    return value >= limit / 10 ? limit : value * 10 + digit;
}

// The fast path on the start of [begin, end): [+-]? digits [. digits] or [+-]? . digits whose
// digits, leading zeros of the whole part aside, are at most 19 and form an integer up to
// 2^53, at most 22 of them after the point. Returns their float and the first character after
// them, or a null `stop` for anything else; the exact path decides those. Needs rounding to
// nearest.
struct FastGrade {
    const char* stop = nullptr;
    float value = 0.0f;
};
inline FastGrade fastGradePrefix(const char* begin, const char* end) {
    const char* at = begin;
    const bool negative = at != end && *at == '-';
    if (at != end && (*at == '-' || *at == '+')) {
        ++at;
    }
    const char* const digitsStart = at;
    while (at != end && *at == '0') {
        ++at;
    }
    const char* const accumulatedStart = at;
    std::uint64_t mantissa = 0;
    for (; at != end && isDigit(*at); ++at) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
    }
    std::ptrdiff_t accumulated = at - accumulatedStart;
    std::ptrdiff_t fractionDigits = 0;
    const bool point = at != end && *at == '.';
    if (point) {
        const char* const fractionStart = ++at;
        for (; at != end && isDigit(*at); ++at) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
        }
        fractionDigits = at - fractionStart;
        accumulated += fractionDigits;
    }
    const bool anyDigit = at - digitsStart > (point ? 1 : 0);
    if (!anyDigit || accumulated > kAccumulatedDigits || mantissa > kExactIntegerLimit ||
        fractionDigits >= static_cast<std::ptrdiff_t>(kExactPowersOfTen.size())) {
        return {};
    }
    const double value =
        static_cast<double>(mantissa) / kExactPowersOfTen[static_cast<std::size_t>(fractionDigits)];
    const float grade = static_cast<float>(value);  // far inside the float range
    return {at, negative ? -grade : grade};
}

// The fast path on a whole token: nullopt unless all of it is the form above.
inline std::optional<float> fastGrade(std::string_view token) {
    const char* const end = token.data() + token.size();
    const FastGrade grade = fastGradePrefix(token.data(), end);
    return grade.stop != nullptr && grade.stop == end ? std::optional(grade.value) : std::nullopt;
}

// The exact conversion of ±0.<digits> x 10^exponent, `digits` without leading zeros and
// `inexact` set when non-zero digits were dropped after them: the decimal rounded to double,
// limited to the float range, rounded to float. Returns nullopt only if the conversion fails.
inline std::optional<float> exactGradeValue(bool negative, std::string& digits, bool inexact,
                                            std::int64_t exponent) {
    if (digits.empty()) {
        return negative ? -0.0f : 0.0f;
    }
    if (inexact) {
        digits.push_back('1');
    }
    exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
    const std::string canonical = "0." + digits + "e" + std::to_string(exponent);
    double value = 0.0;
    const auto result =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // 0.<digits> with a non-zero first digit is at least 1 exactly when exponent > 0.
        value = exponent > 0 ? static_cast<double>(FLT_MAX) : 0.0;
    } else if (result.ec != std::errc{}) {
        return std::nullopt;
    }
    value = std::min(value, static_cast<double>(FLT_MAX));
    const float grade = static_cast<float>(value);
    return negative ? -grade : grade;
}

// The exact path: reads one token of the grade grammar, sign, digits with an optional '.', an
// optional exponent, from `in` (int peek() giving the next character or kEndOfData, advance()).
// Stops at whitespace or the end and returns the float. Returns nullopt at the first character
// that does not fit, left unread. `taken` receives the first `takenLimit` characters read.
template <class Source>
std::optional<float> scanExactGrade(Source& in, std::string& taken, std::size_t takenLimit) {
    int c = in.peek();
    const auto take = [&]() {
        if (taken.size() < takenLimit) {
            taken.push_back(static_cast<char>(c));
        }
        in.advance();
        c = in.peek();
    };
    // The value is kept as 0.<digits> x 10^exponent: leading zeros dropped, at most
    // kSignificantDigits digits kept, and `inexact` set when a dropped digit was not 0.
    std::string digits;
    bool inexact = false;
    std::int64_t exponent = 0;
    bool anyDigit = false;
    const auto keepDigit = [&]() {
        if (digits.size() < kSignificantDigits) {
            digits.push_back(static_cast<char>(c));
        } else if (c != '0') {
            inexact = true;
        }
    };

    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        take();
    }
    for (; isDigit(c); take()) {
        anyDigit = true;
        if (digits.empty() && c == '0') {
            continue;
        }
        keepDigit();
        ++exponent;
    }
    if (c == '.') {
        take();
        for (; isDigit(c); take()) {
            anyDigit = true;
            if (digits.empty() && c == '0') {
                --exponent;
                continue;
            }
            keepDigit();
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (c == 'e' || c == 'E') {
        take();
        bool negativeExponent = false;
        if (c == '+' || c == '-') {
            negativeExponent = c == '-';
            take();
        }
        if (!isDigit(c)) {
            return std::nullopt;
        }
        std::int64_t written = 0;
        for (; isDigit(c); take()) {
            written = appendDigit(written, c - '0', kWrittenExponentLimit);
        }
        exponent += negativeExponent ? -written : written;
    }
    if (c != kEndOfData && !isWhitespace(c)) {
        return std::nullopt;
    }
    return exactGradeValue(negative, digits, inexact, exponent);
}

// The exact path on the characters of one whole token. Returns nullopt when they are not a
// token of the grade grammar.
inline std::optional<float> exactGrade(std::string_view token) {
    struct TokenSource {
        std::string_view text;
        std::size_t at = 0;
        int peek() const {
            return at < text.size() ? static_cast<unsigned char>(text[at]) : kEndOfData;
        }
        void advance() { ++at; }
    };
    TokenSource source{token};
    std::string taken;
    const std::optional<float> grade = scanExactGrade(source, taken, 0);
    return source.at == token.size() ? grade : std::nullopt;
}

// One whole token as the grade file reader converts it: the fast path where it applies, else
// the exact path. Returns nullopt when it is not a token of the grade grammar.
inline std::optional<float> gradeOfToken(std::string_view token) {
    if (const std::optional<float> fast = fastGrade(token)) {
        return fast;
    }
    return exactGrade(token);
}

}  // namespace noten::decimal_token

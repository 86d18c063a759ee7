// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended_from_decimal.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>

namespace noten {

namespace {

// 0.1 x 10^-5000 is below half the smallest extended denormal and 0.1 x 10^5000 beyond the
// largest extended value, so a clamped exponent gives the same result.
constexpr std::int64_t kExponentLimit = 100000;

}  // namespace

// strtold rounds exactly to the extended format with glibc and with MinGW-w64 (its own
// strtold, not the Microsoft runtime's). std::from_chars does not serve: libstdc++ reports
// extended denormals as out of range, and MinGW-w64's rounds to double only. strtold reads the
// decimal point of the process locale, which the text is written with; the program changes
// the process locale only at start-up, before any number is read.
std::optional<long double> extendedFromDecimal(bool negative, std::string_view digits,
                                               std::int64_t exponent) {
    exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
    const std::string text = std::string(negative ? "-0" : "0") + std::localeconv()->decimal_point +
                             std::string(digits) + "e" + std::to_string(exponent);
    char* end = nullptr;
    const long double value = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace noten

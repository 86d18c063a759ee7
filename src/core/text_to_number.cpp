// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_to_number.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/errors.h"

namespace noten {

namespace {

// The exponent is read digit by digit while its value is below this; a further digit once it
// got there makes the text invalid. So the largest exponent read is 4999.
constexpr int kExponentDigitLimit = 500;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void throwInvalid(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' ist kein gültiger Fließkommawert");
}

// The parts of a number that passed the grammar.
struct ParsedNumber {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool negativeExponent = false;
    int exponent = 0;
};

// Checks the grammar and splits the number; false when the text breaks it.
bool parse(std::string_view text, char decimalSeparator, ParsedNumber& number) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    std::size_t pos = begin;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    std::size_t start = pos;
    while (pos < end && isDigit(text[pos])) {
        ++pos;
    }
    number.integerDigits = text.substr(start, pos - start);
    bool hasSeparator = false;
    if (pos < end && text[pos] == decimalSeparator) {
        hasSeparator = true;
        ++pos;
        start = pos;
        while (pos < end && isDigit(text[pos])) {
            ++pos;
        }
        number.fractionDigits = text.substr(start, pos - start);
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty() && !hasSeparator) {
        return false;
    }
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
            number.negativeExponent = text[pos] == '-';
            ++pos;
        }
        while (pos < end && isDigit(text[pos])) {
            if (number.exponent >= kExponentDigitLimit) {
                return false;
            }
            number.exponent = number.exponent * 10 + (text[pos] - '0');
            ++pos;
        }
    }
    return pos == end;
}

}  // namespace

long double textToNumber(std::string_view text, char decimalSeparator) {
    ParsedNumber number;
    if (!parse(text, decimalSeparator, number)) {
        throwInvalid(text);
    }

    // A normalised copy that strtold reads completely: "-123.456e-78", the point written as
    // the process locale writes it.
    std::string normalised;
    normalised.reserve(number.integerDigits.size() + number.fractionDigits.size() + 12);
    if (number.negative) {
        normalised += '-';
    }
    if (number.integerDigits.empty()) {
        normalised += '0';
    } else {
        normalised += number.integerDigits;
    }
    if (!number.fractionDigits.empty()) {
        normalised += std::localeconv()->decimal_point;
        normalised += number.fractionDigits;
    }
    normalised += 'e';
    if (number.negativeExponent) {
        normalised += '-';
    }
    char exponentText[8];
    const auto written =
        std::to_chars(exponentText, exponentText + sizeof exponentText, number.exponent);
    normalised.append(exponentText, written.ptr);

    // strtold rounds the exact decimal value once to the extended format, with glibc and with
    // MinGW-w64 (its own strtold, not the Microsoft runtime's). std::from_chars does not
    // serve: libstdc++ reports extended denormals as out of range, and MinGW-w64's rounds to
    // double only. The program changes the process locale only at start-up, before any
    // number is read.
    char* parsedEnd = nullptr;
    const long double value = std::strtold(normalised.c_str(), &parsedEnd);
    if (parsedEnd != normalised.c_str() + normalised.size()) {
        throwInvalid(text);
    }
    // The text holds no "inf", so an infinite result is an overflow (ERANGE). An underflow,
    // also ERANGE, has rounded silently to a tiny value or zero and is no error.
    if (std::isinf(value)) {
        throwInvalid(text);
    }
    return value;
}

std::optional<int> textToCount(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return count;
}

}  // namespace noten

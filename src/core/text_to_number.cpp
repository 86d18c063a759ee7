// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_to_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/errors.h"
#include "extended_from_decimal.h"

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

    // The significant digits as 0.<digits> x 10^exponent, leading zeros dropped.
    std::string digits;
    std::int64_t exponent = 0;
    const std::size_t integerStart =
        std::min(number.integerDigits.find_first_not_of('0'), number.integerDigits.size());
    const std::string_view integer = number.integerDigits.substr(integerStart);
    if (!integer.empty()) {
        digits.append(integer).append(number.fractionDigits);
        exponent = static_cast<std::int64_t>(integer.size());
    } else {
        const std::size_t zeros = number.fractionDigits.find_first_not_of('0');
        if (zeros == std::string_view::npos) {
            return number.negative ? -0.0L : 0.0L;
        }
        digits = number.fractionDigits.substr(zeros);
        exponent = -static_cast<std::int64_t>(zeros);
    }
    exponent += number.negativeExponent ? -number.exponent : number.exponent;

    const std::optional<long double> value = extendedFromDecimal(number.negative, digits, exponent);
    // The text holds no "inf", so an infinite result is an overflow. An underflow has rounded
    // to a tiny value or zero and is no error.
    if (!value || std::isinf(*value)) {
        throwInvalid(text);
    }
    return *value;
}

}  // namespace noten

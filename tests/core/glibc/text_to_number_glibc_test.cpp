// SPDX-License-Identifier: GPL-3.0-or-later
// textToNumber against the way it read numbers before it was portable: glibc's strtold_l in a
// "C" locale made with newlocale, on a normalised copy of the text. Built only with glibc.
#include <locale.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/text_to_number.h"
#include "support/number_corpus.h"

namespace noten {
namespace {

// What the earlier reader gave for a text of the number grammar with '.' as its separator:
// the value, or nothing (an overflow, which it refused). The text is rewritten as it was:
// sign, integer digits (0 when there are none), '.' and fraction digits when there are any,
// then 'e', the exponent's sign and its digits.
struct Earlier {
    bool refused = false;
    long double value = 0.0L;
};
Earlier earlierReading(std::string_view text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    std::string normalised;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-') {
            normalised += '-';
        }
        ++at;
    }
    const std::size_t integerEnd = text.find_first_not_of("0123456789", at);
    std::string_view integer = text.substr(at, integerEnd - at);
    at = std::min(integerEnd, text.size());
    normalised += integer.empty() ? std::string("0") : std::string(integer);
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t fractionEnd =
            std::min(text.find_first_not_of("0123456789", at), text.size());
        if (fractionEnd > at) {
            normalised += '.';
            normalised += text.substr(at, fractionEnd - at);
        }
        at = fractionEnd;
    }
    normalised += 'e';
    int exponent = 0;
    if (at < text.size()) {  // 'e' or 'E'
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            if (text[at] == '-') {
                normalised += '-';
            }
            ++at;
        }
        for (; at < text.size(); ++at) {
            exponent = exponent * 10 + (text[at] - '0');
        }
    }
    normalised += std::to_string(exponent);
    char* end = nullptr;
    Earlier earlier;
    earlier.value = strtold_l(normalised.c_str(), &end, cLocale);
    earlier.refused = std::isinf(earlier.value);
    EXPECT_EQ(end, normalised.c_str() + normalised.size()) << normalised;
    return earlier;
}

// Same bits (sign of zero included), or both refused.
void expectAsBefore(const std::string& text) {
    const Earlier earlier = earlierReading(text);
    long double now = 0.0L;
    bool refused = false;
    try {
        now = textToNumber(text, '.');
    } catch (const EConvertError&) {
        refused = true;
    }
    ASSERT_EQ(refused, earlier.refused) << text;
    if (!refused) {
        ASSERT_EQ(std::memcmp(&now, &earlier.value, 10), 0)
            << text << ": " << static_cast<double>(now) << " instead of "
            << static_cast<double>(earlier.value);
    }
}

TEST(TextToNumberAsBefore, TheNumberCorpus) {
    const std::vector<test::CorpusLine> corpus = test::readNumberCorpus();
    std::size_t compared = 0;
    for (const test::CorpusLine& line : corpus) {
        // The grade grammar minus the exponents of 5000 and more, which the number grammar
        // refuses.
        if (!test::inGradeGrammar(line.text)) {
            continue;
        }
        const std::size_t e = line.text.find_first_of("eE");
        if (e != std::string::npos) {
            const std::string exponent = line.text.substr(e + 1);
            const std::size_t digits = exponent.find_first_not_of("+-");
            const std::string_view magnitude = std::string_view(exponent).substr(digits);
            const std::size_t significant =
                std::min(magnitude.find_first_not_of('0'), magnitude.size());
            if (magnitude.size() - significant > 4 ||
                (magnitude.size() - significant == 4 &&
                 std::stoi(std::string(magnitude.substr(significant))) >= 5000)) {
                continue;
            }
        }
        SCOPED_TRACE(line.file);
        expectAsBefore(line.text);
        ++compared;
    }
    EXPECT_GT(compared, corpus.size() * 9 / 10);
}

// A million random texts of the grammar: digit runs of every length up to 40 on both sides of
// the point (with runs of zeros and nines, where rounding is decided far to the right),
// exponents over the whole range, both signs, blanks around.
TEST(TextToNumberAsBefore, AMillionRandomTexts) {
    std::mt19937_64 random(20261212);
    const auto below = [&](int limit) {
        return static_cast<int>(random() % static_cast<unsigned>(limit));
    };
    const auto digitRun = [&](int length) {
        std::string run;
        const int style = below(4);
        for (int i = 0; i < length; ++i) {
            const char digit = static_cast<char>('0' + below(10));
            run += style == 0 ? '0' : style == 1 ? '9' : digit;
            if (style < 2 && below(8) == 0) {
                run.back() = digit;
            }
        }
        return run;
    };
    for (int i = 0; i < 1'000'000; ++i) {
        std::string text(static_cast<std::size_t>(below(2)), ' ');
        if (const int sign = below(3); sign > 0) {
            text += sign == 1 ? '-' : '+';
        }
        const std::string integer = digitRun(below(25) == 0 ? below(400) : below(21));
        const std::string fraction = digitRun(below(25) == 0 ? below(400) : below(21));
        text += integer;
        if (fraction.empty() && integer.empty()) {
            text += '.';
        } else if (!fraction.empty() || below(2) == 0) {
            text += '.' + fraction;
        }
        if (below(3) != 0) {
            text += below(2) == 0 ? 'e' : 'E';
            if (const int sign = below(3); sign > 0) {
                text += sign == 1 ? '-' : '+';
            }
            // Mostly near the ends of the extended range and of its denormals.
            const int magnitude = below(2) == 0 ? 4900 + below(100) : below(4999);
            text += std::to_string(below(10) == 0 ? below(30) : magnitude);
        }
        text += std::string(static_cast<std::size_t>(below(2)), ' ');
        expectAsBefore(text);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace noten

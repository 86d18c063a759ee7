// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decimal_token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "support/number_corpus.h"

namespace noten::decimal_token {
namespace {

std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// A correctly rounded double, limited to the float range and rounded to float: what every
// grade token must give.
float gradeOfDouble(double value) {
    return static_cast<float>(
        std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// Compares both paths on one token of the grammar; counts the tokens the fast path took.
class Comparison {
public:
    void check(const std::string& token, float expected) {
        const std::optional<float> exact = exactGrade(token);
        ASSERT_TRUE(exact.has_value()) << token;
        ASSERT_EQ(bits(*exact), bits(expected)) << token;
        if (const std::optional<float> fast = fastGrade(token)) {
            ASSERT_EQ(bits(*fast), bits(*exact)) << token;
            ++fastTaken_;
        }
        ++checked_;
    }
    // glibc's strtod rounds correctly and is written independently of both paths.
    void check(const std::string& token) {
        check(token, gradeOfDouble(std::strtod(token.c_str(), nullptr)));
    }

    std::size_t checked() const { return checked_; }
    std::size_t fastTaken() const { return fastTaken_; }

private:
    std::size_t checked_ = 0;
    std::size_t fastTaken_ = 0;
};

TEST(DecimalToken, FastPathTakesOnlyShortPlainDecimals) {
    const struct {
        std::string_view token;
        bool fast;
    } cases[] = {
        {"2.5", true},
        {"-0", true},
        {"+6.", true},
        {".5", true},
        {"000000000000000000000001.5", true},  // leading zeros are not significant
        {"999999999999999", true},
        {"0.0000000000000001", true},       // 16 places
        {"0.00000000000000000001", false},  // 20 digits after the whole part
        {"9007199254740992", true},         // 2^53
        {"9007199254740993", false},
        {"00.0090071992547409930", false},
        {"18446744073709551617", false},  // 2^64 + 1 would wrap to 1
        {"+-2", false},
        {"0.00000000000000000000001", false},
        {"2.5e0", false},
        {"", false},
        {".", false},
        {"-", false},
        {"1.2.3", false},
        {"2,5", false},
        {" 2", false},
        {"2\r", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fastGrade(c.token).has_value(), c.fast) << c.token;
    }
    EXPECT_EQ(bits(*fastGrade("-0")), bits(-0.0f));
    EXPECT_EQ(bits(*fastGrade("0.1")), bits(0.1f));
}

TEST(DecimalToken, BothPathsGiveTheCorpusValuesOnEveryLine) {
    Comparison comparison;
    for (const test::CorpusLine& line : test::readNumberCorpus()) {
        if (!test::inGradeGrammar(line.text)) {
            EXPECT_FALSE(exactGrade(line.text).has_value()) << line.text;
            EXPECT_FALSE(fastGrade(line.text).has_value()) << line.text;
            continue;
        }
        comparison.check(line.text, gradeOfDouble(line.correctlyRoundedDouble()));
    }
    EXPECT_GT(comparison.checked(), 20000u) << "corpus not found";
    EXPECT_GT(comparison.fastTaken(), 1000u);
}

std::string randomDigits(std::mt19937_64& random, std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) {
        digits.push_back(static_cast<char>('0' + random() % 10));
    }
    return digits;
}

std::string exactDecimal(double value) {
    char text[1200];
    // A double below 2^64 with at most 70 binary places has a finite decimal of that length.
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 80);
    std::string decimal(text, result.ptr);
    decimal.erase(decimal.find_last_not_of('0') + 1);
    return decimal;
}

TEST(DecimalToken, BothPathsAgreeOnGeneratedTokens) {
    std::mt19937_64 random(20251212);
    Comparison comparison;
    const auto pick = [&random](std::uint64_t count) { return random() % count; };
    const auto withSign = [&](std::string token) {
        const std::uint64_t sign = pick(4);
        return sign == 0 ? "-" + token : sign == 1 ? "+" + token : token;
    };

    // Random digit strings of 1 to 20 digits, with the point anywhere or without one.
    for (int i = 0; i < 600000 && !testing::Test::HasFatalFailure(); ++i) {
        std::string token = randomDigits(random, 1 + pick(20));
        if (pick(3) != 0) {
            token.insert(pick(token.size() + 1), ".");
        }
        comparison.check(withSign(token));
    }

    // Near powers of ten: 10^k and its neighbours 10^k - 10^-p, with the point anywhere.
    for (int k = 0; k <= 22 && !testing::Test::HasFatalFailure(); ++k) {
        for (int length = 1; length <= 20; ++length) {
            for (const char fill : {'0', '9'}) {
                std::string digits =
                    fill == '0' ? "1" + std::string(static_cast<std::size_t>(length - 1), '0')
                                : std::string(static_cast<std::size_t>(length), '9');
                for (std::size_t point = 0; point <= digits.size(); ++point) {
                    std::string token = digits;
                    token.insert(point, ".");
                    token += std::string(static_cast<std::size_t>(k % 3), '0');
                    comparison.check(token);
                    comparison.check("-" + std::string(static_cast<std::size_t>(k), '0') + token);
                }
            }
        }
    }

    // Halfway between adjacent floats, just below and just above: the decimal goes to double
    // first, so these decide whether the fast path rounds twice the same way.
    for (int i = 0; i < 150000 && !testing::Test::HasFatalFailure(); ++i) {
        const int binade = static_cast<int>(pick(70)) - 20;
        const float lower =
            std::ldexp(1.0f + static_cast<float>(pick(1u << 23)) * 0x1p-23f, binade);
        const float upper = std::nextafter(lower, FLT_MAX);
        const double halfway = (static_cast<double>(lower) + static_cast<double>(upper)) / 2;
        const std::string exact = exactDecimal(halfway);
        comparison.check(exact);
        comparison.check(exact + "0000000001");
        // One lower in the last digit: just below halfway.
        std::string below = exact;
        for (auto digit = below.rbegin(); digit != below.rend(); ++digit) {
            if (*digit != '.') {
                const bool borrow = *digit == '0';
                *digit = borrow ? '9' : static_cast<char>(*digit - 1);
                if (!borrow) {
                    break;
                }
            }
        }
        comparison.check(below);
        char shortest[64];
        const auto result =
            std::to_chars(shortest, shortest + sizeof shortest, halfway, std::chars_format::fixed);
        comparison.check(std::string(shortest, result.ptr));
    }

    EXPECT_GE(comparison.checked(), 1000000u);
    EXPECT_GE(comparison.fastTaken(), 500000u);
}

}  // namespace
}  // namespace noten::decimal_token

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/grade_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal_token.h"
#include "core/errors.h"

namespace noten {
namespace {

std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST(GradeText, WritesTheShortestTextOfHardCases) {
    const struct {
        float grade;
        std::string_view text;
    } cases[] = {
        {2.5f, "2.5"},
        {2.0f, "2"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {2.675f, "2.675"},            // lies below 2.675 as a float, still its shortest text
        {1.0f / 3.0f, "0.33333334"},  // needs all of a float's digits
        {16777216.0f, "16777216"},
        {100.0f, "100"},  // as long as 1e2: the plain form
        {1000.0f, "1e3"},
        {0.01f, "0.01"},
        {0.001f, "1e-3"},
        {1e-7f, "1e-7"},
        {1.25e-5f, "1.25e-5"},
        {9e17f, "9e17"},
        {FLT_MAX, "3.4028235e38"},  // not 4e38, which only the reader's limit makes FLT_MAX
        {-FLT_MAX, "-3.4028235e38"},
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::bit_cast<float>(std::uint32_t{0x007fffff}), "1.1754942e-38"},
        // The one positive float whose own shortest text, 7.038531e-26, reads back as its
        // neighbour: rounded to double first, that text lands on the midpoint between them.
        {std::bit_cast<float>(std::uint32_t{0x15ae43fd}), "7.0385307e-26"},
        {-std::bit_cast<float>(std::uint32_t{0x15ae43fd}), "-7.0385307e-26"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gradeText(c.grade), c.text) << "bits " << std::hex << bits(c.grade);
    }
}

TEST(GradeText, RefusesWhatNoGradeFileCanHold) {
    EXPECT_THROW(gradeText(std::numeric_limits<float>::infinity()), EInvalidOp);
    EXPECT_THROW(gradeText(-std::numeric_limits<float>::infinity()), EInvalidOp);
    EXPECT_THROW(gradeText(std::numeric_limits<float>::quiet_NaN()), EInvalidOp);
}

TEST(GradeText, GradeFileHoldsTheCountThenOneGradePerLine) {
    const std::vector<float> grades = {2.5f, 1.0f, 0.1f, -0.0f};
    EXPECT_EQ(gradeFileText(grades), "4\n2.5\n1\n0.1\n-0\n");
}

// Over random floats of every exponent: the text reads back through the reader's conversion
// as the very float, and has as few digits as the float's own shortest text wherever that
// text reads back too (else more).
TEST(GradeText, RandomFloatsReadBackWithTheFewestDigits) {
    std::mt19937 random(20261213);
    for (int i = 0; i < 300000 && !testing::Test::HasFailure(); ++i) {
        const float grade = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(grade)) {
            continue;
        }
        const std::string text = gradeText(grade);
        const std::optional<float> read = decimal_token::gradeOfToken(text);
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(bits(*read), bits(grade)) << text;

        char own[32];
        const std::to_chars_result written =
            std::to_chars(own, own + sizeof own, grade, std::chars_format::scientific);
        const std::string_view ownText(own, written.ptr);
        const std::optional<float> ownRead = decimal_token::gradeOfToken(ownText);
        const auto digitCount = [](std::string_view decimal) {
            const std::string_view mantissa = decimal.substr(0, decimal.find('e'));
            std::size_t count = 0;
            bool leading = true;
            for (const char c : mantissa) {
                if (c >= '1' && c <= '9') {
                    leading = false;
                }
                if (c >= '0' && c <= '9' && !leading) {
                    ++count;
                }
            }
            return count;
        };
        // Trailing zeros of a plain text like "1000" are not significant.
        std::string significant = text;
        if (significant.find_first_of(".e") == std::string::npos) {
            significant.erase(significant.find_last_not_of('0') + 1);
        }
        if (ownRead && bits(*ownRead) == bits(grade)) {
            ASSERT_EQ(digitCount(significant), digitCount(ownText)) << text << " " << ownText;
        } else {
            ASSERT_GT(digitCount(significant), digitCount(ownText)) << text << " " << ownText;
        }
    }
}

}  // namespace
}  // namespace noten

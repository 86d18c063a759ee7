// SPDX-License-Identifier: GPL-3.0-or-later
// truncateToInt and classifyGrade against the plain rule, trunc then a checked conversion, on
// values around every place where the result changes or the range ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "core/errors.h"
#include "core/floating_point.h"
#include "stats/grade_statistics.h"

namespace noten {
namespace {

// The rule: truncate, refuse what lies outside the signed 64-bit range, keep the low 32 bits.
std::optional<std::int32_t> ruleTruncate(long double value) {
    const long double truncated = std::trunc(value);
    if (!(truncated >= -0x1p63L && truncated < 0x1p63L)) {
        return std::nullopt;
    }
    const auto wide = static_cast<std::int64_t>(truncated);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

// The classification rule: (grade + 0.5) * 10 truncated, refused outside the signed 64-bit
// range, divided by 10 and limited to the 32-bit range (never wrapped).
std::optional<std::int32_t> ruleClassify(float grade) {
    const long double truncated = std::trunc((static_cast<long double>(grade) + 0.5L) * 10.0L);
    if (!(truncated >= -0x1p63L && truncated < 0x1p63L)) {
        return std::nullopt;
    }
    const std::int64_t whole = static_cast<std::int64_t>(truncated) / 10;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        whole, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

template <class Function, class Value>
std::optional<std::int32_t> outcome(Function function, Value value) {
    try {
        return function(value);
    } catch (const EInvalidOp&) {
        return std::nullopt;
    }
}

// `steps` neighbours on either side of `centre` and of its negation, the centre included.
template <class Value>
std::vector<Value> around(Value centre, int steps) {
    std::vector<Value> values;
    for (const Value start : {centre, -centre}) {
        Value up = start;
        Value down = start;
        values.push_back(start);
        for (int i = 0; i < steps; ++i) {
            up = std::nextafter(up, std::numeric_limits<Value>::infinity());
            down = std::nextafter(down, -std::numeric_limits<Value>::infinity());
            values.push_back(up);
            values.push_back(down);
        }
    }
    return values;
}

TEST(TruncationIdentity, TruncateToIntFollowsTheRuleAroundEveryEdge) {
    std::vector<long double> centres = {0.0L,    0.5L,    1.0L,    0x1p31L,         0x1p32L,
                                        0x1p62L, 0x1p63L, 0x1p64L, 0x1p31L / 10.0L, 1e18L};
    for (int whole = 1; whole <= 100; ++whole) {
        centres.push_back(static_cast<long double>(whole));
    }
    std::size_t checked = 0;
    for (const long double centre : centres) {
        for (const long double value : around(centre, 300)) {
            ASSERT_EQ(outcome(truncateToInt, value), ruleTruncate(value))
                << static_cast<double>(value);
            ++checked;
        }
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        const long double value = std::ldexp(static_cast<long double>(random()) * 0x1p-64L,
                                             static_cast<int>(random() % 140) - 70) *
                                  (random() % 2 == 0 ? 1.0L : -1.0L);
        ASSERT_EQ(outcome(truncateToInt, value), ruleTruncate(value)) << static_cast<double>(value);
    }
    const long double denormal = std::numeric_limits<long double>::denorm_min();
    for (const long double special :
         {denormal, -denormal, LDBL_MAX, -LDBL_MAX, std::numeric_limits<long double>::infinity(),
          -std::numeric_limits<long double>::infinity(),
          std::numeric_limits<long double>::quiet_NaN()}) {
        EXPECT_EQ(outcome(truncateToInt, special), ruleTruncate(special));
    }
    EXPECT_GT(checked, 60000u);
}

TEST(TruncationIdentity, ClassifyGradeFollowsTheRuleAroundEveryEdge) {
    // Every tenth up to 7 is a place where (grade + 0.5) * 10 crosses an integer; the others
    // are where a 32-bit result would wrap, where the whole grade leaves the 32-bit range and
    // where the 64-bit range ends.
    std::vector<float> centres = {static_cast<float>(0x1p31 / 10 - 0.5),
                                  static_cast<float>(0x1p32 / 10 - 0.5),
                                  static_cast<float>(0x1p62 / 10 - 0.5),
                                  static_cast<float>(0x1p63 / 10 - 0.5),
                                  static_cast<float>(0x1p31 - 0.5),
                                  0x1p31f,
                                  0x1p62f,
                                  0x1p63f};
    for (int tenth = 0; tenth <= 70; ++tenth) {
        centres.push_back(static_cast<float>(tenth) / 10.0f);
    }
    // Where classifyGrade changes from double to extended arithmetic.
    centres.push_back(0x1p-27f);
    centres.push_back(0x1p48f);
    for (const float centre : centres) {
        for (const float grade : around(centre, 2000)) {
            ASSERT_EQ(outcome(classifyGrade, grade), ruleClassify(grade)) << grade;
        }
    }
    // Every exponent and sign, from random bit patterns.
    std::mt19937_64 random(12);
    for (int i = 0; i < 1000000; ++i) {
        const float grade = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        ASSERT_EQ(outcome(classifyGrade, grade), ruleClassify(grade)) << grade;
    }
    for (const float special : {FLT_MAX, -FLT_MAX, std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN(), FLT_TRUE_MIN}) {
        EXPECT_EQ(outcome(classifyGrade, special), ruleClassify(special));
    }
}

}  // namespace
}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
// addToSum against its definition, the extended sum stored as float, on millions of pairs of
// every kind: random bits, huge, tiny, subnormal, negative, cancelling and overflowing.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <typeinfo>

#include "core/errors.h"
#include "core/floating_point.h"
#include "stats/grade_statistics.h"

namespace noten {
namespace {

// The sum's bits, or the name of the exception, and the sum left behind.
struct Outcome {
    std::uint32_t bits = 0;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

Outcome byDefinition(float sum, float grade) {
    Outcome outcome;
    try {
        sum = storeFloat(static_cast<long double>(sum) + static_cast<long double>(grade));
    } catch (const Exception& e) {
        outcome.error = std::string(typeid(e).name()) + ": " + e.what();
    }
    outcome.bits = std::bit_cast<std::uint32_t>(sum);
    return outcome;
}

Outcome byAddToSum(float sum, float grade) {
    GradeStatistics statistics;
    statistics.gradeSum = sum;
    Outcome outcome;
    try {
        statistics.addToSum(grade);
    } catch (const Exception& e) {
        outcome.error = std::string(typeid(e).name()) + ": " + e.what();
    }
    outcome.bits = std::bit_cast<std::uint32_t>(statistics.gradeSum);
    return outcome;
}

TEST(AddToSum, EqualsTheExtendedSumStoredAsFloat) {
    setupFloatingPointEnvironment();
    std::mt19937_64 random(0x5eed);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    std::uniform_int_distribution<int> kind(0, 7);
    std::uniform_int_distribution<int> smallStep(-40, 40);
    std::uniform_int_distribution<int> grade(0, 70);
    const auto fromBits = [](std::uint32_t bits) { return std::bit_cast<float>(bits); };
    // A float with the given biased exponent (0 for subnormals) and random sign and fraction.
    const auto withExponent = [&](std::uint32_t exponent) {
        return fromBits((anyBits(random) & 0x807fffffu) | (exponent << 23));
    };
    const auto step = [&](float value) {  // a neighbour a few units in the last place away
        const auto bits = static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(value));
        return fromBits(static_cast<std::uint32_t>((bits + smallStep(random)) & 0xffffffff));
    };
    int compared = 0;
    int errors = 0;
    int differences = 0;
    std::string first;
    const auto compare = [&](float a, float b) {
        const Outcome expected = byDefinition(a, b);
        const Outcome actual = byAddToSum(a, b);
        ++compared;
        errors += expected.error.empty() ? 0 : 1;
        if (!(actual == expected) && differences++ == 0) {
            first = std::to_string(std::bit_cast<std::uint32_t>(a)) + " + " +
                    std::to_string(std::bit_cast<std::uint32_t>(b));
        }
    };
    // Every pair of signed zeros, extremes, infinities and NaN.
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const float a :
         {0.0f, -0.0f, FLT_TRUE_MIN, -FLT_TRUE_MIN, FLT_MIN, -FLT_MIN, 1.0f, -1.0f, FLT_MAX,
          -FLT_MAX, kInfinity, -kInfinity, std::numeric_limits<float>::quiet_NaN()}) {
        for (const float b :
             {0.0f, -0.0f, FLT_TRUE_MIN, -FLT_TRUE_MIN, FLT_MIN, -FLT_MIN, 1.0f, -1.0f, FLT_MAX,
              -FLT_MAX, kInfinity, -kInfinity, std::numeric_limits<float>::quiet_NaN()}) {
            compare(a, b);
        }
    }
    for (int i = 0; i < 4'000'000; ++i) {
        float a = 0.0f;
        float b = 0.0f;
        switch (kind(random)) {
            case 0:  // any two floats, infinities and NaNs included
                a = fromBits(anyBits(random));
                b = fromBits(anyBits(random));
                break;
            case 1:  // close in size, so that the rounding of the last bits decides
                a = fromBits(anyBits(random));
                b = step(a);
                break;
            case 2:  // cancelling: opposite signs, nearly equal size
                a = fromBits(anyBits(random));
                b = -step(a);
                break;
            case 3:  // far apart in size: the smaller one only rounds
                a = withExponent(std::uniform_int_distribution<std::uint32_t>(30, 254)(random));
                b = withExponent(std::uniform_int_distribution<std::uint32_t>(1, 60)(random));
                break;
            case 4:  // subnormal and tiny
                a = withExponent(std::uniform_int_distribution<std::uint32_t>(0, 3)(random));
                b = withExponent(std::uniform_int_distribution<std::uint32_t>(0, 3)(random));
                break;
            case 5:  // huge: sums near and beyond the largest float
                a = withExponent(std::uniform_int_distribution<std::uint32_t>(252, 254)(random));
                b = withExponent(std::uniform_int_distribution<std::uint32_t>(252, 254)(random));
                break;
            case 6:  // next to the largest float and infinity
                a = step(std::numeric_limits<float>::max());
                b = std::copysign(step(std::numeric_limits<float>::max()), a) *
                    (anyBits(random) % 2 ? 1.0f : -1.0f);
                break;
            default:  // a running sum of grades and the next grade in tenths
                a = fromBits(anyBits(random) & 0x4a7fffffu);  // 0 to about 4 million
                b = static_cast<float>(grade(random)) / 10.0f;
                break;
        }
        compare(a, b);
    }
    EXPECT_EQ(differences, 0) << "of " << compared << " pairs, the first (bits) " << first;
    // The pairs reached the error paths and also summed without one.
    EXPECT_GT(errors, 10'000);
    EXPECT_LT(errors, compared / 2);
}

}  // namespace
}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/grade_statistics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/errors.h"
#include "core/floating_point.h"
#include "support/german_exception.h"

namespace noten {
namespace {

using test::ThrowsGerman;

// Compares floats by their bit patterns, so that 0.0 and -0.0, which EXPECT_EQ would treat as
// equal, differ, and every last bit counts.
std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Runs the sequence both evaluation commands share, with the count already known.
float evaluate(GradeStatistics& statistics, GradeStore& store, const std::vector<float>& grades) {
    // Set first, because computeMean and computeDeviation divide by gradeCount.
    statistics.gradeCount = static_cast<std::int32_t>(grades.size());
    statistics.gradeSum = 0.0f;
    statistics.resetTally();
    for (std::size_t i = 0; i < grades.size(); ++i) {
        // For each grade the order is: current grade, sum, store, tally. If addToSum throws,
        // neither the store nor the tally has seen that grade. If tallyGrade throws, the grade is
        // already summed and stored.
        statistics.currentGrade = grades[i];
        statistics.addToSum(grades[i]);
        store[i] = grades[i];
        statistics.tallyGrade(grades[i]);
    }
    statistics.computeMean();
    // computeDeviation reads the stored grades and leaves the sum of squared differences in
    // gradeSum, which is why the cases below check gradeSum afterwards.
    return statistics.computeDeviation(store);
}

struct ClassifyCase {
    float grade;
    std::int32_t wholeGrade;
};

TEST(ClassifyGrade, RoundsHalvesUpAndNeverWraps) {
    // The whole grade is (grade + 0.5) × 10, truncated toward zero and divided by 10. For 1.45f:
    // 1.95000005 × 10 = 19.5000005, truncated to 19, giving 1. For -7: -65 gives -6, so negative
    // grades move toward zero.
    const ClassifyCase cases[] = {
        {0.4f, 0},
        {0.45f, 0},
        {0.5f, 1},
        {1.4f, 1},
        {1.45f, 1},
        {1.5f, 2},
        {2.5f, 3},
        {6.4f, 6},
        {6.49f, 6},
        {6.5f, 7},
        {0.0f, 0},
        {-0.5f, 0},
        {-1.0f, 0},
        {-7.0f, -6},
        // b = 4294967365, whose low 32 bits (69) would count it under 6.
        {429496736.0f, 429496736},
        // Around 2^31 / 10, where b leaves the 32-bit range.
        {214748352.0f, 214748352},
        {214748368.0f, 214748368},
        // Negative grades whose b would wrap to a positive whole grade (26, 214748362).
        {-429496704.0f, -429496703},
        {-214748368.0f, -214748367},
        // A whole grade beyond the 32-bit range is limited to it.
        {3e10f, std::numeric_limits<std::int32_t>::max()},
        {-3e10f, std::numeric_limits<std::int32_t>::min()},
        // The neighbours of the halves where the whole grade changes, of either sign.
        {std::nextafter(0.5f, 0.0f), 0},
        {std::nextafter(1.5f, 0.0f), 1},
        {std::nextafter(6.5f, 0.0f), 6},
        {std::nextafter(6.5f, 7.0f), 7},
        {-std::nextafter(0.5f, 0.0f), 0},
        {-std::nextafter(0.5f, 1.0f), 0},
        {-std::nextafter(1.5f, 0.0f), 0},
        {-1.5f, -1},
        {-std::nextafter(1.5f, 2.0f), -1},
        // Tiny and huge grades.
        {FLT_TRUE_MIN, 0},
        {-FLT_TRUE_MIN, 0},
        {0x1p-27f, 0},
        {0x1p48f, std::numeric_limits<std::int32_t>::max()},
        // Where the whole grade leaves the 32-bit range.
        {2147483520.0f, 2147483520},
        {0x1p31f, std::numeric_limits<std::int32_t>::max()},
        {-0x1p31f, -2147483647},
        {-2147483904.0f, std::numeric_limits<std::int32_t>::min()},
        // The largest grades whose (grade + 0.5) * 10 still lies in the signed 64-bit range.
        {922337148709896192.0f, std::numeric_limits<std::int32_t>::max()},
        {-922337148709896192.0f, std::numeric_limits<std::int32_t>::min()},
    };
    // EXPECT rather than ASSERT, so every failing case is reported.
    for (const auto& c : cases) {
        EXPECT_EQ(classifyGrade(c.grade), c.wholeGrade) << "grade " << c.grade;
    }
}

// Here (grade + 0.5) × 10 leaves the signed 64-bit range. For 922337217429372928, ten times the
// grade is 9223372174293729280, which exceeds 2^63 = 9223372036854775808. The largest grade that
// classifies gives 9223371487098961920.
TEST(ClassifyGrade, GradeBeyondTheIntegerRangeIsAnInvalidOperation) {
    // The next floats above the largest that classify, and everything beyond.
    for (const float grade :
         {922337217429372928.0f, -922337217429372928.0f, 1e18f, -1e18f, 0x1p62f, FLT_MAX, -FLT_MAX,
          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(classifyGrade(grade), EInvalidOp) << grade;
    }
}

TEST(TallyGrade, CountsOnlyWholeGradesOneToSix) {
    GradeStatistics statistics;
    // The whole grades are 0, 1, 2, 3, 6, 7 and -6. Only 1, 2, 3 and 6 fall in columns 1 to 6, and
    // column 0 never counts.
    for (float grade : {0.4f, 0.5f, 1.5f, 2.5f, 6.49f, 6.5f, -7.0f}) {
        statistics.tallyGrade(grade);
    }
    const std::array<std::int32_t, 7> expected{0, 1, 1, 1, 0, 0, 1};
    EXPECT_EQ(statistics.gradeTally, expected);
    // Grades whose (grade + 0.5) * 10 would wrap at 2^32 count in no column: 429496736 (the
    // one float that would wrap into 10 to 69), and negative ones that would wrap to 26 and to
    // 214748362.
    for (float grade : {429496736.0f, -429496704.0f, -214748368.0f, 858993472.0f}) {
        statistics.tallyGrade(grade);
    }
    EXPECT_EQ(statistics.gradeTally, expected);
}

struct EvaluationCase {
    std::vector<float> grades;
    float mean;
    float deviation;
    // computeDeviation reuses gradeSum to hold the squared differences.
    float squaredDifferences;  // gradeSum afterwards
    std::array<std::int32_t, 7> tally;
};

// The deviation divides by the count and not by count - 1. For {1, 2, 3}: the mean is 2, the
// squared differences sum to 2, the variance is 2/3, and its root is 0.8164966. For 1 to 6: 17.5 /
// 6 = 2.9167, whose root is 1.7078.
TEST(Evaluation, MatchesTheExtendedPrecisionResultsBitForBit) {
    const EvaluationCase cases[] = {
        {{1, 2, 3}, 2.0f, 0.8164966106414794921875f, 2.0f, {0, 1, 1, 1, 0, 0, 0}},
        {{2, 2.6f},
         2.2999999523162841796875f,
         0.2999999523162841796875f,
         0.17999994754791259765625f,
         {0, 0, 1, 1, 0, 0, 0}},
        {{1, 1.8f},
         1.39999997615814208984375f,
         0.39999997615814208984375f,
         0.3199999630451202392578125f,
         {0, 1, 1, 0, 0, 0, 0}},
        {{1, 2, 3, 4, 5, 6}, 3.5f, 1.707825183868408203125f, 17.5f, {0, 1, 1, 1, 1, 1, 1}},
        {{2, 2, 2}, 2.0f, 0.0f, 0.0f, {0, 0, 3, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        GradeStatistics statistics;
        GradeStore store{};
        const float deviation = evaluate(statistics, store, c.grades);
        EXPECT_EQ(bits(statistics.gradeMean), bits(c.mean)) << statistics.gradeMean;
        EXPECT_EQ(bits(deviation), bits(c.deviation)) << deviation;
        EXPECT_EQ(bits(statistics.gradeSum), bits(c.squaredDifferences)) << statistics.gradeSum;
        EXPECT_EQ(statistics.gradeTally, c.tally);
    }
}

TEST(Evaluation, VarianceIsRoundedToFloatBeforeTheRoot) {
    // 2, 2.6: the variance held as float is 0.089999973773956298828125; its root, not the root
    // of the unrounded quotient, gives the stored deviation.
    GradeStatistics statistics;
    // The mean is set by hand instead of through computeMean, so only computeDeviation's own
    // rounding is under test.
    statistics.gradeCount = 2;
    statistics.gradeMean = 2.2999999523162841796875f;
    GradeStore store{};
    store[0] = 2.0f;
    store[1] = 2.6f;
    EXPECT_EQ(bits(statistics.computeDeviation(store)), bits(0.2999999523162841796875f));
}

TEST(Evaluation, SumOfTwoAndTwoPointSixIsTheFloatNearestFourPointSix) {
    GradeStatistics statistics;
    statistics.addToSum(2.0f);
    statistics.addToSum(2.6f);
    // 2.6f is 2.5999999046..., and the sum is exactly representable as a float.
    EXPECT_EQ(bits(statistics.gradeSum), bits(4.599999904632568359375f));
}

TEST(ComputeMean, KeepsTheEarlierMeanWhenTheCountIsNotPositive) {
    GradeStatistics statistics;
    statistics.gradeMean = 2.0f;
    statistics.gradeSum = 7.0f;
    // Neither zero nor a negative count changes the mean. Dividing gradeSum 7 would otherwise give
    // a new value, or a negative one.
    for (std::int32_t count : {0, -3}) {
        statistics.gradeCount = count;
        statistics.computeMean();
        EXPECT_EQ(statistics.gradeMean, 2.0f);
    }
}

// gradeSum is cleared before the division, so a count of zero computes 0 / 0, an invalid
// operation, and leaves gradeSum at 0 with the mean unchanged.
TEST(ComputeDeviation, CountZeroIsZeroDividedByZero) {
    GradeStatistics statistics;
    statistics.gradeMean = 2.0f;
    statistics.gradeSum = 5.0f;
    GradeStore store{};
    EXPECT_THAT([&] { statistics.computeDeviation(store); },
                ThrowsGerman<EInvalidOp>("Fehler bei Fließkommaoperation"));
    EXPECT_EQ(bits(statistics.gradeSum), bits(0.0f));
    EXPECT_EQ(statistics.gradeMean, 2.0f);
}

// With a negative count no grade is read, the variance is 0 / -3 = -0.0, and the square root of
// -0.0 is -0.0, with no error raised.
TEST(ComputeDeviation, NegativeCountGivesNegativeZeroWithoutError) {
    GradeStatistics statistics;
    statistics.gradeCount = -3;
    statistics.gradeMean = 2.0f;
    GradeStore store{};
    const float deviation = statistics.computeDeviation(store);
    EXPECT_EQ(bits(deviation), bits(-0.0f));
    EXPECT_EQ(statistics.gradeMean, 2.0f);
}

TEST(Evaluation, FirstGradeOfThreeTimesTenToTheThirtyEightIsStoredThenRefused) {
    GradeStatistics statistics;
    GradeStore store{};
    EXPECT_THAT(
        [&] {
            // 3e38 is summed and stored without error. tallyGrade then refuses it, because it lies
            // beyond the 64-bit range, so the tally stays empty.
            evaluate(statistics, store, {3e38f, 2.0f});
        },
        ThrowsGerman<EInvalidOp>("Fehler bei Fließkommaoperation"));
    // The float nearest to 3e38, already held in the sum when the exception leaves.
    EXPECT_EQ(statistics.gradeSum, 300000000549775575777803994281145270272.0f);
    EXPECT_EQ(store[0], 3e38f);
    EXPECT_EQ(statistics.gradeTally, (std::array<std::int32_t, 7>{}));
}

TEST(Evaluation, SquaredDifferencesOverflowAtThe421stAndKeepTheLastSumThatFit) {
    std::vector<float> grades;
    for (int i = 0; i < 500; ++i) {
        // The grades alternate in sign, so each pair cancels exactly, the mean is 0, and every
        // squared difference is about 8.1e35. Then 420 × 8.1e35 ≈ 3.402e38 stays below FLT_MAX ≈
        // 3.4028e38, while the 421st would exceed it.
        grades.push_back(i % 2 == 0 ? 9e17f : -9e17f);
    }
    GradeStatistics statistics;
    GradeStore store{};
    EXPECT_THAT([&] { evaluate(statistics, store, grades); },
                ThrowsGerman<EOverflow>("Überlauf bei Fließkommaoperation"));
    EXPECT_EQ(statistics.gradeMean, 0.0f);
    // The sum of the first 420 squared differences, accumulated in float as stored.
    const long double square = static_cast<long double>(9e17f) * static_cast<long double>(9e17f);
    float expected = 0.0f;
    for (int i = 0; i < 420; ++i) {
        // This is the same rule as addToSum: add in long double, then round once to float. The
        // cast cannot overflow within these 420 terms.
        expected = static_cast<float>(square + static_cast<long double>(expected));
    }
    EXPECT_EQ(bits(statistics.gradeSum), bits(expected));
    // Shows that the kept sum lies just under the largest float.
    EXPECT_GT(statistics.gradeSum, 3.40e38f);
}

TEST(AddToSum, OverflowLeavesTheSumUnchanged) {
    GradeStatistics statistics;
    statistics.gradeSum = std::numeric_limits<float>::max();
    EXPECT_THROW(statistics.addToSum(std::numeric_limits<float>::max()), EOverflow);
    EXPECT_EQ(statistics.gradeSum, std::numeric_limits<float>::max());
}

enum class Fault { kNone, kOverflow, kInvalid };

struct SumCase {
    float sum;
    float grade;
    float expected;  // the sum afterwards: unchanged after a fault
    Fault fault;
};

// The float after 1 is 1 + 2^-23, so 1 + 2^-24 is a tie and goes to the even 1. FLT_MAX has a
// spacing of 2^104, so adding 2^103 is a tie whose even neighbour is 2^128, which overflows. The
// sum 16777216 + 3 lies halfway between 16777218 and 16777220 and rounds to 16777220.
TEST(AddToSum, RoundsTheExactSumOnceToFloat) {
    constexpr float kMax = FLT_MAX;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const SumCase cases[] = {
        // Signed zeros.
        {0.0f, -0.0f, 0.0f, Fault::kNone},
        {-0.0f, 0.0f, 0.0f, Fault::kNone},
        {-0.0f, -0.0f, -0.0f, Fault::kNone},
        {1.0f, -1.0f, 0.0f, Fault::kNone},
        // Subnormal sums are exact.
        {FLT_TRUE_MIN, FLT_TRUE_MIN, 2 * FLT_TRUE_MIN, Fault::kNone},
        {FLT_TRUE_MIN, -FLT_TRUE_MIN, 0.0f, Fault::kNone},
        {FLT_MIN, -FLT_TRUE_MIN, 0x1.fffffcp-127f, Fault::kNone},
        // Ties go to the even neighbour; just above a tie rounds up.
        {1.0f, 0x1p-24f, 1.0f, Fault::kNone},
        {0x1.000002p0f, 0x1p-24f, 0x1.000004p0f, Fault::kNone},
        {1.0f, 0x1.000002p-24f, 0x1.000002p0f, Fault::kNone},
        {16777216.0f, 1.0f, 16777216.0f, Fault::kNone},
        {16777216.0f, 3.0f, 16777220.0f, Fault::kNone},
        {4194303.5f, 0.1f, 4194303.5f, Fault::kNone},
        {1e30f, 1.0f, 1e30f, Fault::kNone},
        {-1e30f, 1e30f, 0.0f, Fault::kNone},
        // Next to the largest float: below the tie it stays, from the tie on it overflows.
        {kMax, 0x1.fffffep102f, kMax, Fault::kNone},
        {kMax, 0x1p103f, kMax, Fault::kOverflow},
        {kMax, kMax, kMax, Fault::kOverflow},
        {-kMax, -kMax, -kMax, Fault::kOverflow},
        {kMax, -kMax, 0.0f, Fault::kNone},
        // Infinities and NaN.
        {kInfinity, 1.0f, kInfinity, Fault::kNone},
        {-kInfinity, kMax, -kInfinity, Fault::kNone},
        {kInfinity, -kInfinity, kInfinity, Fault::kInvalid},
        {kNaN, 1.0f, kNaN, Fault::kInvalid},
        {1.0f, kNaN, 1.0f, Fault::kInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sum << " + " << c.grade);
        // A fresh object for each case, so the sum left by one case cannot reach the next.
        GradeStatistics statistics;
        statistics.gradeSum = c.sum;
        switch (c.fault) {
            case Fault::kNone:
                EXPECT_NO_THROW(statistics.addToSum(c.grade));
                break;
            case Fault::kOverflow:
                EXPECT_THROW(statistics.addToSum(c.grade), EOverflow);
                break;
            case Fault::kInvalid:
                EXPECT_THROW(statistics.addToSum(c.grade), EInvalidOp);
                break;
        }
        // Also checked after a throw, since a fault must leave the previous sum in place. The bit
        // comparison separates +0 from -0: 0 + -0 gives +0, while -0 + -0 stays -0.
        EXPECT_EQ(bits(statistics.gradeSum), bits(c.expected));
    }
}

TEST(ComputeDeviation, RefusesACountBeyondTheStore) {
    GradeStatistics statistics;
    statistics.gradeCount = kGradeStoreSize + 1;
    GradeStore store{};
    // Catching the base type Exception accepts any exception derived from it.
    EXPECT_THROW(statistics.computeDeviation(store), Exception);
}

}  // namespace
}  // namespace noten

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/floating_point.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>

#include "core/errors.h"
#include "support/german_exception.h"
#include "support/scrambled_floating_point.h"

namespace noten {
namespace {

using test::ThrowsGerman;

// Gives the next long double toward positive infinity, one unit in the last place above the value,
// so cases can sit just past a whole number or a power of two; below is its mirror toward negative
// infinity.
long double above(long double value) {
    return std::nextafter(value, std::numeric_limits<long double>::infinity());
}

long double below(long double value) {
    return std::nextafter(value, -std::numeric_limits<long double>::infinity());
}

// The expected values are the value truncated toward zero as a 64-bit integer, with only its low
// 32 bits kept and read as signed. For example, 3000000000 - 2^32 = -1294967296, 4294967365 - 2^32
// = 69, 2^63 - 1 has all low bits set and gives -1, and -2^63 has none set and gives 0.
TEST(TruncateToInt, TruncatesTowardZeroAndKeepsTheLow32Bits) {
    // The smallest positive long double, which checks that values barely off zero truncate to 0 on
    // either sign.
    const long double denormal = std::numeric_limits<long double>::denorm_min();
    const struct {
        long double value;
        std::int32_t expected;
    } cases[] = {
        {2.9L, 2},
        {-2.9L, -2},
        {3000000000.0L, -1294967296},
        {4294967365.0L, 69},
        {-0.5L, 0},
        {9223372036854775807.0L, -1},  // 2^63 - 1 is exact in extended
        {-9223372036854775808.0L, 0},  // -2^63 itself fits
        // Next to a whole number, on either side and of either sign.
        {0.0L, 0},
        {-0.0L, 0},
        {denormal, 0},
        {-denormal, 0},
        {0.5L, 0},
        {below(1.0L), 0},
        {1.0L, 1},
        {above(1.0L), 1},
        {-below(1.0L), 0},
        {-1.0L, -1},
        {below(69.0L), 68},
        {69.0L, 69},
        {-below(69.0L), -68},
        {below(100.0L), 99},
        {100.0L, 100},
        // Where the low 32 bits wrap.
        {0x1p31L / 10.0L, 214748364},
        {below(0x1p31L), 2147483647},
        {0x1p31L, -2147483647 - 1},
        {-0x1p31L, -2147483647 - 1},
        {-above(0x1p31L), -2147483647 - 1},
        {-(0x1p31L + 1.0L), 2147483647},
        {below(0x1p32L), -1},
        {0x1p32L, 0},
        {0x1p32L + 1.0L, 1},
        {-0x1p32L, 0},
        {-(0x1p32L + 1.0L), -1},
        // Near the end of the 64-bit range, where the extended format has halves or less.
        {0x1p62L + 0.5L, 0},
        {1e18L, -1486618624},
        {below(0x1p63L), -1},
    };
    for (const auto& c : cases) {
        // The value is cast to double only for the failure message, so the printed number can be
        // rounded away from the case's exact value.
        EXPECT_EQ(truncateToInt(c.value), c.expected) << static_cast<double>(c.value);
    }
}

// Any value whose truncation a signed 64-bit integer cannot hold throws EInvalidOp, including the
// infinities and NaN. 2^63 is one past the largest such integer, and below(-0x1p63L) is the first
// representable value past -2^63.
TEST(TruncateToInt, OutsideTheSigned64BitRangeIsAnInvalidOperation) {
    for (long double value :
         {9223372036854775808.0L, -9223372036854775810.0L, below(-0x1p63L), 0x1p64L, -0x1p64L,
          1e30L, std::numeric_limits<long double>::max(), -std::numeric_limits<long double>::max(),
          std::numeric_limits<long double>::infinity(),
          -std::numeric_limits<long double>::infinity(),
          std::numeric_limits<long double>::quiet_NaN()}) {
        EXPECT_THROW(truncateToInt(value), EInvalidOp) << static_cast<double>(value);
    }
}

TEST(TruncateToInt, AFaultLeavesRoundingToNearestInForce) {
    // Setting up first means the checks after the throw show that a failing call leaves the set-up
    // environment, with rounding to nearest, in place.
    setupFloatingPointEnvironment();
    EXPECT_THROW(truncateToInt(1e30L), EInvalidOp);
    EXPECT_TRUE(floatingPointEnvironmentInForce());
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST(StoreFloat, OverflowsOnlyWhenTheRoundedValueLeavesTheFloatRange) {
    const long double largest = std::numeric_limits<float>::max();
    EXPECT_EQ(storeFloat(largest), std::numeric_limits<float>::max());
    // Just above the largest float but closer to it than to the next power: rounds down.
    EXPECT_EQ(storeFloat(largest * (1.0L + 0x1p-25L)), std::numeric_limits<float>::max());
    EXPECT_THAT([&] { storeFloat(largest * 2.0L); },
                ThrowsGerman<EOverflow>("Überlauf bei Fließkommaoperation"));
    // A negative value past the float range overflows just like a positive one.
    EXPECT_THROW(storeFloat(-1e39L), EOverflow);
    EXPECT_EQ(storeFloat(1e-50L), 0.0f);  // underflow is silent
    // NaN is reported as an invalid operation, not an overflow.
    EXPECT_THROW(storeFloat(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
}

TEST(StoreDouble, OverflowsBeyondTheDoubleRange) {
    EXPECT_THROW(storeDouble(1e400L), EOverflow);
    EXPECT_EQ(storeDouble(1e300L), 1e300);
}

// 0/0 throws EInvalidOp while a nonzero value over zero throws EZeroDivide. 0 / -3 gives -0, and
// because -0 == 0 compares true, only signbit can check its sign.
TEST(Divide, ZeroByZeroIsInvalidAndOtherByZeroIsZeroDivide) {
    EXPECT_THAT([] { divide(0.0L, 0.0L); },
                ThrowsGerman<EInvalidOp>("Fehler bei Fließkommaoperation"));
    EXPECT_THAT([] { divide(1.0L, 0.0L); },
                ThrowsGerman<EZeroDivide>("Fließkommadivision durch Null"));
    EXPECT_EQ(divide(6.0L, 3.0L), 2.0L);
    EXPECT_TRUE(std::signbit(divide(0.0L, -3.0L)));
}

TEST(FloatingPointEnvironment, SetupPutsNearestRoundingAndExtendedPrecisionInForce) {
    // Rounding toward zero is put in force first, so the environment is known not to be in force
    // before setup runs.
    std::fesetround(FE_TOWARDZERO);
    EXPECT_FALSE(floatingPointEnvironmentInForce());
    setupFloatingPointEnvironment();
    EXPECT_TRUE(floatingPointEnvironmentInForce());
    // 1 + 2^-63 survives only with a 64-bit significand.
    volatile long double tiny = 0x1p-63L;
    EXPECT_NE(1.0L + tiny, 1.0L);
}

TEST(FloatingPointEnvironment, SetupPutsBackWhatAForeignLibraryChanged) {
    // Each of the three checks after setup covers one setting: the significand width, the rounding
    // direction and how subnormals are handled.
    test::scrambleFloatingPointEnvironment();
    EXPECT_FALSE(floatingPointEnvironmentInForce());
    setupFloatingPointEnvironment();
    EXPECT_TRUE(floatingPointEnvironmentInForce());
    volatile long double tiny = 0x1p-63L;
    EXPECT_NE(1.0L + tiny, 1.0L);  // a 64-bit significand again
    volatile double three = 3.0;
    // Rounding upward would end this quotient in 6 instead of 5.
    EXPECT_EQ(1.0 / three, 0x1.5555555555555p-2);  // to nearest, not upward
    volatile float subnormal = FLT_TRUE_MIN;
    EXPECT_EQ(subnormal * 1.0f, FLT_TRUE_MIN);  // not flushed to zero
}

}  // namespace
}  // namespace noten

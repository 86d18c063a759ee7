// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_to_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"

namespace noten {
namespace {

struct TenthsCase {
    float value;
    const char* comma;
};

TEST(FormatTenths, TruncatesTheSixDigitValueToTenths) {
    const TenthsCase cases[] = {
        {2.38f, "2,3"},
        {2.3f, "2,3"},
        {1.4f, "1,4"},
        {0.7f, "0,7"},
        {4.6f, "4,6"},
        {2.0f, "2"},
        {12.95f, "12,9"},
        {0.05f, "0"},
        {-0.05f, "0"},
        {-0.0f, "0"},
        {0.0f, "0"},
        {-0.35f, "-0,3"},
        {-2.0f, "-2"},
        {300000000.0f, "300000000"},
        {123456789.0f, "123456792"},  // held as 123456792
        {12345.65f, "12345,6"},
        {0.099999994f, "0,1"},  // the float below 0.1 is 0.1 at six digits
        {0.0999999f, "0"},
        {9.99999905f, "10"},  // the largest float below 10 is 10 at six digits
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
        {std::numeric_limits<float>::denorm_min(), "0"},
        {-1e-30f, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatTenths(c.value, ','), c.comma) << "value " << c.value;
    }
}

TEST(FormatTenths, UsesTheGivenSeparator) {
    EXPECT_EQ(formatTenths(2.38f, '.'), "2.3");
    EXPECT_EQ(formatTenths(-0.35f, '.'), "-0.3");
    EXPECT_EQ(formatTenths(2.0f, '.'), "2");
}

TEST(FormatTenths, ShowsEveryTenthFromPointOneToSixAsItIs) {
    for (int tenths = 1; tenths <= 60; ++tenths) {
        char typed[8];
        std::snprintf(typed, sizeof typed, "%d.%d", tenths / 10, tenths % 10);
        const float held = std::stof(typed);
        std::string expected = std::to_string(tenths / 10);
        if (tenths % 10 != 0) {
            expected += ',' + std::to_string(tenths % 10);
        }
        EXPECT_EQ(formatTenths(held, ','), expected) << typed;
        EXPECT_EQ(formatTenths(-held, ','), "-" + expected) << typed;
    }
}

// The rule written out with the C library's exact printing, which owes nothing to the code
// under test: round the exact value to six significant digits but at least two decimals,
// then cut after the tenths.
std::string referenceTenths(float value) {
    if (value == 0.0f) {
        return "0";
    }
    const double magnitude = std::fabs(static_cast<double>(value));
    char text[256];
    std::snprintf(text, sizeof text, "%.120e", magnitude);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    std::snprintf(text, sizeof text, "%.*f", std::max(2, 5 - exponent), magnitude);
    const std::size_t integerLength = std::strspn(text, "0123456789");
    const std::string integerDigits(text, integerLength);
    const char tenths = text[integerLength + 1];
    if (integerDigits == "0" && tenths == '0') {
        return "0";
    }
    std::string expected = (value < 0.0f ? "-" : "") + integerDigits;
    if (tenths != '0') {
        expected += std::string(",") + tenths;
    }
    return expected;
}

// Floats where the rounding or the number of decimals changes, on both sides: around every
// power of ten a float can hold and around the limits of the integer path, ties at the sixth
// digit, every tenth up to 100, and a spread of random bit patterns.
std::vector<float> tenthsProbes() {
    std::vector<float> probes;
    const auto around = [&probes](float centre, int steps) {
        float below = centre;
        float above = centre;
        for (int step = 0; step < steps; ++step) {
            probes.push_back(below);
            probes.push_back(above);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
        }
    };
    for (int power = -45; power <= 38; ++power) {
        around(std::strtof(("1e" + std::to_string(power)).c_str(), nullptr), 300);
    }
    for (const float limit : {0x1p56f, 0x1p-20f, 0x1p-43f, 0x1p24f, 0x1p23f, 1000.0f}) {
        around(limit, 300);
    }
    for (int tenths = 0; tenths <= 1000; ++tenths) {
        around(static_cast<float>(tenths) / 10.0f, 20);
        around((static_cast<float>(tenths) + 0.5f) / 10.0f, 20);
    }
    std::mt19937_64 random(20261212);
    for (int shift = 1; shift <= 24; ++shift) {
        for (int i = 0; i < 500; ++i) {  // m / 2^shift: exact ties at some number of decimals
            probes.push_back(std::ldexp(static_cast<float>(random() % (1U << 24)), -shift));
        }
    }
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffffU);  // finite, positive
    for (int i = 0; i < 300000; ++i) {
        float value = 0.0f;
        const std::uint32_t pattern = bits(random);
        std::memcpy(&value, &pattern, sizeof value);
        probes.push_back(value);
    }
    return probes;
}

TEST(FormatTenths, AgreesWithExactPrintingAcrossTheFloats) {
    int mismatches = 0;
    for (const float probe : tenthsProbes()) {
        for (const float value : {probe, -probe}) {
            const std::string expected = referenceTenths(value);
            const std::string shown = formatTenths(value, ',');
            if (shown != expected && ++mismatches <= 10) {
                ADD_FAILURE() << std::hexfloat << value << ": " << shown << ", expected "
                              << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FormatTenths, RefusesNaNAndInfinity) {
    EXPECT_THROW(formatTenths(std::numeric_limits<float>::quiet_NaN(), ','), EInvalidOp);
    EXPECT_THROW(formatTenths(std::numeric_limits<float>::infinity(), ','), EInvalidOp);
    EXPECT_THROW(formatTenths(-std::numeric_limits<float>::infinity(), ','), EInvalidOp);
}

TEST(IntegerToText, WritesPlainDecimalDigits) {
    EXPECT_EQ(integerToText(0), "0");
    EXPECT_EQ(integerToText(-3), "-3");
    EXPECT_EQ(integerToText(1000000), "1000000");
    EXPECT_EQ(integerToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

}  // namespace
}  // namespace noten

/*
 * Compares NumberText::Format with exact expected text for doubles, floats and 64-bit integers,
 * using both standard format codes and digit patterns.
 */
#include "math/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

using Morvane::MathLib::NumberText;

TEST(NumberText, DoubleFormats) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. With an empty format, 0.0001 and
    // 15-digit values stay plain, while 1e-05 and 1e15 switch to an exponent.
    struct Case {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {1.0, "", "1"},
        {0.1, "", "0.1"},
        {1e-05, "", "1E-05"},
        {0.0001, "", "0.0001"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {-2.5, "", "-2.5"},
        {3.14159, "F2", "3.14"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.005, "F2", "0.01"},
        {1234567.891, "N2", "1,234,567.89"},
        {1234.5, "E3", "1.235E+003"},
        {0.000123, "e2", "1.23e-004"},
        {1234.5678, "G3", "1.23E+03"},
        {0.5, "G3", "0.5"},
        {3.14159, "0.00", "3.14"},
        {3.0, "0.##", "3"},
        {1234.5, "#,##0.0", "1,234.5"},
        {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
        {std::numeric_limits<double>::infinity(), "", "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::Format(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(NumberText, FloatUsesSevenDigitSwitch) {
    EXPECT_EQ(NumberText::Format(0.1f), "0.1");
    // A float switches to an exponent at eight integer digits; the seven of 1234567 stay plain.
    EXPECT_EQ(NumberText::Format(1e7f), "1E+07");
    EXPECT_EQ(NumberText::Format(1234567.0f), "1234567");
    EXPECT_EQ(NumberText::Format(3.0f), "3");
}

TEST(NumberText, Integers) {
    EXPECT_EQ(NumberText::Format(int64_t{42}), "42");
    // The width counts digits only, so the minus sign comes on top of the three.
    EXPECT_EQ(NumberText::Format(int64_t{-7}, "D3"), "-007");
    EXPECT_EQ(NumberText::Format(int64_t{255}, "X4"), "00FF");
    EXPECT_EQ(NumberText::Format(int64_t{1234}, "N0"), "1,234");
}

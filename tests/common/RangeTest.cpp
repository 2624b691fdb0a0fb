/*
 * Checks the bounds, overlaps, text and hash of ranges that are stored as a start and a length.
 */
#include "common/DoubleRange.h"
#include "common/FloatRange.h"
#include "math/NumberText.h"

#include <gtest/gtest.h>

using namespace Morvane;
using namespace Morvane::MathLib;

TEST(ValueRange, BoundsIntersectionsAndText) {
    DoubleRange r = DoubleRange::CreateFromBounds(2, 5);
    EXPECT_EQ(r.Length(), 3);
    EXPECT_EQ(r.High(), 5);
    DoubleRange out;
    EXPECT_TRUE(DoubleRange(0, 10).Intersect(DoubleRange(10, 10), out));
    // Touching at 10 counts as an overlap of length zero; a miss instead resets `out` to (0, 0).
    EXPECT_EQ(out, DoubleRange(10, 0));
    EXPECT_FALSE(DoubleRange(0, 10).Intersect(DoubleRange(11, 9), out));
    EXPECT_EQ(out, DoubleRange(0, 0));
    EXPECT_TRUE(DoubleRange(0, 10).Intersect(DoubleRange(4, 20), out));
    EXPECT_EQ(out, DoubleRange(4, 6));
    // Equality has no tolerance, and 0.1 + 0.2 is not exactly 0.3.
    EXPECT_NE(DoubleRange(0, 0.3), DoubleRange(0, 0.1 + 0.2));
    EXPECT_EQ(DoubleRange(1, 2).ToString(), "(1 ; 3)");
    EXPECT_EQ(FloatRange(0.5f, 1).ToString(), "(0.5 ; 1.5)");
    // Reversed bounds are kept: 1 - 3 = -2.
    EXPECT_EQ(FloatRange::CreateFromBounds(3, 1).Length(), -2.0f);
    EXPECT_EQ(DoubleRange(1, 2).GetHashCode(), NumberText::Hash(1.0) ^ NumberText::Hash(2.0));
}

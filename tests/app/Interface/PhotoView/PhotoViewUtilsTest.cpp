/*
 * Checks PhotoViewUtils' lists of ISO and exposure values, its nearest-entry search and its texts,
 * with no window or scene. Expected lists are put together by Steps, Fractions and Join and
 * compared with ==, so order, length and each float must match exactly.
 */
#include "app/Interface/PhotoView/PhotoViewUtils.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Localization/Localization.h"

using Morvane::FloatRange;
using Morvane::Noctilo::PhotoViewUtils;

namespace {
// Both ends are included, and the sign of the step picks the direction: Steps(30, 1, -1) gives 30
// values from 30 down to 1. The step must not be zero, or v never moves past the end.
std::vector<float> Steps(float from, float to, float step) {
    std::vector<float> out;
    for (float v = from; step > 0 ? v <= to : v >= to; v += step) out.push_back(v);
    return out;
}
// The division is done in single precision, so 1/3 here is the same float as 1.0f / 3.
std::vector<float> Fractions(const std::vector<int>& denominators) {
    std::vector<float> out;
    for (int d : denominators) out.push_back(1.0f / static_cast<float>(d));
    return out;
}
std::vector<float> Join(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST(PhotoViewUtils, IsoValuesForARange) {
    struct Case {
        float low, high;
        std::vector<float> values;
    };
    // The low end decides whether 25 and 50 are listed: 20 lets in both, 50 only the second, 100
    // neither.
    for (const Case& c :
         {Case{50, 3200, Join({50}, Steps(100, 3200, 100))}, Case{20, 800, Join({25, 50}, Steps(100, 800, 100))},
          Case{100, 1600, Steps(100, 1600, 100)}, Case{10, 20, {25, 50}}}) { // the two lowest steps ignore the top
        SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
        EXPECT_EQ(PhotoViewUtils::ChooseIsoValues(FloatRange::CreateFromBounds(c.low, c.high)), c.values);
    }
    // One low step and 32 hundreds make 33; below, two low steps and 8 hundreds make 10.
    EXPECT_EQ(PhotoViewUtils::ChooseIsoValues(FloatRange::CreateFromBounds(50, 3200)).size(), 33u);
    EXPECT_EQ(PhotoViewUtils::ChooseIsoValues(FloatRange::CreateFromBounds(20, 800)).size(), 10u);
}

TEST(PhotoViewUtils, ExposureValuesForARange) {
    const std::vector<int> doubled = {10, 20, 40, 80, 160, 320, 640, 1280, 2560, 5120};
    struct Case {
        float low, high;
        std::vector<float> values;
    };
    // Values run from the longest exposure to the shortest. With a low end of 0.001, 1/640
    // (0.0015625) stays and 1/1280 (about 0.00078) drops out. An infinite top leaves out the whole
    // seconds and keeps just the fractions.
    for (const Case& c :
         {Case{0.0001f, 30, Join(Join(Steps(30, 1, -1), Fractions({2, 3, 4, 5, 6, 7, 8, 9})), Fractions(doubled))},
          Case{0.001f, 0.5f, Join(Fractions({2, 3, 4, 5, 6, 7, 8, 9}), Fractions({10, 20, 40, 80, 160, 320, 640}))},
          Case{0.5f, 0.5f, {0.5f}},
          Case{0.0001f, std::numeric_limits<float>::infinity(),
               Join(Fractions({2, 3, 4, 5, 6, 7, 8, 9}), Fractions(doubled))}}) {
        SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
        EXPECT_EQ(PhotoViewUtils::ChooseExposureValues(FloatRange::CreateFromBounds(c.low, c.high)), c.values);
    }
    // 30 whole seconds, 8 simple fractions and 10 doubled ones make 48; the narrower range has 8
    // and 7.
    EXPECT_EQ(PhotoViewUtils::ChooseExposureValues(FloatRange::CreateFromBounds(0.0001f, 30)).size(), 48u);
    EXPECT_EQ(PhotoViewUtils::ChooseExposureValues(FloatRange::CreateFromBounds(0.001f, 0.5f)).size(), 15u);
}

TEST(PhotoViewUtils, NearestEntryKeepsTheEarlierOnATie) {
    // 75 lies 25 away from both 50 and 100, so the lower index wins.
    EXPECT_EQ(PhotoViewUtils::FindIndexForNearest(75, {25, 50, 100}), 1);
    EXPECT_EQ(PhotoViewUtils::FindIndexForNearest(90, {25, 50, 100}), 2);
    EXPECT_EQ(PhotoViewUtils::FindIndexForNearest(-5, {25, 50, 100}), 0);
    // An empty list and a NaN target both give a false result instead of an index.
    EXPECT_FALSE(PhotoViewUtils::FindIndexForNearest(75, {}));
    EXPECT_FALSE(PhotoViewUtils::FindIndexForNearest(std::nanf(""), {25, 50}));
}

TEST(PhotoViewUtils, Texts) {
    struct Exposure {
        float seconds;
        const char* text;
    };
    // From one second up the text is a rounded whole number, below that it is one over the rounded
    // inverse: 1 / 0.0015625 is 640. Zero and negative times give an empty text.
    for (Exposure e : {Exposure{30, "30"},
                       {2.6f, "3"},
                       {1, "1"},
                       {0.5f, "1/2"},
                       {1.0f / 3, "1/3"},
                       {0.0015625f, "1/640"},
                       {0, ""},
                       {-1, ""}}) {
        EXPECT_EQ(PhotoViewUtils::FormatExposure(e.seconds), e.text) << e.seconds;
    }
    EXPECT_EQ(PhotoViewUtils::FormatIso(99.6f), "100");
    EXPECT_EQ(PhotoViewUtils::FormatIso(3200), "3200");
    EXPECT_EQ(PhotoViewUtils::FormatIso(std::vector<float>{50, 100}), (std::vector<std::string>{"50", "100"}));
    EXPECT_EQ(PhotoViewUtils::FormatExposure(std::vector<float>{2, 0.25f}), (std::vector<std::string>{"2", "1/4"}));
    // The unit goes through the same lookup as in the app, so the check holds in whichever
    // language is active.
    EXPECT_EQ(PhotoViewUtils::FormatExposureWithSeconds(0.5f), "1/2" + Morvane::Localization::Localize("ssecond"));
}

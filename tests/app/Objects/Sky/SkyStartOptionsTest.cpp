/*
 * Checks how the sky's start options are read from text: a UTC instant, an observing place and a
 * view direction. Each parser returns an optional, so a case either compares the parsed numbers or
 * expects an empty result for malformed or out-of-range text.
 */
#include "app/Objects/Sky/SkyStartOptions.h"

#include <gtest/gtest.h>

namespace {

using Morvane::Noctilo::SkyStartOptions;

TEST(SkyStartOptions, UtcInstantsAsMillisecondsSince1970) {
    struct Case {
        const char* text;
        int64_t ms;
    };
    // Values from `date -u -d ... +%s`.
    const Case cases[] = {{"2026-01-15T22:00:00Z", 1768514400000},      {"1970-01-01T00:00:00Z", 0},
                          {"2024-02-29T12:30:15.250Z", 1709209815250},  {"2026-01-15T23:00:00+01:00", 1768514400000},
                          {"2026-01-15T17:30:00-04:30", 1768514400000}, {"1969-12-31T23:59:59Z", -1000}};
    for (const auto& c : cases) {
        auto ms = SkyStartOptions::ParseUtc(c.text);
        ASSERT_TRUE(ms.has_value()) << c.text;
        EXPECT_EQ(*ms, c.ms) << c.text;
    }
    // 2026 is no leap year, hour 24 is refused, and so is an instant without a zone. A decimal
    // point needs digits after it, and nothing may follow the Z.
    for (const char* bad : {"2026-02-29T00:00:00Z", "2026-01-15T24:00:00Z", "2026-01-15T22:00:00", "2026-01-15",
                            "2026-13-01T00:00:00Z", "2026-01-15T22:00:00Zjunk", "2026-01-15T22:00:00.Z", ""})
        EXPECT_FALSE(SkyStartOptions::ParseUtc(bad).has_value()) << bad;
}

TEST(SkyStartOptions, PlacesAndViewsInRange) {
    auto place = SkyStartOptions::ParsePlace("51.4769,-0.0005");
    ASSERT_TRUE(place);
    EXPECT_DOUBLE_EQ(place->latitude, 51.4769);
    EXPECT_DOUBLE_EQ(place->longitude, -0.0005);
    // "nan" can be read as a number but lies in no range, so it has to be refused like 91 or 181.
    for (const char* bad : {"91,0", "0,181", "51", "51,0,3", "a,b", "51,", ",0", "nan,0"})
        EXPECT_FALSE(SkyStartOptions::ParsePlace(bad)) << bad;

    auto view = SkyStartOptions::ParseView("-2,38");
    ASSERT_TRUE(view);
    // Azimuth wraps into one turn, so -2 becomes 358 and 720 becomes 0. A missing third number
    // means a field of 90.
    EXPECT_DOUBLE_EQ(view->azimuth, 358.0);
    EXPECT_DOUBLE_EQ(view->altitude, 38.0);
    EXPECT_DOUBLE_EQ(view->fov, 90.0);
    view = SkyStartOptions::ParseView("720,0,5");
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(view->azimuth, 0.0);
    EXPECT_DOUBLE_EQ(view->fov, 5.0);
    // Altitude does not wrap as azimuth does: 91 is refused. The field must be above 0 and at most
    // 90.
    for (const char* bad : {"0,91", "0,0,0", "0,0,91", "0", "0,0,1,2", "x,0"})
        EXPECT_FALSE(SkyStartOptions::ParseView(bad)) << bad;
}

} // namespace

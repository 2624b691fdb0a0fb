/*
 * Pins down when two SkyParams count as the same and what they hash to. Dates are Julian days, so
 * one second is 1/86400. Equality takes the whole second and the values of the place but leaves
 * the zone out, and the hash has to follow the same rule so that equal objects hash alike.
 * EqualsJdMinute and EqualsJdDay are looser comparisons, and the day one works in the zone's local
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "sky/SkyParams.h"

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::LocationService::Location;
using Morvane::Sky::SkyParams;

namespace {
constexpr double kSecond = 1.0 / 86400;
// A whole second well inside the double's resolution.
constexpr double kBase = 2451545.0 + 12345 * kSecond;
auto Paris() { return std::make_shared<const Location>(48.85, 2.35, 35.0); }
} // namespace

TEST(SkyParamsTest, EqualWithinOneWholeSecond) {
    auto place = Paris();
    const auto& utc = AstronomyTimeZoneInfo::Utc();
    // Equality goes by second number, not by distance: 0.3 and 0.7 share a second though 0.4 s
    // apart, while -0.1 and +0.1 below are only 0.2 s apart but on either side of a boundary.
    SkyParams a(kBase + 0.3 * kSecond, place, utc), b(kBase + 0.7 * kSecond, place, utc);
    EXPECT_TRUE(a == b);
    SkyParams c(kBase - 0.1 * kSecond, place, utc), d(kBase + 0.1 * kSecond, place, utc);
    EXPECT_FALSE(c == d);
}

TEST(SkyParamsTest, ZoneIsNotComparedAndHashesAlike) {
    auto place = Paris();
    SkyParams a(kBase, place, AstronomyTimeZoneInfo::Utc());
    // A separate Location with the same values, so a comparison of pointers would fail here.
    SkyParams b(kBase, std::make_shared<const Location>(*place),
                AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Paris"));
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    SkyParams other(kBase, std::make_shared<const Location>(48.86, 2.35, 35.0), AstronomyTimeZoneInfo::Utc());
    EXPECT_FALSE(a == other);
}

TEST(SkyParamsTest, NullPlacesCompareByPresence) {
    SkyParams none(kBase, nullptr, AstronomyTimeZoneInfo::Utc());
    SkyParams alsoNone(kBase, nullptr, AstronomyTimeZoneInfo::Utc());
    EXPECT_TRUE(none == alsoNone);
    EXPECT_FALSE(none == SkyParams(kBase, Paris(), AstronomyTimeZoneInfo::Utc()));
}

TEST(SkyParamsTest, HashFollowsThePublishedFormula) {
    auto place = Paris();
    SkyParams a(kBase, place, AstronomyTimeZoneInfo::Utc());
    double seconds = std::floor(kBase / kSecond);
    // The product can exceed 32 bits, so it is formed unsigned, where it wraps instead of being
    // undefined.
    int32_t expected = static_cast<int32_t>(static_cast<uint32_t>(place->GetHashCode()) * 397u ^
                                            static_cast<uint32_t>(Morvane::LocationService::DoubleHash(seconds)));
    EXPECT_EQ(a.GetHashCode(), expected);
    // Without a place the hash is the date's alone.
    EXPECT_EQ(SkyParams(kBase, nullptr, {}).GetHashCode(), Morvane::LocationService::DoubleHash(seconds));
}

TEST(SkyParamsTest, SameMinuteMeansLessThanFiftyNineSeconds) {
    SkyParams a(kBase, nullptr, {});
    EXPECT_TRUE(a.EqualsJdMinute(kBase + 58.9 * kSecond));
    EXPECT_FALSE(a.EqualsJdMinute(kBase + 59 * kSecond));
    EXPECT_TRUE(a.EqualsJdMinute(SkyParams(kBase - 58.9 * kSecond, a)));
}

TEST(SkyParamsTest, SameLocalDayFromItsMidnight) {
    const auto& tokyo = AstronomyTimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo");
    // 2000-01-01 12:00 UTC is 21:00 in Tokyo; that day began at 15:00 UTC the day before.
    SkyParams a(2451545.0, nullptr, tokyo);
    double midnight = 2451545.0 - 21.0 / 24;
    EXPECT_TRUE(a.EqualsJdDay(midnight));
    EXPECT_FALSE(a.EqualsJdDay(midnight - 1e-6));
    // The day is half open: its own midnight belongs to it and the next one does not.
    EXPECT_FALSE(a.EqualsJdDay(midnight + 1));
    EXPECT_TRUE(a.EqualsJdDay(midnight + 1 - 1e-6));
}

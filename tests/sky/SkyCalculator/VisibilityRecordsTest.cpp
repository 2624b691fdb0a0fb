/*
 * Checks how visibility windows and places are written to JSON and read back, and when two places
 * count as near. Windows and places both go through a dictionary form whose readers take numbers
 * as text, fill in what is optional and return nothing when a required value is missing. The
 * nearness test builds its places with North, which searches for a latitude at a wanted distance
 * using the same distance function as the library.
 */
#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"
#include "sky/SkyCalculator/EventVisibility.h"
#include "sky/SkyCalculator/LocationHelper.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Morvane::Sky::SkyCalculator;
using Morvane::DoubleRange;
using Morvane::Json;
using Morvane::LocationService::Location;
using Info = EventVisibility::Info;

// The range is a low end and a length, so 2461100.25 with 0.125 finishes at 2461100.375. The
// window's own start replaces the stray StartJd of 1 but keeps the place that key had in the
// output. On reading, both bounds go into Period and are taken out of Extra, so only the
// culmination is left there.
TEST(EventVisibilityInfo, WindowFormPutsBoundsOverTheFacts) {
    const Info info(DoubleRange(2461100.25, 0.125), Json{{"CulminationJd", 2461100.3}, {"StartJd", 1}});
    const Json map = info.ToDictionary();
    EXPECT_EQ(map.dump(), R"({"CulminationJd":2461100.3,"StartJd":2461100.25,"FinishJd":2461100.375})");
    const auto back = Info::Parse(&map);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Period.Low(), 2461100.25);
    EXPECT_EQ(back->Period.High(), 2461100.375);
    EXPECT_EQ(back->CulminationJd(), 2461100.3);
    EXPECT_EQ(back->Extra->dump(), R"({"CulminationJd":2461100.3})");
}

TEST(EventVisibilityInfo, BoundsReadAsNumbersOrNoWindow) {
    // A start given as text is read like a number: 2461101 - 2461100.25 gives a length of 0.75.
    const Json text{{"StartJd", "2461100.25"}, {"FinishJd", 2461101}};
    const auto parsed = Info::Parse(&text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Period.Low(), 2461100.25);
    EXPECT_EQ(parsed->Period.Length(), 0.75);
    EXPECT_TRUE(parsed->Extra->empty());
    EXPECT_FALSE(parsed->CulminationJd());
    // Both bounds are required. A missing finish, a start that is not a number and a null map each
    // give no window, never a half-filled one.
    const Json noFinish{{"StartJd", 2461100.25}};
    EXPECT_FALSE(Info::Parse(&noFinish));
    const Json badStart{{"StartJd", "later"}, {"FinishJd", 2461101}};
    EXPECT_FALSE(Info::Parse(&badStart));
    EXPECT_FALSE(Info::Parse(nullptr));
    // With no facts the form holds only the bounds.
    EXPECT_EQ(Info(DoubleRange(1, 1), std::nullopt).ToDictionary().size(), 2u);
}

TEST(EventVisibilityInfo, ReadFromTheEventsAssociatedInfo) {
    CalendarEvent e(CalendarEventType::Occultation, 2461100, 2461100.1, std::nullopt);
    // An event without the "visibility" entry has no window; that is a normal answer, not an
    // error.
    EXPECT_FALSE(CalendarEventExtensions_Visibility::VisibilityInfo(e));
    e.AssociatedInfo()["visibility"] = Info(DoubleRange(2461100.02, 0.05), std::nullopt).ToDictionary();
    const auto info = CalendarEventExtensions_Visibility::VisibilityInfo(e);
    ASSERT_TRUE(info);
    // Neither 0.02 nor 0.05 is exact in binary, so the sum is compared with a tolerance, unlike
    // the exact fractions used above.
    EXPECT_DOUBLE_EQ(info->Period.High(), 2461100.07);
}

TEST(LocationHelper, PlaceFormInOrderAndBack) {
    Location user(52.52, 13.405, 34, std::string("Europe/Berlin"), Location::Type::GPS);
    const auto map = LocationHelper::ToDictionary(&user);
    ASSERT_TRUE(map);
    // The whole text is compared, so the key order, the altitude written as 34.0 and the -1 for a
    // place without an id are all part of the format.
    EXPECT_EQ(
        map->dump(),
        R"({"latitude":52.52,"longitude":13.405,"altitude":34.0,"type":2,"timeZoneName":"Europe/Berlin","id":-1})");
    const auto back = LocationHelper::FromDictionary(&*map);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, -1);
    EXPECT_EQ(back->type, Location::Type::GPS);
    EXPECT_EQ(back->TimeZone, "Europe/Berlin");
    EXPECT_EQ(back->Altitude, 34);
    EXPECT_FALSE(LocationHelper::ToDictionary(nullptr));
}

TEST(LocationHelper, ReaderRules) {
    // Type 2 with id 77 reads as User, though the same type with id -1 read as GPS in the test
    // above. The text latitude is converted, the missing altitude becomes 0, and the name stays
    // unset.
    const Json city{
        {"latitude", "35.68"}, {"longitude", 139.65}, {"type", 2}, {"timeZoneName", "Asia/Tokyo"}, {"id", 77}};
    const auto c = LocationHelper::FromDictionary(&city);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, 77);
    EXPECT_EQ(c->type, Location::Type::User);
    EXPECT_FALSE(c->Name.has_value());
    EXPECT_EQ(c->Latitude, 35.68);
    EXPECT_EQ(c->Altitude, 0);
    // An unknown type falls back to Default, a zone that is not text is dropped, and a missing id
    // becomes -1. Only a missing coordinate makes the reader give up, as the last case shows.
    const Json oddKind{{"latitude", 1}, {"longitude", 2}, {"type", 7}, {"timeZoneName", 5}};
    const auto o = LocationHelper::FromDictionary(&oddKind);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->type, Location::Type::Default);
    EXPECT_FALSE(o->TimeZone.has_value());
    EXPECT_EQ(o->id, -1);
    const Json noLongitude{{"latitude", 1}};
    EXPECT_FALSE(LocationHelper::FromDictionary(&noLongitude));
}

// A place the given distance north of another (metres along the meridian).
Location North(const Location& from, double metres, std::optional<std::string> zone) {
    // Refined so the library's own distance says exactly how far it is.
    double lo = 0, hi = metres / 100000.0 + 0.01;
    // Bisection on the latitude offset. A degree is about 111 km, so metres / 100000 plus 0.01
    // overshoots: for 5000 m the upper end is 0.06 degrees, about 6.7 km. A hundred halvings
    // shrink that range to the limit of a double.
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (Location::Distance(from, Location(from.Latitude + mid, from.Longitude, 0)) < metres ? lo : hi) = mid;
    }
    return Location(from.Latitude + (lo + hi) / 2, from.Longitude, 0, std::move(zone), Location::Type::User);
}

TEST(LocationHelper, NearnessByDistanceAndZone) {
    const Location here(52.52, 13.405, 0, std::string("Europe/Berlin"), Location::Type::User);
    // Nearness needs both a distance under about 5 km and the same zone. 4999 m passes and 5001 m
    // fails, while 10 m fails when the zone differs or only one place has a zone.
    struct Case {
        double metres;
        std::optional<std::string> zone;
        bool near;
    } cases[] = {{4999, "Europe/Berlin", true},
                 {5001, "Europe/Berlin", false},
                 {10, "Europe/Warsaw", false},
                 {10, std::nullopt, false}};
    for (const auto& c : cases) {
        const Location there = North(here, c.metres, c.zone);
        EXPECT_EQ(LocationHelper::AreNear(&here, &there), c.near) << c.metres;
    }
    const Location a(10, 10, 0, std::nullopt, Location::Type::User), b = North(a, 100, std::nullopt);
    EXPECT_TRUE(LocationHelper::AreNear(&a, &b)); // two unnamed zones match
    EXPECT_TRUE(LocationHelper::AreNear(&here, &here));
    EXPECT_FALSE(LocationHelper::AreNear(&here, nullptr));
    EXPECT_TRUE(LocationHelper::AreNear(nullptr, nullptr)); // equal
}

} // namespace

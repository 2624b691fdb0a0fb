/*
 * Checks the arithmetic and texts of Location and the titles LocationFormatter builds from it. The
 * numeric tests cover distance, equality, hashing and the split into degrees, minutes and seconds;
 * the text tests build on that split and add localized words. The formatter names a nearby city
 * either from a place handed to it or by asking a delegate. Titles depend on the process-wide
 * string tables, so the fixture resets Localization before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "common/Localization/Localization.h"
#include "common/LocationService/Location.h"
#include "common/LocationService/LocationFormatter.h"
#include "platform/Resources/Resources.h"

using Morvane::Localization;
using Morvane::LocationService::Location;
using Morvane::LocationService::LocationFormatter;
using Morvane::LocationService::LocationPtr;
using Type = Location::Type;

namespace {

// The titles come from the shipped string tables, found without ctest's
// environment too.
class LocationTest : public ::testing::Test {
protected:
    // A value already in the environment wins. The variable is set before the resets, so tables
    // loaded afterwards can be found through it.
    void SetUp() override {
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Localization::ResetForTests();
    }
    void TearDown() override { Localization::ResetForTests(); }
};

} // namespace

// The default place has real coordinates, yet its title must not show them: the type decides, and
// the comment stays empty. Comparing with the literal text as well catches a lookup that merely
// returns its key.
TEST_F(LocationTest, DefaultPlaceIsNotDetermined) {
    Location d;
    EXPECT_EQ(d.type, Type::Default);
    EXPECT_EQ(d.Latitude, 55);
    EXPECT_EQ(d.Longitude, 83);
    EXPECT_EQ(d.Altitude, 150);
    EXPECT_EQ(d.id, -1);
    auto [title, comment] = LocationFormatter::FormatLocationTitleWithComment(d, nullptr, false);
    EXPECT_EQ(title, Localization::Localize("COMMON_LOCATION_NOT_DETERMINED", "common"));
    EXPECT_EQ(title, "Location not determined");
    EXPECT_EQ(comment, "");
}

// Longitude differences are taken the short way round: 179 to -179 is 2 degrees and not 358, and
// 721 is two full turns plus 1.
TEST_F(LocationTest, DistancesOfOneDegree) {
    struct Case {
        double lat1, lon1, lat2, lon2, metres;
    } cases[] = {
        {0, 10, 1, 10, 110946.26},        {0, 0, 0, 1, 111319.49},   {0, 179, 0, -179, 2 * 111319.49},
        {0, -179, 0, 179, 2 * 111319.49}, {0, 0, 0, 721, 111319.49}, {0, 0, 0, -359, 111319.49},
    };
    for (const auto& c : cases) {
        Location a(c.lat1, c.lon1, 0), b(c.lat2, c.lon2, 0);
        EXPECT_NEAR(Location::Distance(a, b), c.metres, 0.01)
            << c.lat1 << "," << c.lon1 << " " << c.lat2 << "," << c.lon2;
        EXPECT_DOUBLE_EQ(a.Distance(b), b.Distance(a));
    }
    // The cosine is taken at the latitude nearer a pole, with the float pi/180.
    Location a(10, 0, 0), b(60, 1, 0);
    // cos 60 halves the east-west part to about 55,660 m, where latitude 10 would give nearly
    // twice that. EXPECT_DOUBLE_EQ tolerates only a few units in the last place, so the expected
    // value needs the same float constant; a double one would miss.
    double dx = std::cos(60 * double(float(M_PI / 180))) * Location::metersInEquatorGradus;
    double dy = 50 * Location::metersInMeridianGradus;
    EXPECT_DOUBLE_EQ(a.Distance(b), std::sqrt(dx * dx + dy * dy));
}

TEST_F(LocationTest, EqualityComparesIdCoordinatesTypeAndZoneOnly) {
    Location city(42, "Paris", "paris", "Europe/Paris", "FR", 48.85, 2.35, 35, 2100000, 1);
    // Name, search text, country, population and airport type all differ here, and the two must
    // still be equal and share a hash.
    Location renamed(42, "Parigi", "parigi", "Europe/Paris", "IT", 48.85, 2.35, 35, 1, 0);
    EXPECT_TRUE(city.Equals(renamed));
    EXPECT_EQ(city.GetHashCode(), renamed.GetHashCode());
    EXPECT_FALSE(city.Equals(Location(Type::GPS, city)));
    Location noZone(42, "Paris", "paris", std::nullopt, "FR", 48.85, 2.35, 35);
    EXPECT_FALSE(city.Equals(noZone));
    // NaN compares unequal to itself in C++, so equality has to treat two NaN coordinates as the
    // same explicitly.
    Location nanA(NAN, 1, 0), nanB(NAN, 1, 0);
    EXPECT_TRUE(nanA.Equals(nanB));
    EXPECT_TRUE(Morvane::LocationService::SameLocation(nullptr, nullptr));
    EXPECT_FALSE(Morvane::LocationService::SameLocation(&city, nullptr));
    EXPECT_TRUE(city.Equals(&renamed, 1));
    // Null is never equal, however large the second argument.
    EXPECT_FALSE(city.Equals(nullptr, 1e9));
}

TEST_F(LocationTest, HashFollowsThePublishedFormula) {
    Location p(7, "x", "x", "UTC", "GB", 51.5, -0.1, 10);
    auto H = Morvane::LocationService::DoubleHash;
    // Unsigned arithmetic wraps on overflow, where signed overflow would be undefined; the cast to
    // int32_t comes last. The zone text has no term, so places differing only in zone may collide,
    // which a hash allows.
    uint32_t h = 7u * 397u ^ uint32_t(H(51.5));
    h = h * 397u ^ uint32_t(H(-0.1));
    h = h * 397u ^ uint32_t(H(10));
    h = h * 397u ^ 1u;
    EXPECT_EQ(p.GetHashCode(), int32_t(h));
    // Values that count as equal must hash alike, though 0.0 and -0.0 differ in their sign bit, as
    // may two NaNs.
    EXPECT_EQ(H(0.0), H(-0.0));
    EXPECT_EQ(H(NAN), H(-NAN));
    // 1.0 is 0x3FF0000000000000 in IEEE 754; its lower half is zero, so the upper half comes out
    // unchanged.
    EXPECT_EQ(H(1.0), int32_t(0x3FF00000));
}

TEST_F(LocationTest, DegreesMinutesSeconds) {
    // The parts are magnitudes and signIndex 1 marks the negative side. On the way back the
    // minutes follow the sign of the degrees: -33 and 30 give -33.5, not -32.5.
    auto p = Location::DecToDeg(-33.5);
    EXPECT_EQ(p.deg, 33);
    EXPECT_EQ(p.min, 30);
    EXPECT_EQ(p.sec, 0);
    EXPECT_EQ(p.signIndex, 1);
    EXPECT_DOUBLE_EQ(Location::DegToDec(-33, 30, 0), -33.5);
    EXPECT_DOUBLE_EQ(Location::DegToDec(0, 30, 0), 0.5);
    // Truncated, never rounded.
    auto q = Location::DecToDeg(10.9999999);
    // 0.9999999 * 60 = 59.999994 gives 59 minutes, and the remaining 0.999994 * 60 = 59.9996 gives
    // 59 seconds.
    EXPECT_EQ(q.deg, 10);
    EXPECT_EQ(q.min, 59);
    EXPECT_EQ(q.sec, 59);
    // 270 east is 90 west.
    auto w = Location::DecToDeg(270);
    EXPECT_EQ(w.deg, 90);
    EXPECT_EQ(w.signIndex, 1);
}

TEST_F(LocationTest, CoordinateTexts) {
    Location p(55.01723, 83.0, 0);
    // 0.01723 * 60 = 1.0338 gives 01 minutes, and 0.0338 * 60 = 2.03 gives 02 seconds, both padded
    // to two digits.
    EXPECT_EQ(p.ToStringLatitude(), "55\xC2\xB0 01'N");
    EXPECT_EQ(p.ToStringLatitude(true), "55\xC2\xB0 01' 02''N");
    EXPECT_EQ(Location().ToString(), "55\xC2\xB0 00'N 83\xC2\xB0 00'E");
    EXPECT_EQ(Location(-33.5, -70.25, 0).ToString(), "33\xC2\xB0 30'S 70\xC2\xB0 15'W");
}

TEST_F(LocationTest, TitlesByKind) {
    Location paris(2988507, "Paris", "paris", "Europe/Paris", "FR", 48.85341, 2.3488, 42);
    Location typed(48.8566, 2.3522, 0, Type::User);
    Location gps(Type::GPS, typed);
    EXPECT_EQ(LocationFormatter::FormatLocation(paris, nullptr, false), "Paris, France");
    EXPECT_EQ(LocationFormatter::FormatLocation(typed, &paris, false),
              "48\xC2\xB0 51'N 2\xC2\xB0 21'E (Paris, France)");
    // The last argument swaps typed coordinates for the words "Custom location"; a GPS place keeps
    // its coordinates, as the next check shows.
    EXPECT_EQ(LocationFormatter::FormatLocation(typed, &paris, true), "Custom location (Paris, France)");
    EXPECT_EQ(LocationFormatter::FormatLocation(gps, nullptr, true), "48\xC2\xB0 51'N 2\xC2\xB0 21'E");
    Location example(48.85, 2.3334, 0, Type::User);
    EXPECT_EQ(LocationFormatter::FormatLocation(example, &paris, false),
              "48\xC2\xB0 51'N 2\xC2\xB0 20'E (Paris, France)");

    auto [gt, gc] = LocationFormatter::FormatLocationTitleWithComment(gps, &paris, false);
    EXPECT_EQ(gt, "Current location");
    EXPECT_EQ(gc, "48\xC2\xB0 51'N 2\xC2\xB0 21'E (Paris, France)");
    // A city splits into name and country, while typed or device places put their coordinates in
    // the comment.
    auto [ct, cc] = LocationFormatter::FormatLocationTitleWithComment(paris, nullptr, true);
    EXPECT_EQ(ct, "Paris");
    EXPECT_EQ(cc, "France");
    auto [tt, tc] = LocationFormatter::FormatLocationTitleWithComment(typed, nullptr, true);
    EXPECT_EQ(tt, "Custom location");
    EXPECT_EQ(tc, typed.ToString());
}

TEST_F(LocationTest, TitleAsksTheDelegateWithTheSearchRadius) {
    Location typed(48.8566, 2.3522, 0);
    // Starting from 0 makes the radius check fail if the delegate is never called.
    double asked = 0;
    std::string language;
    auto nearest = [&](const Location&, double maxDistance, const std::string& lang) -> LocationPtr {
        asked = maxDistance;
        language = lang;
        return std::make_shared<const Location>(1, "Paris", "paris", "Europe/Paris", "FR", 48.85, 2.35, 0);
    };
    EXPECT_EQ(LocationFormatter::FormatLocation(typed, nearest, false), typed.ToString() + " (Paris, France)");
    EXPECT_EQ(asked, 30000);
    EXPECT_EQ(language, Localization::activeLanguage());
}

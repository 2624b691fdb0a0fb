/*
 * Compares places, rise and set times and transits from the real catalogue with numbers from a
 * Python script built on ephem. The fixture reads the database, hands its provider to
 * SolarConstructor and keeps the bodies by id; a navigator then puts the observer at a place on
 * body 3. The script gets a mode, the place and the dates, and returns one flat list. Each test
 * reads that list with a running index, so its loops over dates and bodies must keep the script's
 * order.
 */
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/Refraction.h"
#include "common/LocationService/Location.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
namespace fs = std::filesystem;

fs::path GeneratedFile() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

// Latitude and longitude are in degrees, east positive: Dallas has -96.797. The zone name decides
// where the local day begins in the rise, set and transit tests.
struct Place {
    const char* name;
    double latitude, longitude;
    const char* zone;
};
const Place kPlaces[] = {{"Greenwich", 51.4769, -0.0005, "Europe/London"}, {"55N 83E", 55.0, 83.0, "Asia/Novosibirsk"}};
// Winter, spring and autumn dates, at hours that put the bodies at varied heights.
const double kDates[] = {2460676.5 + 0.3, 2460800.5 + 0.65, 2461000.5 + 0.9};
const int kBodies[] = {31, 4, 5}; // Moon, Mars, Jupiter, in the reference script's order

using SolarTestSupport::HorizonDip;
using SolarTestSupport::Num;

// The sky of the real catalogue seen from a place on its Earth.
class SkyFromPlaces : public ::testing::Test {
protected:
    // The order matters: the provider is built on the open database, and SolarConstructor needs
    // the provider before it can create bodies. A skip here also skips the test body, but TearDown
    // still runs, so it must not count on the members being set.
    void SetUp() override {
        if (!fs::exists(GeneratedFile()))
            GTEST_SKIP() << "no generated catalogue at " << GeneratedFile()
                         << "; run scripts/setup to fetch the inputs, then build";
        db_ = std::make_unique<SQLiteSkyObjectsDB>(GeneratedFile().string());
        provider_ = std::make_unique<SkyObjectsDataProvider>(*db_);
        SolarConstructor::SetDataProvider(provider_.get());
        const auto bodies = SolarConstructor::Detached::CreatePlanetObjects();
        ASSERT_TRUE(bodies.has_value());
        for (const auto& body : *bodies) byId_[body->id()] = body;
    }
    void TearDown() override {
        DezOdirBase::ResetForTests();
        // SolarConstructor holds a plain pointer. It is cleared here because provider_ is
        // destroyed with the fixture, after TearDown.
        SolarConstructor::SetDataProvider(nullptr);
    }

    // The observer stands on body 3, taken from the same set as the targets. The at() call throws
    // if the catalogue lacks it.
    std::unique_ptr<PlanetNavigator> NavigatorAt(const Place& place) {
        auto location =
            std::make_shared<const Morvane::LocationService::Location>(place.latitude, place.longitude, 0.0);
        return std::make_unique<PlanetNavigator>(byId_.at(3), location);
    }

    // Members are destroyed in reverse order, so the provider goes before the database it was
    // built on. Keep db_ declared first.
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
    std::unique_ptr<SkyObjectsDataProvider> provider_;
    std::map<int, std::shared_ptr<PlanetSolarObject>> byId_;
};

// The remainder folds the difference into -180 to 180 degrees, so 359.9 and 0.1 are 0.2 apart, not
// 359.8.
double AngleDifference(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST_F(SkyFromPlaces, AzimuthAndAltitudeAgreeWithEphemWithinTwoArcminutes) {
    for (const auto& place : kPlaces) {
        std::vector<std::string> args = {"positions", Num(place.latitude), Num(place.longitude)};
        for (double jd : kDates) args.push_back(Num(jd));
        std::string error;
        const auto reference = SolarTestSupport::RunReference("Objects/Solar/position_reference.py", args, error);
        // Two numbers for each of 3 dates and 3 bodies make 18. The check has to stop the test,
        // since the loops below index the list without looking at its size.
        ASSERT_EQ(reference.size(), 2 * std::size(kDates) * std::size(kBodies)) << error;
        auto navigator = NavigatorAt(place);
        std::size_t k = 0;
        for (double jd : kDates)
            for (int id : kBodies) {
                auto& body = *byId_.at(id);
                const double az = body.GetAzimuth(jd, *navigator), alt = body.GetAltitude(jd, *navigator);
                // Azimuth comes first, then altitude. Each declarator is finished before the next
                // one starts, so the two increments happen in the order written.
                const double refAz = reference[k++], refAlt = reference[k++];
                EXPECT_NEAR(alt, refAlt, 2.0 / 60) << place.name << " " << body.name << " " << jd;
                // Azimuth differences shrink towards the zenith by the cosine of the altitude.
                EXPECT_LT(AngleDifference(az, refAz) * std::cos(refAlt * 3.141592653589793 / 180), 2.0 / 60)
                    << place.name << " " << body.name << " " << jd;
            }
    }
}

// The total eclipse over Dallas, 2024-04-08: an hour before, at greatest
// eclipse (the centres 26 arcseconds apart) and an hour after. Without light
// time the sky places the Sun where it is, not where it was 8.3 minutes ago as
// ephem does: 20 arcseconds along the ecliptic, the annual aberration; the
// sky as drawn has light time on.
TEST_F(SkyFromPlaces, TheMoonCoversTheSunOverDallasAsEphemSees) {
    const Place dallas{"Dallas", 32.7767, -96.7970, "America/Chicago"};
    // The Julian date ending in .5 is 0h UTC, and the hours are added as a fraction of a day:
    // 18:42:30 is 18.708 / 24 = 0.7795.
    const double dates[] = {2460408.5 + (17 + 42 / 60.0) / 24, 2460408.5 + (18 + 42.5 / 60) / 24,
                            2460408.5 + (19 + 42 / 60.0) / 24};
    std::vector<std::string> args = {"eclipse", Num(dallas.latitude), Num(dallas.longitude)};
    for (double jd : dates) args.push_back(Num(jd));
    std::string error;
    const auto reference = SolarTestSupport::RunReference("Objects/Solar/position_reference.py", args, error);
    // Five numbers a date: azimuth and altitude of the Sun, the same for the Moon, then their
    // separation.
    ASSERT_EQ(reference.size(), 5 * std::size(dates)) << error;
    auto navigator = NavigatorAt(dallas);
    auto& sun = *byId_.at(0);
    auto& moon = *byId_.at(31);
    constexpr double kDeg = 3.141592653589793 / 180;
    for (bool lightTime : {false, true}) {
        SCOPED_TRACE(lightTime ? "light time" : "no light time");
        DezOdirBase::Instance().GetSimulateLightSpeed.Set([lightTime] { return lightTime; });
        // Both passes are held against the same reference list, so the index starts again at 0.
        std::size_t k = 0;
        for (double jd : dates) {
            const double sunAz = sun.GetAzimuth(jd, *navigator), sunAlt = sun.GetAltitude(jd, *navigator);
            const double moonAz = moon.GetAzimuth(jd, *navigator), moonAlt = moon.GetAltitude(jd, *navigator);
            const double refSunAz = reference[k++], refSunAlt = reference[k++];
            k += 2; // the Moon's own place is checked by the separation
            const double refSeparation = reference[k++];
            // One arcminute is wide enough for both passes, as light time moves the Sun by only 20
            // arcseconds.
            EXPECT_NEAR(sunAlt, refSunAlt, 1.0 / 60) << jd;
            EXPECT_LT(AngleDifference(sunAz, refSunAz) * std::cos(refSunAlt * kDeg), 1.0 / 60) << jd;
            // Spherical law of cosines, with the altitudes as latitudes and the azimuth difference
            // as the angle between them. Rounding can push the sum just past 1 when the centres
            // nearly meet, and acos would then give NaN, hence the clamp.
            const double c = std::sin(sunAlt * kDeg) * std::sin(moonAlt * kDeg) +
                             std::cos(sunAlt * kDeg) * std::cos(moonAlt * kDeg) * std::cos((sunAz - moonAz) * kDeg);
            const double separation = std::acos(std::clamp(c, -1.0, 1.0)) / kDeg * 3600;
            // Arcseconds. With light time what is left (up to 10) is the observer, who stands on a
            // sphere about 20 km from ephem's place on the ellipsoid: 10 arcseconds at the Moon.
            EXPECT_NEAR(separation, refSeparation, lightTime ? 12.0 : 30.0) << jd;
            if (jd == dates[1]) {
                // Total: the Moon (1014 arcseconds) covers the Sun (958) with room to spare.
                EXPECT_LT(separation, 1014.0 - 958.0) << jd;
            }
        }
    }
}

TEST_F(SkyFromPlaces, RiseAndSetAgreeWithEphemWithinAMinute) {
    // The script gets the same horizon the sky uses, so the times differ only by the positions.
    // The range check catches a wrong sign or size first.
    const double dip = HorizonDip();
    EXPECT_NEAR(dip, -0.55, 0.1);
    for (const auto& place : kPlaces) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        std::vector<std::string> args = {"riseset", Num(place.latitude), Num(place.longitude), Num(dip)};
        // The script searches from the start of the local day. For Novosibirsk, 7 hours ahead of
        // UTC, the first date falls in the day that began at 17h UTC the evening before.
        for (double jd : kDates) args.push_back(Num(SkyObjectCalculator::DayStart(jd, zone)));
        std::string error;
        const auto reference = SolarTestSupport::RunReference("Objects/Solar/position_reference.py", args, error);
        ASSERT_EQ(reference.size(), 2 * std::size(kDates) * std::size(kBodies)) << error;
        auto navigator = NavigatorAt(place);
        std::size_t k = 0;
        for (double jd : kDates) {
            const double d0 = SkyObjectCalculator::DayStart(jd, zone);
            for (int id : kBodies) {
                auto& body = *byId_.at(id);
                const double rise = SkyObjectCalculator::GetTodayRiseTime(body, jd, *navigator, zone);
                const double set = SkyObjectCalculator::GetTodaySetTime(body, jd, *navigator, zone, 0);
                const double refRise = reference[k++], refSet = reference[k++];
                const std::string where = std::string(place.name) + " " + body.name + " " + Num(jd);
                // Times exist on the same days, and only inside the local day.
                ASSERT_EQ(rise == 0, refRise == 0) << where << " rise " << Num(rise) << " vs " << Num(refRise);
                // A time of 0 means that the body does not rise on that day, so there is nothing
                // to compare.
                if (rise != 0) {
                    EXPECT_NEAR(rise, refRise, 1.0 / 1440) << where << " rise";
                    EXPECT_GE(rise, d0);
                    // The day is half open: a rise at d0 + 1 belongs to the next one. None of the
                    // dates is a clock change, so a day is 24 hours long.
                    EXPECT_LT(rise, d0 + 1);
                }
                ASSERT_EQ(set == 0, refSet == 0) << where << " set " << Num(set) << " vs " << Num(refSet);
                if (set != 0) {
                    EXPECT_NEAR(set, refSet, 1.0 / 1440) << where << " set";
                    EXPECT_GE(set, d0);
                    EXPECT_LT(set, d0 + 1);
                }
            }
        }
    }
}

TEST_F(SkyFromPlaces, MeridianTransitAgreesWithEphemWithinAMinute) {
    for (const auto& place : kPlaces) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        std::vector<std::string> args = {"transit", Num(place.latitude), Num(place.longitude)};
        for (double jd : kDates) args.push_back(Num(SkyObjectCalculator::DayStart(jd, zone)));
        std::string error;
        const auto reference = SolarTestSupport::RunReference("Objects/Solar/position_reference.py", args, error);
        ASSERT_EQ(reference.size(), std::size(kDates) * std::size(kBodies)) << error;
        auto navigator = NavigatorAt(place);
        std::size_t k = 0;
        for (double jd : kDates) {
            const double d0 = SkyObjectCalculator::DayStart(jd, zone);
            for (int id : kBodies) {
                // Read before the skip below, so that the index stays in step with dates and
                // bodies even when a transit is missing.
                const double expected = reference[k++];
                if (expected == 0) continue; // the Moon may skip a day
                auto& body = *byId_.at(id);
                const double t = SkyObjectCalculator::GetTransitTime(body, *navigator, place.longitude, d0, d0 + 1);
                EXPECT_NEAR(t, expected, 1.0 / 1440) << place.name << " " << body.name << " " << Num(jd);
            }
        }
    }
}

} // namespace

/*
 * Compares the texts given for a satellite's ground point, height and period with PyEphem and with
 * its element set, then checks that a group gives the same texts as its leader. The texts are read
 * back into numbers so that tolerances can absorb their rounding. For the group, plain text
 * equality is enough, because both sides describe one satellite at one time.
 */
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "astronomy/AstroDate.h"
#include "sky/Objects/Info/InfoSatellite.h"
#include "sky/Objects/Info/InfoSatelliteGroup.h"
#include "sky/Objects/Satellites/SatelliteGroup.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"

namespace {

using namespace SatelliteTestSupport;
using Morvane::Astronomy::AstroDate;
using Morvane::Sky::InfoSatellite;
using Morvane::Sky::InfoSatelliteGroup;
namespace Data = Morvane::Sky::Data;

using SatelliteInfoValues = SatelliteSky;

// Degrees from a "12° 34' 56"N" text, negative for the second label.
double Angle(const std::string& text, const std::string& negative) {
    int d = 0, m = 0, s = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d\xC2\xB0 %d' %d\"", &d, &m, &s), 3) << text;
    const double value = d + m / 60.0 + s / 3600.0;
    // With S as the negative label, 12° 34' 56"S gives -(12 + 34/60 + 56/3600) = -12.5822.
    return text.substr(text.size() - negative.size()) == negative ? -value : value;
}

double Leading(const std::string& text) { return std::stod(text); }

TEST_F(SatelliteInfoValues, GroundPointAndPeriodFollowTheElementSet) {
    auto iss = Iss();
    auto record = Record(25544, "ISS (ZARYA)", kIss1, kIss2);
    InfoSatellite info(*record);
    auto navigator = At(kTokyo);
    for (double offset : {0.0, 0.137, 0.5, 0.91}) {
        SCOPED_TRACE(offset);
        const double jd = kNowJd + offset;
        const auto ref = Ephem("sub", kTokyo, {Num(jd)}, 3);
        ASSERT_EQ(ref.size(), 3u);
        AstroDate date(jd, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
        auto value = [&](const char* key) {
            auto text = info.GetValueForKey(key, date, iss.get(), EarthPtr().get(), navigator.get());
            EXPECT_TRUE(text) << key;
            // A missing text becomes "0", which Angle and Leading can take without throwing, so
            // the failure is reported with its key and the loop goes on.
            return text.value_or("0");
        };
        EXPECT_NEAR(Angle(value("LAT"), "S"), ref[0], 0.02);
        double lon = Angle(value("LON"), "W") - ref[1];
        // Brings the difference into -180 to 180: 179.99 against -179.99 is 359.98, which becomes
        // -0.02 instead of failing at the date line.
        lon -= 360 * std::round(lon / 360);
        EXPECT_NEAR(lon, 0, 0.05);
        EXPECT_NEAR(Leading(value("ELEV")), ref[2], 1.0);
        // The reference height is in kilometres and this text in miles; 0.7 miles is about 1.1 km,
        // close to the tolerance above.
        EXPECT_NEAR(Leading(value("ELEV_IMP")), ref[2] / 1.609344, 0.7);
        // 15.5419 revolutions a day: 92.65 minutes.
        EXPECT_NEAR(Leading(value("PERIOD")), 1440 / 15.54190080 / 60, 0.006);
    }
}

TEST_F(SatelliteInfoValues, GroupCountsMembersAndFollowsItsLeader) {
    auto iss = Iss();
    auto record = std::make_shared<Data::SatelliteGroup>();
    record->Id = 3, record->Name = "ISS and visitors",
    record->SatelliteIds = std::vector<std::int32_t>{25544, 43205, 7};
    auto group = Morvane::Sky::SatelliteGroup::Create(record, iss);
    ASSERT_TRUE(group);
    InfoSatelliteGroup info(*record);
    InfoSatellite single(*Record(25544, "ISS (ZARYA)", kIss1, kIss2));
    auto navigator = At(kBerlin);
    AstroDate date(kNowJd + 0.25, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
    auto* earth = EarthPtr().get();
    // The count is of the numbers in the record, though only 25544 has a live satellite here.
    EXPECT_EQ(info.GetValueForKey("SATELLITEGROUP_OBJECT_COUNT", date, group.get(), earth, navigator.get()), "3");
    for (const char* key : {"LAT", "LON", "ELEV", "PERIOD"})
        EXPECT_EQ(info.GetValueForKey(key, date, group.get(), earth, navigator.get()),
                  single.GetValueForKey(key, date, iss.get(), earth, navigator.get()))
            << key;
    // Not a group: no count, and no ground point for a body without a satellite model.
    EXPECT_FALSE(info.GetValueForKey("SATELLITEGROUP_OBJECT_COUNT", date, iss.get(), earth, navigator.get()));
    EXPECT_FALSE(single.GetValueForKey("LAT", date, earth, earth, navigator.get()));
}

} // namespace

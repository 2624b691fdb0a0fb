/*
 * Checks the text that each kind of info object returns for a value key such as "RADIUS" or
 * "RISE". The answer may come from the record, from a live body placed around a fixed Sun and
 * Earth, or from a localization entry that overrides it. Expected strings are mostly built with
 * the same FormatUtils calls, so the tests pin down which value is chosen and not how it is
 * written. Two empty answers are kept apart throughout: "-" for a value that is not known, and
 * nullopt for a row that does not apply.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/AstroConstants.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/bodies/StationaryBodyMath.h"
#include "common/Formatters/FormatUtils.h"
#include "sky/Objects/Info/InfoConstellation.h"
#include "sky/Objects/Info/InfoDeepSpaceObject.h"
#include "sky/Objects/Info/InfoMeteor.h"
#include "sky/Objects/Info/InfoMission.h"
#include "sky/Objects/Info/InfoPlanet.h"
#include "sky/Objects/Info/InfoSatellite.h"
#include "sky/Objects/Info/InfoSmallSolarObject.h"
#include "sky/Objects/Info/InfoStar.h"
#include "tests/sky/Objects/Info/InfoTestSupport.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

namespace {

using namespace Morvane::Sky;
using Morvane::Astronomy::AstroConstants;
using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Sky::Formatters::FormatUtils;
using SolarTestSupport::At;
using SolarTestSupport::Body;
using Vector3D = Morvane::MathLib::Vector3D;

// Positions in these tests are written as multiples of this, so the scene reads in astronomical
// units.
constexpr double kAu = AstroConstants::AU;

// Entries have the form KEY_TAG_VALUE_ followed by the object's tag or, for the satellite, its
// number. Some must win and some must lose against the computed value, so a tag that appears here
// changes the result of any test that uses it.
const char* kOverrides = R"(
"RADIUS_TAG_VALUE_Testplanet" = "12 345 km";
"ILLUMINATION_TAG_VALUE_Testplanet" = "3%";
"ILLUMINATION_TAG_VALUE_Ninth" = "3%";
"APPARENT_DIAMETER_WITH_RINGS_TAG_VALUE_Testplanet" = "1 deg";
"NO_SUCH_KEY_TAG_VALUE_Testplanet" = "overridden";
"NORAD_ID_TAG_VALUE_25544" = "overridden";
)";

class ValuesByKeyTest : public ::testing::Test {
protected:
    ValuesByKeyTest() : tables_("", "", kOverrides) {
        // Puts the Earth's centre one AU from the Sun on the x axis at every moment, so distances
        // and phase angles can be worked out by hand.
        navigator_.center = [](double) { return Vector3D(kAu, 0, 0); };
        sun_ = Body(0, SkyObjectType::Planet, At(Vector3D::zero()), 695700);
    }
    AstroDate Date() const { return AstroDate(kJd, AstronomyTimeZoneInfo::Utc()); }
    static InfoPlanet Planet(std::int32_t id, const std::string& tag, const std::string& name = "Testbody") {
        Data::Planet r;
        r.Id = id;
        r.Name = name;
        r.L10nTag = tag;
        return InfoPlanet(r);
    }
    // Sun, navigator and date are the same for each call. live stays null for values that come
    // from the record alone.
    InfoText Value(IInfoObject& info, const std::string& key, SkyObject* live = nullptr) {
        return info.GetValueForKey(key, Date(), live, sun_.get(), &navigator_);
    }

    static constexpr double kJd = 2461056.0;
    InfoTestSupport::Tables tables_;
    SolarTestSupport::ScriptedNavigator navigator_;
    std::shared_ptr<SolarObject> sun_;
};

TEST_F(ValuesByKeyTest, StarAbsoluteMagnitudeAndDistance) {
    // Absolute magnitude is m - 5 * log10(d / 10) with d in parsecs: at 10 it equals the apparent
    // 1, at 100 it is 1 - 5 = -4. Distance 0 means unknown and gives a dash for both values. One
    // parsec is 3.26163344 light years, hence 32.6163344 for 10.
    struct Case {
        float distance, magnitude;
        std::string absolute, fromSun;
    } cases[] = {
        {10, 1.0f, "1", FormatUtils::FormatDistancePC(10) + " / " + FormatUtils::FormatDistanceLY(32.6163344)},
        {100, 1.0f, "-4", FormatUtils::FormatDistancePC(100) + " / " + FormatUtils::FormatDistanceLY(326.163344)},
        {0, 1.0f, "-", "-"},
    };
    for (const auto& c : cases) {
        Data::Star r;
        r.Magnitude = c.magnitude;
        r.Distance = c.distance;
        InfoStar star(r, nullptr);
        EXPECT_EQ(Value(star, "ABSOLUTE_MAGNITUDE"), c.absolute) << c.distance;
        EXPECT_EQ(Value(star, "DISTANCE_FROM_SUN"), c.fromSun) << c.distance;
    }
    Data::Star r;
    // The run of dots inside the class is dropped from the text.
    r.SpectralType = "K0...III";
    EXPECT_EQ(Value(*std::make_unique<InfoStar>(r, nullptr), "SPECTRAL_CLASS"), "K0III");
}

TEST_F(ValuesByKeyTest, DeepSkyWithoutDistanceOrMagnitude) {
    Data::DeepSpace r;
    // A magnitude of 99 is treated as unknown and shown as a dash, whereas the distance, left at
    // its default, removes the row altogether.
    r.Magnitude = 99;
    // Sizes are in arcminutes: 30 / 60 = 0.5 degrees. Equal axes are shown once; with a minor size
    // of 15 the text becomes 0.5 x 0.25 degrees.
    r.MajorSize = 30;
    r.MinorSize = 30;
    InfoDeepSpaceObject dso(r, nullptr);
    EXPECT_EQ(Value(dso, "DISTANCE_FROM_SUN"), std::nullopt);
    EXPECT_EQ(Value(dso, "VISUAL_MAGNITUDE"), "-");
    EXPECT_EQ(Value(dso, "DIMENSION"), FormatUtils::DegreeToStringShort(0.5, false, false));
    r.MinorSize = 15;
    EXPECT_EQ(Value(*std::make_unique<InfoDeepSpaceObject>(r, nullptr), "DIMENSION"),
              FormatUtils::DegreeToStringShort(0.5, false, false) + " x " +
                  FormatUtils::DegreeToStringShort(0.25, false, false));
}

TEST_F(ValuesByKeyTest, DistancesInKilometresBelowAHundredthOfAnAu) {
    auto info = Planet(31, "Testmoon");
    auto moon = Body(31, SkyObjectType::Planet, At(Vector3D(kAu, 0, 0.0026 * kAu)));
    // The observer stands one unit from the Earth's centre along y, hence the -1. The result is
    // about 0.0026 AU, under the limit of 0.01, so it is shown in kilometres or miles; FormatMI
    // also takes kilometres. Mars below, at 0.5 AU, stays in AU for both keys.
    const double km = Vector3D(0, -1, 0.0026 * kAu).magnitude() / kAu * AstroConstants::KmPerAu;
    EXPECT_EQ(Value(info, "DISTANCE_FROM_EARTH", moon.get()), FormatUtils::FormatKM(km));
    EXPECT_EQ(Value(info, "DISTANCE_FROM_EARTH_IMP", moon.get()), FormatUtils::FormatMI(km));
    auto marsInfo = Planet(4, "Testmars");
    auto mars = Body(4, SkyObjectType::Planet, At(Vector3D(kAu, 0, 0.5 * kAu)));
    const double au = Vector3D(0, -1, 0.5 * kAu).magnitude() / kAu;
    EXPECT_EQ(Value(marsInfo, "DISTANCE_FROM_EARTH", mars.get()), FormatUtils::FormatDistanceAU(au));
    EXPECT_EQ(Value(marsInfo, "DISTANCE_FROM_EARTH_IMP", mars.get()), FormatUtils::FormatDistanceAU(au));
    auto sunInfo = Planet(0, "Sun", "Sun");
    // The Sun's distance from itself is a dash, not zero.
    EXPECT_EQ(Value(sunInfo, "DISTANCE_FROM_SUN", sun_.get()), "-");
}

TEST_F(ValuesByKeyTest, RiseOfABodyThatStaysDownIsADash) {
    auto info = Planet(4, "Testmars");
    // The observer is on the +y side of the Earth and this body lies far out on the -y side, so it
    // is below the horizon and has neither a rise nor a set to report.
    auto below = Body(4, SkyObjectType::Planet, At(Vector3D(kAu, -0.5 * kAu, 0)));
    EXPECT_EQ(Value(info, "RISE", below.get()), "-");
    EXPECT_EQ(Value(info, "SET", below.get()), "-");
}

TEST_F(ValuesByKeyTest, OverridesRankBelowComputedIlluminationExceptForTheNinth) {
    // Phase angle with cosine 0.146: 57.3% lit.
    const double side = std::tan(std::acos(0.146));
    auto body = Body(5, SkyObjectType::Planet, At(Vector3D(kAu, 0, kAu / side)), 1000);
    auto planet = Planet(5, "Testplanet");
    // The table says 3% for this tag, but the computed value wins. RADIUS on the next line goes
    // the other way: the entry beats the body's radius of 1000.
    EXPECT_EQ(Value(planet, "ILLUMINATION", body.get()), "57%");
    EXPECT_EQ(Value(planet, "RADIUS", body.get()), "12 345 km");
    EXPECT_EQ(Value(planet, "SATELLITES", body.get()), "-");
    EXPECT_EQ(Value(planet, "APPARENT_DIAMETER_WITH_RINGS", body.get()), "1 deg");
    EXPECT_EQ(Value(planet, "NO_SUCH_KEY", body.get()), "overridden");
    // Same live body, but a planet with id 91: here the entry wins over the computed illumination.
    auto ninth = Planet(91, "Ninth");
    EXPECT_EQ(Value(ninth, "ILLUMINATION", body.get()), "3%");
    // A tag without entries shows what the overrides replaced: the radius comes from the live
    // body, and the ring diameter has no value at all.
    auto plain = Planet(6, "Other");
    EXPECT_EQ(Value(plain, "RADIUS", body.get()), FormatUtils::FormatKM(1000));
    EXPECT_EQ(Value(plain, "APPARENT_DIAMETER_WITH_RINGS", body.get()), std::nullopt);
}

// A model with a fixed orbit period, in days.
class PeriodicMath : public SolarTestSupport::ScriptedBodyMath {
public:
    PeriodicMath() : ScriptedBodyMath([](double) { return Vector3D(kAu, 0, 1.1); }) {}
    // 0.0625 days is 90 minutes.
    double OrbitPeriod(double) override { return 0.0625; }
};

TEST_F(ValuesByKeyTest, MissionsOnLandingAndOrbitSegments) {
    InfoMission info(MissionRecord(700, "Probe"));
    auto parent = Body(3, SkyObjectType::Planet, At(Vector3D(kAu, 0, 0)), AstroConstants::EarthRadiusKM);
    auto landing = std::make_shared<SolarOrbit>(
        "landing", parent, SolarOrbit::OrbitType::Stationary,
        std::make_shared<Morvane::Astronomy::StationaryBodyMath>(At(Vector3D::zero()), 12.5, -45.25, 1.0), false, 1.0);
    SolarObject lander(700, SkyObjectType::Mission, "Probe", landing, 1, false);
    // On a stationary segment both coordinates come from the landing site given to the body math.
    // The sign picks the letter: 12.5 is N, -45.25 is W.
    EXPECT_EQ(Value(info, "LAT", &lander), FormatUtils::FormatLonLat(12.5, "N", "S", 3));
    EXPECT_EQ(Value(info, "LON", &lander), FormatUtils::FormatLonLat(-45.25, "E", "W", 3));

    auto orbit = std::make_shared<SolarOrbit>("orbit", parent, std::make_shared<PeriodicMath>(), false, 1.0);
    SolarObject orbiter(700, SkyObjectType::Mission, "Probe", orbit, 1, false);
    // An orbiting segment has no fixed site, so the same info object now gives no coordinates but
    // does give a period. The answer follows the segment of the live object, not the mission
    // record.
    EXPECT_EQ(Value(info, "LAT", &orbiter), std::nullopt);
    EXPECT_EQ(Value(info, "LON", &orbiter), std::nullopt);
    EXPECT_EQ(Value(info, "PERIOD", &orbiter), FormatUtils::FormatPeriod(0.0625));
}

TEST_F(ValuesByKeyTest, SatelliteIdentifiersAreNeverOverridden) {
    Data::Satellite r;
    r.Id = 25544;
    r.Name = "ISS";
    r.NoradId = "25544";
    InfoSatellite sat(r);
    // The table has an entry for exactly this number, and the record's value must still win.
    EXPECT_EQ(Value(sat, "NORAD_ID"), "25544");
    EXPECT_EQ(Value(sat, "COSPAR_ID"), "-");
    r.CosparId = "1998-067A";
    EXPECT_EQ(Value(*std::make_unique<InfoSatellite>(r), "COSPAR_ID"), "1998-067A");
}

TEST_F(ValuesByKeyTest, SmallBodiesWithoutAlbedoOrRadius) {
    Data::Asteroid a;
    InfoAsteroid asteroid(a);
    EXPECT_EQ(Value(asteroid, "ALBEDO"), "-");
    a.Albedo = 0.15;
    EXPECT_EQ(Value(*std::make_unique<InfoAsteroid>(a), "ALBEDO"), FormatUtils::FormatValue(0.15));
    Data::Comet c;
    InfoComet comet(c);
    // The live body passed here does have a radius, yet the answer is a dash: unlike a planet's, a
    // comet's radius is not taken from it.
    EXPECT_EQ(Value(comet, "RADIUS", sun_.get()), "-");
    EXPECT_EQ(Value(comet, "ALBEDO"), "-");
}

TEST_F(ValuesByKeyTest, UnknownKeysGiveNoneForEveryKind) {
    Data::Star star;
    Data::DeepSpace dso;
    Data::Constellation constellation;
    Data::MeteorShower meteor;
    Data::Satellite satellite;
    Data::Comet comet;
    InfoStar a(star, nullptr);
    InfoDeepSpaceObject b(dso, nullptr);
    InfoConstellation c(constellation);
    InfoMeteor d(meteor, nullptr);
    InfoSatellite e(satellite);
    InfoComet f(comet);
    // The tag must not be "Testplanet", since the table has an entry for NO_SUCH_KEY under that
    // tag and the planet would then answer.
    auto g = Planet(4, "Other");
    InfoMission h(MissionRecord(1, "M"));
    for (IInfoObject* info : std::initializer_list<IInfoObject*>{&a, &b, &c, &d, &e, &f, &g, &h})
        EXPECT_EQ(Value(*info, "NO_SUCH_KEY", sun_.get()), std::nullopt) << ToString(info->type());
    EXPECT_EQ(Value(d, "VISUAL_MAGNITUDE"), std::nullopt); // meteor showers have none
}

} // namespace

/*
 * Checks a satellite object from its two-line element set up to what an observer sees of it. The
 * first tests call static functions for kind, launch year, magnitude and shadow with hand-picked
 * numbers. The later ones build satellites through the shared fixture and follow them through
 * creation, the window of valid dates, position, visibility and update. Sky positions, pass times
 * and the shadow entry are compared with values from outside the class, fetched by Ephem. Failure
 * tests read the captured log and the fixture's crash recorder, where both the text and the number
 * of reports count.
 */
#include "sky/Objects/Satellites/Satellite.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "astronomy/bodies/SatelliteBodyMath.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Satellites/SatelliteInterval.h"
#include "sky/Scene/IViewer.h"
#include "tests/platform/EngineTestUtil.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"

namespace {

using namespace SatelliteTestSupport;
using Morvane::MathLib::Vector3D;
using Morvane::Sky::Satellite;
using Morvane::Sky::SatelliteInterval;
using Type = Satellite::BodyType;
using Vis = Satellite::VisibilityType;

// A clock whose three readings are set apart from each other, so a test can hold now still while
// it moves the shown date or the step per frame. Dates are Julian days and the step is a fraction
// of a day.
class FixedTime : public Morvane::Sky::ITimeData {
public:
    FixedTime(double now, double jd, double step) : now_(now), jd_(jd), step_(step) {}
    double NowJd() const override { return now_; }
    double Jd() const override { return jd_; }
    double JdStep() const override { return step_; }
    bool NowMode() const override { return false; }

private:
    double now_, jd_, step_;
};

class TrackingViewer : public Morvane::Sky::IViewer {
public:
    std::shared_ptr<Morvane::Sky::SkyObject> tracked;
    Vector3D Position() const override { return {}; }
    Morvane::MathLib::QuaternionD Rotation() const override { return Morvane::MathLib::QuaternionD::identity(); }
    double Tan() const override { return 1; }
    double Near() const override { return 0.1; }
    double FarMNear() const override { return 100; }
    std::shared_ptr<Morvane::Sky::SkyObject> TrackedObject() const override { return tracked; }
};

using SatelliteObject = SatelliteSky;

// The order matters where a name fits two kinds: "STARLINK-1007 DEB" must come out as debris, so
// debris is tested before Starlink. Matching is case-sensitive, which is why "starlink deb" fits
// nothing and falls through to PAYLOAD.
TEST(SatelliteKinds, NamesGiveKindsInTheirOrderOfTests) {
    const struct {
        const char* name;
        Type type;
    } cases[] = {
        {"ISS (ZARYA)", Type::PAYLOAD},     {"STARLINK-1007", Type::STARLINK},   {"STARLINK-1007 DEB", Type::DEBRIS},
        {"SL-14 R/B", Type::ROCKET_BODY},   {"NAVSTAR 43 (USA 132)", Type::GPS}, {"FENGYUN 1C COOLANT", Type::DEBRIS},
        {"DELTA 1 PKM", Type::ROCKET_BODY}, {"WESTFORD NEEDLES", Type::DEBRIS},  {"starlink deb", Type::PAYLOAD},
    };
    for (const auto& c : cases) EXPECT_EQ(Satellite::SatelliteType(c.name), c.type) << c.name;
    EXPECT_STREQ(Satellite::BodyTypeName(Type::DEBRIS), "DEBRIS");
}

// Two digits must be widened to four, and the century turns between 39 and 40: "39" gives 2039
// while "40" gives 1940.
TEST(SatelliteKinds, LaunchYearFromTheDesignatorDigits) {
    const struct {
        const char* digits;
        const char* year;
    } cases[] = {{"98", "1998"}, {"05", "2005"}, {"39", "2039"}, {"40", "1940"}, {"00", "2000"}};
    for (const auto& c : cases) {
        std::string line = kIss1;
        line.replace(9, 2, c.digits);
        EXPECT_EQ(Satellite::ParseLaunchDate(line), c.year) << c.digits;
    }
    EXPECT_EQ(Satellite::GetNoradID(kIss1), 25544);
    // Letters where the catalogue number belongs give 0 and no exception.
    EXPECT_EQ(Satellite::GetNoradID("1 ABCDEU"), 0);
}

TEST(SatelliteKinds, MagnitudeOfALitSatellite) {
    // Starlink: 5 log10(0.55) + 5.93; others from the standard magnitude at 1000 km and half phase.
    EXPECT_NEAR(Satellite::Magnitude(Type::STARLINK, 7, 550, 1.0), 5 * std::log10(0.55) + 5.93, 1e-5);
    // The same call against a plain number: 5 * log10(0.55) is -1.298, and adding 5.93 gives
    // 4.632. The standard magnitude of 7 plays no part for this kind.
    EXPECT_NEAR(Satellite::Magnitude(Type::STARLINK, 7, 550, 1.0), 4.632, 5e-4);
    // Worked through: 4 - 15.75 + 2.5 * log10(1000 * 1000) is 3.25, and a half-lit disc adds 2.5 *
    // log10(2) = 0.7526, which makes 4.0026. The angle is in radians.
    EXPECT_NEAR(Satellite::Magnitude(Type::PAYLOAD, 4, 1000, M_PI / 2), 4.0026, 1e-4);
    // Full phase halves nothing; a satellite seen against the Sun is held at the 1e-6 floor.
    EXPECT_NEAR(Satellite::Magnitude(Type::PAYLOAD, 4, 1000, 0), 4 - 15.75 + 15, 1e-4);
    // The floor keeps the logarithm finite when the lit share drops to zero: 1000 squared over
    // 1e-6 is 1e12, so the term is 2.5 * 12 = 30 and the result 18.25.
    EXPECT_NEAR(Satellite::Magnitude(Type::PAYLOAD, 4, 1000, M_PI), 4 - 15.75 + 2.5 * 12, 1e-3);
}

TEST(SatelliteShadow, HandBuiltGeometries) {
    const Vector3D sun(1.496e8, 0, 0);
    // Puts a satellite at a distance in km from the Earth's centre, turned away from the point
    // opposite the Sun by an angle. That angle is also, very nearly, the one between the Earth and
    // the Sun as the satellite sees them. The second argument must run from the satellite to the
    // Sun, hence sun - s.
    auto at = [&](double km, double degFromAntiSun) {
        const double a = degFromAntiSun * M_PI / 180;
        const Vector3D s(-km * std::cos(a), km * std::sin(a), 0);
        return Satellite::ShadowType(s, sun - s);
    };
    // At 6771 km the Earth spans asin(6371 / 6771) = 70.2 degrees, the Sun 0.27.
    const double rhoE = std::asin(6371.0 / 6771.0) * 180 / M_PI;
    EXPECT_EQ(at(6771, 0), Vis::Night);
    // At 69.7 degrees the far edge of the Sun reaches 69.7 + 0.27, still inside the Earth's 70.2.
    // With the centre right on the edge the disc is cut in half, and at 70.7 its near edge, 70.43,
    // is clear of the Earth.
    EXPECT_EQ(at(6771, rhoE - 0.5), Vis::Night);
    EXPECT_EQ(at(6771, rhoE), Vis::Penumbral);
    EXPECT_EQ(at(6771, rhoE + 0.5), Vis::Visible);
    EXPECT_EQ(at(6771, 90), Vis::Visible); // the terminator plane
    // Far enough out the Earth covers less than the Sun: a ring of sunlight.
    EXPECT_EQ(at(3.0e6, 0), Vis::Annular);
}

// Four calls fail but two reports are expected: a record without lines and a record with
// unreadable lines are reported, while a null Earth or a null record returns nothing in silence.
TEST_F(SatelliteObject, CreationFailuresGiveNoSatelliteAndOneReport) {
    ::LogCapture log;
    auto noTle = Record(5, "NO SET", kIss1, kIss2);
    noTle->Tle.reset();
    EXPECT_FALSE(Satellite::Create(noTle, EarthPtr()));
    EXPECT_FALSE(Satellite::Create(Record(6, "BROKEN", "1 NEW A", "2 NEW A"), EarthPtr()));
    EXPECT_FALSE(Satellite::Create(Record(7, "ISS", kIss1, kIss2), nullptr));
    EXPECT_FALSE(Satellite::Create(nullptr, EarthPtr()));
    ASSERT_EQ(log.errors.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The id 25544 is
    // still known after the lines were dropped from the record.
    EXPECT_EQ(log.errors[0].rfind("Satellite.Create: ID=5 noradId=25544 exception on Satellite creation: ", 0), 0u);
    EXPECT_NE(log.errors[0].find(" | "), std::string::npos);
    EXPECT_EQ(log.errors[1].rfind("Satellite.Create: ID=6 noradId=x exception on Satellite creation: ", 0), 0u);
    ASSERT_EQ(crash_->logs.size(), 2u);
    // The crash recorder gets its text without the " | " part that the error log carries.
    EXPECT_EQ(crash_->logs[0].find(" | "), std::string::npos);
    EXPECT_EQ(crash_->nonFatals.size(), 2u);
}

TEST_F(SatelliteObject, CreationReadsTheRecord) {
    auto record = Record(100, "ISS (ZARYA)", kIss1, kIss2);
    record->IntrinsicMagnitude = -1.3, record->Model = "iss", record->SatelliteGroupIds = std::vector<int>{4, 9};
    auto iss = Satellite::Create(record, EarthPtr());
    ASSERT_TRUE(iss);
    EXPECT_EQ(iss->type(), Morvane::Sky::SkyObjectType::Satellite);
    EXPECT_EQ(iss->id(), 100);
    EXPECT_EQ(iss->NoradId, 25544);
    EXPECT_FLOAT_EQ(iss->StdMagnitude, -1.3f);
    EXPECT_EQ(iss->ModelId, "iss");
    EXPECT_EQ(iss->SatelliteGroupIds, (std::vector<int>{4, 9}));
    EXPECT_EQ(iss->LaunchDate, "1998");
    EXPECT_EQ(iss->Type, Type::PAYLOAD);
    EXPECT_EQ(iss->Earth(), EarthPtr());
    EXPECT_TRUE(iss->IsValid);
    // Radius is held in units of the Earth's radius, so 6371 turns it back into km.
    EXPECT_NEAR(iss->Radius * 6371, 10, 1e-9);
    // A record without a magnitude falls back to 7.
    record->IntrinsicMagnitude.reset();
    EXPECT_FLOAT_EQ(Satellite::Create(record, EarthPtr())->StdMagnitude, 7.0f);
}

// The window is the overlap of ten days either side of now with the record's own dates, rounded
// inwards to whole Julian days. With a maximum of now + 3.2 = 2458146.7 the end is 2458146; with a
// minimum of now - 3.2 = 2458140.3 the start is 2458141. Dates thirty days off change nothing.
TEST_F(SatelliteObject, WindowOfWholeDaysAroundNow) {
    // now is 2458143.5 (midnight): ceil(now - 10) = 2458134, floor(now + 10) = 2458153.
    const struct {
        std::optional<double> min, max;
        double start, end;
    } cases[] = {
        {std::nullopt, std::nullopt, 2458134, 2458153},
        {std::nullopt, kNowJd + 3.2, 2458134, 2458146},
        {kNowJd - 3.2, std::nullopt, 2458141, 2458153},
        {kNowJd - 30, kNowJd + 30, 2458134, 2458153},
    };
    for (const auto& c : cases) {
        auto iss = Iss(c.min, c.max);
        ASSERT_TRUE(iss);
        EXPECT_EQ(iss->MinInterval(kNowJd), c.start);
        EXPECT_EQ(iss->MaxInterval(kNowJd), c.end);
        EXPECT_TRUE(iss->IsValidTimeInterval(kNowJd, c.start));
        EXPECT_TRUE(iss->IsValidTimeInterval(kNowJd, c.end));
        // Both ends belong to the window, and one second beyond either is already outside.
        EXPECT_FALSE(iss->IsValidTimeInterval(kNowJd, c.start - kSecond));
        EXPECT_FALSE(iss->IsValidTimeInterval(kNowJd, c.end + kSecond));
        // The body model takes the window of its creation.
        EXPECT_EQ(iss->BodyMath()->MinValidDate(), c.start);
        EXPECT_EQ(iss->BodyMath()->MaxValidDate(), c.end);
    }
}

TEST_F(SatelliteObject, AnElementSetThatExpiredLongAgoHasAnEmptyWindowAndStaysHidden) {
    ::LogCapture log;
    auto old = Iss(std::nullopt, kNowJd - 12);
    ASSERT_TRUE(old);
    // The end is floor(2458131.5) = 2458131 and the start stays at 2458134, so no date can satisfy
    // both. Creation still succeeds; what is absent is the body model and its orbit.
    EXPECT_GT(old->MinInterval(kNowJd), old->MaxInterval(kNowJd));
    EXPECT_FALSE(old->BodyMath());
    EXPECT_TRUE(old->Orbits().empty());
    for (double jd : {kNowJd - 12, kNowJd - 11, kNowJd, kNowJd + 9}) EXPECT_FALSE(old->IsValidTimeInterval(kNowJd, jd));
    auto navigator = At(kTokyo);
    // A Sun well below the horizon keeps the daylight test from answering first, so BelowHorizon
    // has to come from the satellite without a model.
    old->SunAltitude = [](double) { return -20.0; };
    EXPECT_EQ(old->Visibility(kNowJd + 0.39, *navigator, &Sun()), Vis::BelowHorizon);
    EXPECT_EQ(old->GetMagnitude(&Sun(), kNowJd + 0.39, *navigator), 99);
    // One warning in total, though visibility and magnitude were asked for after creation.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0].rfind("Satellite.CreateBodyMath: ID=25544 noradId=25544 ", 0), 0u) << log.warnings[0];
    EXPECT_TRUE(log.errors.empty());
}

// The step limit is a share of the orbital period: 0.019 of it passes and 0.03 does not, unless
// the viewer tracks this satellite, when up to half a period is accepted. For the ISS, 0.03 of
// 92.65 minutes is about 2.8 minutes per step.
TEST_F(SatelliteObject, ClockStepsBeyondAShareOfThePeriodHideTheSatelliteUnlessTracked) {
    auto iss = Iss();
    const double period = iss->Period(kNowJd);
    EXPECT_NEAR(period * 1440, 92.65, 0.05);
    TrackingViewer viewer;
    const double shown = kNowJd + 0.4;
    EXPECT_TRUE(iss->IsValidTime(FixedTime(kNowJd, shown, 0.019 * period), viewer));
    EXPECT_FALSE(iss->IsValidTime(FixedTime(kNowJd, shown, 0.03 * period), viewer));
    // Running backwards counts the same as forwards: the size of the step decides, not its sign.
    EXPECT_FALSE(iss->IsValidTime(FixedTime(kNowJd, shown, -0.03 * period), viewer));
    viewer.tracked = iss;
    EXPECT_TRUE(iss->IsValidTime(FixedTime(kNowJd, shown, 0.03 * period), viewer));
    EXPECT_TRUE(iss->IsValidTime(FixedTime(kNowJd, shown, 0.5 * period), viewer));
    EXPECT_FALSE(iss->IsValidTime(FixedTime(kNowJd, shown, 0.51 * period), viewer));
    // Outside the window no speed helps.
    EXPECT_FALSE(iss->IsValidTime(FixedTime(kNowJd, kNowJd + 11, 0), viewer));
}

TEST_F(SatelliteObject, AltitudeAndAzimuthAreEphemsAndSkyfieldsFromTheEllipsoid) {
    // The sky's own observer stands on a sphere some 20 km from the one on the
    // ellipsoid, which would move the ISS by degrees; its positions take the
    // ellipsoid's observer. Tokyo's evening pass, and Berlin's next one.
    auto iss = Iss();
    // Three dates of one Berlin pass, in order. The cases below take the middle one and the
    // midpoints to its two neighbours.
    const auto berlin = Ephem("pass", kBerlin, {Num(kNowJd)}, 3);
    ASSERT_EQ(berlin.size(), 3u);
    struct Case {
        Place place;
        double jd;
    };
    const Case cases[] = {
        {kTokyo, Jd(2018, 1, 25, 9, 28, 30)},
        {kTokyo, Jd(2018, 1, 25, 9, 29, 38)},
        {kTokyo, Jd(2018, 1, 25, 9, 31, 0)},
        {kBerlin, (berlin[0] + berlin[1]) / 2},
        {kBerlin, berlin[1]},
        {kBerlin, (berlin[1] + berlin[2]) / 2},
    };
    for (const Case& c : cases) {
        auto navigator = At(c.place);
        const double alt = iss->GetAltitude(c.jd, *navigator), az = iss->GetAzimuth(c.jd, *navigator);
        for (const char* mode : {"state", "topo"}) {
            const auto ref = Ephem(mode, c.place, {Num(c.jd)}, std::string(mode) == "state" ? 3 : 2);
            ASSERT_GE(ref.size(), 2u);
            EXPECT_NEAR(alt, ref[0], 0.2) << mode << " " << c.place.latitude << " " << Num(c.jd);
            // Wraps the difference into -180 to 180, so 359.9 against 0.1 counts as -0.2 and not
            // as 359.8.
            const double daz = std::remainder(az - ref[1], 360.0);
            // Circles of equal altitude shrink towards the zenith, so the azimuth error is scaled
            // by the cosine of the altitude: at 60 degrees up, 0.4 degrees of azimuth is 0.2 on
            // the sky.
            EXPECT_NEAR(daz * std::cos(ref[0] * M_PI / 180), 0, 0.2)
                << mode << " " << c.place.latitude << " " << Num(c.jd) << " az " << az << " vs " << ref[1];
        }
    }
}

TEST_F(SatelliteObject, VisibilityTestsTheSunFirstThenTheHorizonThenTheShadow) {
    auto iss = Iss();
    auto navigator = At(kTokyo);
    const double up = Jd(2018, 1, 25, 9, 29, 38), down = Jd(2018, 1, 25, 9, 0, 0);
    EXPECT_EQ(iss->Visibility(up, *navigator, &Sun()), Vis::Visible);
    const double lit = iss->GetMagnitude(&Sun(), up, *navigator);
    EXPECT_GT(lit, -4);
    EXPECT_LT(lit, 7);
    EXPECT_EQ(iss->Visibility(down, *navigator, &Sun()), Vis::BelowHorizon);
    // 99 is the magnitude given whenever the satellite can't be seen, whether it is below the
    // horizon or in shadow.
    EXPECT_EQ(iss->GetMagnitude(&Sun(), down, *navigator), 99);
    const double shadow = Jd(2018, 1, 25, 9, 31, 0);
    EXPECT_EQ(iss->Visibility(shadow, *navigator, &Sun()), Vis::Night);
    EXPECT_TRUE(iss->CheckInEarthShadow(shadow, *navigator, &Sun()));
    EXPECT_EQ(iss->GetMagnitude(&Sun(), shadow, *navigator), 99);
    // The Sun a tenth of a degree up wins over the Earth's shadow.
    iss->SunAltitude = [](double) { return 0.1; };
    EXPECT_EQ(iss->Visibility(shadow, *navigator, &Sun()), Vis::Sun);
    iss->SunAltitude = [](double) { return -0.1; };
    EXPECT_EQ(iss->Visibility(shadow, *navigator, &Sun()), Vis::Night);
}

// Splits 112 seconds of a pass into runs of one visibility type and compares the start of the
// penumbra with the reference. The order must be lit, penumbral, then dark.
TEST_F(SatelliteObject, VisibilityPeriodsFindTheShadowEntryOfTheTokyoPass) {
    auto iss = Iss();
    auto navigator = At(kTokyo);
    const double from = Jd(2018, 1, 25, 9, 29, 38), to = Jd(2018, 1, 25, 9, 31, 30);
    const auto entry = Ephem("shadow", kTokyo, {Num(from), Num(to)}, 1);
    ASSERT_EQ(entry.size(), 1u);
    const auto periods = iss->VisibilityPeriods(from, to, *navigator, &Sun());
    ASSERT_GE(periods.size(), 3u);
    EXPECT_EQ(periods[0].type, Vis::Visible);
    EXPECT_EQ(periods[1].type, Vis::Penumbral);
    EXPECT_EQ(periods.back().type, Vis::Night);
    EXPECT_NEAR(periods[1].start, entry[0], 10 * kSecond);
    // Contiguous over the whole range, each change resolved to the second.
    EXPECT_DOUBLE_EQ(periods.front().start, from);
    EXPECT_NEAR(periods.back().End(), to, 1e-9);
    for (std::size_t i = 1; i < periods.size(); ++i) {
        // Doubles near 2458143 lie about 5e-10 days apart, so a tolerance of 1e-12 demands that
        // each start equals the end before it.
        EXPECT_NEAR(periods[i].start, periods[i - 1].End(), 1e-12);
        const double seconds = (periods[i].start - from) * 86400;
        EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
    }
    EXPECT_FALSE(iss->CheckIntervalInEarthShadow(from, to, *navigator, &Sun()));
    EXPECT_TRUE(iss->CheckIntervalInEarthShadow(periods.back().start, to, *navigator, &Sun()));
    // A range of zero length yields no periods, yet the interval check still answers for that
    // single instant and must not take the empty list for sunlight.
    EXPECT_TRUE(iss->CheckIntervalInEarthShadow(to, to, *navigator, &Sun()));
    EXPECT_TRUE(iss->VisibilityPeriods(to, to, *navigator, &Sun()).empty());
}

TEST_F(SatelliteObject, APropagationErrorIsReportedOncePerElementSet) {
    ::LogCapture log;
    // Decays about ten days after its epoch, inside the window of now.
    const char* l1 = "1 41939U 98067KZ  18011.28402027  .11925055  12489-4  54124-3 0  9997";
    const char* l2 = "2 41939 051.6147 038.9582 0001091 231.1728 128.9202 16.43639489055773";
    auto falling = Satellite::Create(Record(41939, "OSNSAT", l1, l2), EarthPtr());
    ASSERT_TRUE(falling);
    // The failure is found during creation already, so the three requests that follow, at three
    // different dates, must not add a second report.
    EXPECT_FALSE(falling->IsValid);
    for (double jd : {kNowJd, kNowJd + 1, kNowJd + 2}) falling->GetPosition(jd, Vector3D::zero());
    ASSERT_EQ(crash_->nonFatals.size(), 1u);
    EXPECT_EQ(crash_->nonFatals[0].rfind("Id: 41939, noradId: 41939, error: ", 0), 0u) << crash_->nonFatals[0];
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0].rfind("Wrong Satellite position: " + crash_->nonFatals[0] + ", date: ", 0), 0u);
    EXPECT_NE(log.errors[0].find(std::string(", tle1: ") + l1 + ", tle2: " + l2), std::string::npos);
    ASSERT_EQ(crash_->logs.size(), 1u);
    EXPECT_EQ(crash_->logs[0], log.errors[0]);
    // A new element set is trusted again.
    falling->UpdateData("OSNSAT", kIss1, kIss2, EarthPtr(), std::nullopt, std::nullopt);
    // The flag that silences repeated reports belongs to the element set, so readable lines clear
    // it.
    EXPECT_TRUE(falling->IsValid);
    EXPECT_EQ(crash_->nonFatals.size(), 1u);
}

TEST_F(SatelliteObject, AFailedUpdateKeepsTheModelAndLinesButStoresTheDates) {
    auto iss = Iss();
    // This copy keeps the first model alive, so the comparison after the second update can't be
    // fooled by a new model at the same address.
    const auto model = iss->BodyMath();
    ::LogCapture log;
    // The dates are stored even though the lines can't be read, while model and lines stay a
    // matching pair from the last good set.
    iss->UpdateData("ISS (ZARYA)", "1 NEW A", "2 NEW A", EarthPtr(), kNowJd - 1, kNowJd + 1);
    EXPECT_EQ(iss->BodyMath(), model);
    EXPECT_EQ(iss->Tle1, kIss1);
    EXPECT_EQ(iss->MinJd, kNowJd - 1);
    EXPECT_EQ(iss->MaxJd, kNowJd + 1);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0].rfind("Satellite.UpdateData: ID=25544 noradId=25544 exception on Satellite update: ", 0),
              0u);
    // A record without an element set is ignored; one with a set replaces the model.
    auto bare = Record(25544, "RENAMED", kNoaa1, kNoaa2);
    bare->Tle.reset();
    iss->UpdateData(bare, EarthPtr());
    EXPECT_EQ(iss->name, "ISS (ZARYA)");
    iss->UpdateData(Record(25544, "NOAA 19", kNoaa1, kNoaa2), EarthPtr());
    EXPECT_EQ(iss->name, "NOAA 19");
    EXPECT_EQ(iss->Tle1, kNoaa1);
    EXPECT_NE(iss->BodyMath(), model);
    ASSERT_EQ(iss->Orbits().size(), 1u);
    // The orbit has to share the new model; one left on the old model would draw a path the
    // satellite no longer follows.
    EXPECT_EQ(iss->Orbits().front()->bodyMath.get(), iss->BodyMath().get());
}

} // namespace

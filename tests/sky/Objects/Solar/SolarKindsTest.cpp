/*
 * Checks the rules by which each kind of solar body reads its record: defaults for missing values,
 * model type, flags, magnitude, mission launch dates, comet tails and ring size. Bodies are built
 * directly from small records and scripted positions, without a catalogue, so each test controls
 * just the fields it is about. Where a position matters, a scripted navigator puts the observer at
 * a known place and the expected value follows from plain geometry.
 */
#include "astronomy/AstroConstants.h"
#include "astronomy/bodies/PrimaryPlanets.h"
#include "common/Utils.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/Objects/AsteroidSolarObject.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Solar/Objects/DwarfSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Solar/Objects/SunSolarObject.h"
#include "sky/Objects/Solar/Objects/UFOSolarObject.h"
#include "sky/Objects/Solar/SolarObjectExtensions.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace Morvane::Sky;
using Morvane::Astronomy::AstroConstants;
using Morvane::Astronomy::PrimaryPlanets;
using SolarTestSupport::At;
using SolarTestSupport::ScriptedNavigator;
using Vector3D = Morvane::MathLib::Vector3D;

// Serves as the epoch of the circular elements and as the date of the observations, so at this
// date a body made from Circle is at its starting point.
constexpr double kJd = 2460676.5;

// Circular elements of radius a AU in the ecliptic, epoch kJd.
Ephemeris Circle(double a) {
    // With zero eccentricity the nearest and farthest distances equal a. The daily motion follows
    // Kepler's third law: for a = 2 it is 0.9856 / 2.828 = 0.3485 degrees a day, which gives a
    // period of 360 / 0.3485, about 1033 days.
    Ephemeris e;
    e.JD = kJd, e.A = a, e.QR = a, e.AD = a, e.EC = 0;
    e.N = 0.9856076686 / std::pow(a, 1.5);
    e.PR = 360 / e.N;
    e.Tp = kJd;
    return e;
}

// Fills in just the id, name and elements. The physical values stay unset on purpose, since the
// tests of defaults depend on their absence.
template <class T>
T SmallRecord(std::int32_t id, double a) {
    T r;
    r.Id = id, r.Name = "body " + std::to_string(id), r.Ephemeris = Circle(a);
    return r;
}

// Wraps a model in an orbit segment, which the constructors of small bodies and missions expect.
// With a scripted model the position is then independent of the elements in the record.
std::shared_ptr<SolarOrbit> Segment(const std::string& name, std::shared_ptr<Morvane::Astronomy::IBodyMath> model) {
    return std::make_shared<SolarOrbit>(name, nullptr, std::move(model), false, 1.0);
}

TEST(SolarKinds, CometDefaults) {
    struct Case {
        std::optional<double> slope, albedo, radius;
        float wantSlope;
        double wantAlbedo, wantRadius;
    };
    // Records give radii in kilometres while bodies keep them in Earth radii, so the expected
    // values are scaled by this factor.
    const double km = AstroConstants::EarthRadiusKMInverse;
    // The rows probe the edges of each rule. A slope of 20 is kept, while 25, -1 and a missing one
    // become 4. Zero counts as missing for albedo and radius, so the third row gets 0.04 and the
    // default radius.
    for (const auto& c : std::initializer_list<Case>{
             {std::nullopt, std::nullopt, std::nullopt, 4, 0.04, CometSolarObject::kDefaultRadius},
             {25.0, 0.1, 5.0, 4, 0.1, 5 * km},
             {20.0, 0.0, 0.0, 20, 0.04, CometSolarObject::kDefaultRadius},
             {-1.0, 0.2, 2.0, 4, 0.2, 2 * km},
         }) {
        auto r = SmallRecord<Data::Comet>(1001, 3);
        r.Slope = c.slope, r.Albedo = c.albedo, r.Radius = c.radius;
        CometSolarObject comet(r, Segment(r.Name, At({1, 0, 0})), nullptr);
        EXPECT_EQ(comet.Slope, c.wantSlope);
        EXPECT_DOUBLE_EQ(comet.Albedo, c.wantAlbedo);
        EXPECT_DOUBLE_EQ(comet.Radius, c.wantRadius);
        EXPECT_EQ(comet.type(), SkyObjectType::Comet);
        EXPECT_STREQ(comet.TypeIdentifier(), "Comets");
    }
    EXPECT_DOUBLE_EQ(CometSolarObject::kDefaultRadius * AstroConstants::EarthRadiusKM, 8);
}

TEST(SolarKinds, SmallBodyDefaultsAndModelTypes) {
    auto asteroid = SmallRecord<Data::Asteroid>(433, 1.46);
    AsteroidSolarObject eros(asteroid, Segment("Eros", At({1, 0, 0})));
    EXPECT_DOUBLE_EQ(eros.Albedo, 0.25);
    EXPECT_EQ(eros.AbsoluteMagnitude, 8.5f);
    // This value stands for a slope that the record did not give. The Lambert test below shows its
    // effect: such a body is as bright as a plain sphere.
    EXPECT_EQ(eros.Slope, -10.0f);
    EXPECT_EQ(eros.ObjectModelType, SolarObject::ModelType::Default);
    EXPECT_TRUE(eros.PericenterTime.has_value());
    EXPECT_STREQ(eros.TypeIdentifier(), "Asteroids");

    auto dwarf = SmallRecord<Data::Dwarf>(1, 2.77);
    dwarf.Albedo = 0, dwarf.Radius = 470, dwarf.AbsoluteMagnitude = 3.34, dwarf.Slope = 0.12;
    dwarf.ModelType = SourceType::Local;
    DwarfSolarObject ceres(dwarf, Segment("Ceres", At({1, 0, 0})));
    // Unlike a comet, where an albedo of zero is replaced, a dwarf keeps the zero from its record.
    EXPECT_EQ(ceres.Albedo, 0); // no default of its own
    EXPECT_FLOAT_EQ(ceres.AbsoluteMagnitude, 3.34f);
    EXPECT_FLOAT_EQ(ceres.Slope, 0.12f);
    EXPECT_EQ(ceres.ObjectModelType, SolarObject::ModelType::Custom);
    EXPECT_STREQ(ceres.TypeIdentifier(), "Dwarfs");

    // A server model counts as Default, the same as no model type at all; the local one above
    // gives Custom.
    asteroid.ModelType = SourceType::Server;
    EXPECT_EQ(AsteroidSolarObject(asteroid, Segment("x", At({1, 0, 0}))).ObjectModelType,
              SolarObject::ModelType::Default);
}

TEST(SolarKinds, MissingSlopeFallsBackToTheLambertSphere) {
    ScriptedNavigator navigator;
    // The observer stands 1 AU out on x and the body 2.36 AU out on z, with a right angle at the
    // Sun. The distance is therefore sqrt(1 + 2.36²) = 2.56 AU and the phase angle atan(1 / 2.36)
    // = 23°, the figures behind the value worked by hand below.
    navigator.center = [](double) { return Vector3D(AstroConstants::AU, 0, 0); };
    auto r = SmallRecord<Data::Asteroid>(4, 2.36);
    r.Albedo = 0.4, r.Radius = 260, r.AbsoluteMagnitude = 3.2;
    auto segment = Segment("Vesta", At({0, 0, 2.36 * AstroConstants::AU}));
    AsteroidSolarObject withoutSlope(r, segment);
    // The plain object shares the segment, radius and albedo of the asteroid, so exact equality is
    // expected once both take the same formula. A tolerance would hide a slope term that slipped
    // in.
    SolarObject sphere(4, SkyObjectType::Asteroid, "sphere", segment, 260, false);
    sphere.Albedo = 0.4;
    EXPECT_EQ(withoutSlope.GetMagnitude(nullptr, kJd, navigator), sphere.GetMagnitude(nullptr, kJd, navigator));
    r.Slope = 0.32;
    AsteroidSolarObject withSlope(r, segment);
    EXPECT_NE(withSlope.GetMagnitude(nullptr, kJd, navigator), sphere.GetMagnitude(nullptr, kJd, navigator));
    EXPECT_NEAR(withSlope.GetMagnitude(nullptr, kJd, navigator), 7.98, 0.05); // worked by hand: r 2.36, Δ 2.56, α 23°
}

// The flag has three states: a missing value means None and must not be merged with false, which
// means Default.
TEST(SolarKinds, PlanetFlagsAndModelType) {
    struct Case {
        std::optional<bool> hasModel;
        SolarObject::ModelType type;
    };
    for (const auto& c : std::initializer_list<Case>{{std::nullopt, SolarObject::ModelType::None},
                                                     {true, SolarObject::ModelType::Custom},
                                                     {false, SolarObject::ModelType::Default}}) {
        Data::Planet p;
        p.Id = 4, p.Name = "Mars", p.Radius = 3389.5, p.Albedo = 0.15, p.HasModel = c.hasModel;
        p.Selectable = true, p.HasMissions = true;
        PlanetSolarObject mars(p, nullptr, At({1, 0, 0}), false);
        EXPECT_EQ(mars.ObjectModelType, c.type);
        EXPECT_TRUE(mars.IsSelectable && mars.HasMissions);
        EXPECT_DOUBLE_EQ(mars.Albedo, 0.15);
        EXPECT_STREQ(mars.TypeIdentifier(), "Planets");
    }
}

// Both bodies have the same id, name and radius, so the difference between 10 and 4 can come from
// the flag alone. The platform's pixel scale is multiplied in to keep the test independent of the
// screen.
TEST(SolarKinds, PlanetPixelSizeFollowsTheSelectableFlag) {
    const float scale = Morvane::Utils::NotRoundedPixelScale(1);
    Data::Planet p;
    p.Id = 3, p.Name = "Earth", p.Radius = 6371, p.Selectable = true;
    PlanetSolarObject selectable(p, nullptr, At({1, 0, 0}), false);
    p.Selectable = false;
    PlanetSolarObject plain(p, nullptr, At({1, 0, 0}), false);
    EXPECT_FLOAT_EQ(SolarObjectExtensions::DefaultMinAllowablePixelSize(&selectable), 10 * scale);
    EXPECT_FLOAT_EQ(SolarObjectExtensions::DefaultMinAllowablePixelSize(&plain), 4 * scale);
}

// The expected dates move one day per 3651 ids, counted from 25544 and rounded down. Thus 25544 +
// 3650 is still on the first day and + 3651 on the next, while 25543, just one lower, already
// belongs to the day before, as does 25544 - 3651.
TEST(SolarKinds, MissionsLaunchByTheirId) {
    struct Case {
        std::int32_t id;
        double launch;
    };
    for (const auto& c : std::initializer_list<Case>{{25544, 2451137.77778},
                                                     {25543, 2451136.77778},
                                                     {25544 + 3650, 2451137.77778},
                                                     {25544 + 3651, 2451138.77778},
                                                     {25544 - 3651, 2451136.77778}}) {
        MissionSolarObject m(c.id, "craft", Segment("craft", At({2, 0, 0})), 10, false);
        EXPECT_NEAR(m.LaunchJD, c.launch, 1e-9) << c.id;
        EXPECT_EQ(m.type(), SkyObjectType::Mission);
        EXPECT_EQ(m.TrajectoryObject(), nullptr);
    }
    // The last argument asks for a trajectory object; the cases above pass false and get null.
    MissionSolarObject withPath(1, "craft", Segment("craft", At({2, 0, 0})), 10, true);
    EXPECT_NE(withPath.TrajectoryObject(), nullptr);
    UFOSolarObject ufo(7, "ufo", Segment("ufo", At({2, 0, 0})), 1);
    EXPECT_EQ(ufo.ObjectModelType, SolarObject::ModelType::Custom);
    EXPECT_EQ(ufo.type(), SkyObjectType::UFO);
}

TEST(SolarKinds, UpdateDataMovesASmallBodyOntoItsNewElements) {
    auto sunModel = PrimaryPlanets::CreateSun();
    auto r = SmallRecord<Data::Asteroid>(5, 2.0);
    auto body = std::make_shared<AsteroidSolarObject>(
        r, Segment(r.Name, SolarConstructor::AsteroidBodyMath(*r.Ephemeris, sunModel)));
    // On a circle the distance equals the semi-major axis at any date, so 2 AU before the update
    // and 3 AU after it show which elements are in use.
    const Vector3D before = body->GetPosition(kJd + 100, Vector3D::zero());
    EXPECT_NEAR(before.magnitude() / AstroConstants::AU, 2.0, 1e-6);

    auto moved = r;
    moved.Name = "moved";
    moved.Ephemeris = Circle(3.0);
    body->UpdateData(&moved, SolarConstructor::AsteroidBodyMath(*moved.Ephemeris, sunModel));
    const Vector3D after = body->GetPosition(kJd + 100, Vector3D::zero());
    EXPECT_NEAR(after.magnitude() / AstroConstants::AU, 3.0, 1e-6);
    EXPECT_EQ(body->name, "moved");
    // The same as a body built on the new elements from the start.
    AsteroidSolarObject fresh(moved, Segment("fresh", SolarConstructor::AsteroidBodyMath(*moved.Ephemeris, sunModel)));
    // The distance from the Sun alone would not reveal a wrong angle along the orbit, so the whole
    // position is compared, 100 days after the epoch.
    EXPECT_NEAR(Vector3D::Distance(after, fresh.GetPosition(kJd + 100, Vector3D::zero())), 0, 1e-3);
    // Nothing happens without a record or a model.
    body->UpdateData(nullptr, SolarConstructor::AsteroidBodyMath(*r.Ephemeris, sunModel));
    // The record r still carries the name "body 5", so an update applied in spite of the missing
    // model would show up in the name.
    body->UpdateData(&r, nullptr);
    EXPECT_EQ(body->name, "moved");
}

TEST(SolarKinds, CometTailOnlyWithinTwoAu) {
    ScriptedNavigator navigator;
    navigator.center = [](double) { return Vector3D(AstroConstants::AU, 0, 0); };
    auto far = SmallRecord<Data::Comet>(1, 2.5);
    far.AbsoluteMagnitude = 5;
    CometSolarObject distant(far, Segment("far", At({0, 0, 2.5 * AstroConstants::AU})), nullptr);
    EXPECT_FALSE(distant.MayTailBeVisible(kJd));
    EXPECT_EQ(distant.EstimatedTailSize(kJd, navigator, nullptr), 0);
    // Uses the same record as the distant comet and differs only in its segment. The tail thus
    // depends on where the body is and not on the elements it carries.
    CometSolarObject close(far, Segment("near", At({0, 0, 1.2 * AstroConstants::AU})), nullptr);
    EXPECT_TRUE(close.MayTailBeVisible(kJd));
    const double tail = close.EstimatedTailSize(kJd, navigator, nullptr);
    EXPECT_GT(tail, 0);
    // The coma never looks wider than a degree from the observer's planet.
    const auto coma = close.EstimateComaParameters(1.2 * AstroConstants::AU);
    CometSolarObject::Coma limited;
    // The result is written to the last argument. The limit depends on the distance to the
    // observer, here sqrt(1 + 1.2²) = 1.56 AU, and not on the distance to the Sun passed in; the
    // limited diameter must stay below both that cap and the raw estimate.
    EXPECT_EQ(close.GetComaParameters(kJd, navigator, nullptr, 1.2 * AstroConstants::AU, limited), 1);
    EXPECT_LE(limited.diameter, CometSolarObject::MaxDiameter(close.GetPosition(kJd, navigator).magnitude()) + 1e-9);
    EXPECT_LE(limited.diameter, coma.diameter);
}

TEST(SolarKinds, OnlySaturnHasARingSize) {
    ScriptedNavigator navigator;
    Data::Planet p;
    p.Id = 6, p.Name = "Saturn", p.Radius = 58232;
    PlanetSolarObject saturn(p, nullptr, At({0, 0, 9 * AstroConstants::AU}), false);
    p.Id = 5, p.Name = "Jupiter", p.Radius = 69911;
    PlanetSolarObject jupiter(p, nullptr, At({0, 0, 5 * AstroConstants::AU}), false);
    EXPECT_DOUBLE_EQ(jupiter.AngularSizeWithRing(kJd, navigator), jupiter.AngularSize(kJd, navigator));
    const double ring = saturn.AngularSizeWithRing(kJd, navigator);
    // The ring's size is the angle of one ring radius at 9 AU, not of the full width. Jupiter,
    // having no ring size, gives back its ordinary angular size.
    EXPECT_NEAR(ring, std::atan2(PlanetSolarObject::SaturnRingRadius, 9 * AstroConstants::AU), 1e-12);
    EXPECT_GT(ring, saturn.AngularSize(kJd, navigator)); // one ring radius exceeds the globe's diameter
}

} // namespace

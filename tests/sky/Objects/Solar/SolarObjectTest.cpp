/*
 * Checks SolarObject on small scenes whose answers can be worked out by hand, from place and light
 * time to phase, shadow and trajectory. A body takes its place from a position model, a scripted
 * navigator gives the home planet's centre and the observer, and the methods under test combine
 * the two for a Julian date. Lengths are in Earth radii, while bodies are built with radii in
 * kilometres. Tests of cached values call UpdatePositions first.
 */
#include "sky/Objects/Solar/SolarObject.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/AstroDate.h"
#include "astronomy/bodies/PrimaryPlanets.h"
#include "common/Utils.h"
#include "sky/Data/Data.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Lines/RelativeTrajectoryObject.h"
#include "sky/Objects/Lines/SolarTrajectoryObject.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/SolarObjectExtensions.h"
#include "sky/Scene/IViewer.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Morvane::Sky;
using Morvane::Astronomy::AstroConstants;
using Morvane::Astronomy::PrimaryPlanets;
using SolarTestSupport::At;
using SolarTestSupport::Body;
using SolarTestSupport::ScriptedBodyMath;
using SolarTestSupport::ScriptedNavigator;
using Vector3D = Morvane::MathLib::Vector3D;

constexpr double kJd = 2460676.5; // 2025-01-01 0h UTC
constexpr double kPi = 3.141592653589793;
constexpr double kAu = AstroConstants::AU;

// LightTime writes into the one shared DezOdirBase instance. Without the reset in TearDown the
// setting would carry over into the tests run after it.
class SolarObjectTest : public ::testing::Test {
protected:
    void TearDown() override { DezOdirBase::ResetForTests(); }
    static void LightTime(bool on) {
        DezOdirBase::Instance().GetSimulateLightSpeed.Set([on] { return on; });
    }
};

// UpdatePositions stores the date in CachedJd and the place in RealPosition, and GetPosition hands
// that stored place back. Hence the exact comparisons: a recomputed value could differ in the last
// bits.
TEST_F(SolarObjectTest, CachedPositionIsReturnedBitForBitForTheSameDateOnly) {
    auto mars = Body(4, SkyObjectType::Planet, PrimaryPlanets::CreateMars(PrimaryPlanets::CreateSun()), 3389.5);
    ScriptedNavigator navigator;
    navigator.center = [](double) { return Vector3D(kAu, 0, 0); };
    mars->UpdatePositions(kJd, navigator, nullptr);
    const Vector3D real = mars->RealPosition;
    const Vector3D cached = mars->GetPosition(kJd, Vector3D::zero());
    EXPECT_EQ(cached.x, real.x);
    EXPECT_EQ(cached.y, real.y);
    EXPECT_EQ(cached.z, real.z);
    EXPECT_EQ(mars->GetPosition(kJd, navigator).x, mars->Position.x);

    // A zero point farther than 1e-5 Earth radii from the origin is subtracted afresh.
    const Vector3D shift(0.00002, 0, 0);
    // The shift of 2e-5 is twice the threshold, so the cache is passed over. A tolerance of 1e-6
    // still tells a subtracted shift from an ignored one.
    const Vector3D moved = mars->GetPosition(kJd, shift);
    EXPECT_NEAR(moved.x, real.x - shift.x, 1e-6);
    EXPECT_NE(moved.x, real.x);
    // Another date is computed afresh and leaves the cache alone.
    const Vector3D later = mars->GetPosition(kJd + 1, Vector3D::zero());
    // Mars moves at about 24 km/s, which makes 2.1 million km or some 325 Earth radii in a day,
    // well above this bound.
    EXPECT_GT(Vector3D::Distance(later, real), 100.0);
    EXPECT_EQ(mars->CachedJd, kJd);
    EXPECT_EQ(mars->RealPosition.x, real.x);
}

// The Sun is the origin of the models, so from a home centre C it lies at -C. The centre comes
// from the Earth's model because the light-time part needs one that really moves.
TEST_F(SolarObjectTest, TheSunIsTheNegatedHomeCentreWithAndWithoutLightTime) {
    auto sun = Body(0, SkyObjectType::Planet, PrimaryPlanets::CreateSun(), 695700);
    auto earth = PrimaryPlanets::CreateEarth(PrimaryPlanets::CreateSun());
    ScriptedNavigator navigator;
    navigator.center = [earth](double jd) { return earth->GetPosition(Morvane::Astronomy::AstroDate::JDtoTDB(jd)); };

    LightTime(false);
    const Vector3D plain = sun->GetPosition(kJd, navigator);
    EXPECT_NEAR(Vector3D::Distance(plain, -navigator.Center(kJd)), 0, 1e-6);
    EXPECT_EQ(sun->LightSpeedTimeCorrection(kJd, navigator), 0);

    LightTime(true);
    const double lag = sun->LightSpeedTimeCorrection(kJd, navigator);
    // Light takes about 499 s for 1 AU, so 0.983 AU gives 491 s. The lag itself is in days.
    EXPECT_NEAR(lag, navigator.Center(kJd).magnitude() / kAu * SolarObject::LightTimePerAu, 1e-9);
    EXPECT_NEAR(lag * 86400, 491, 10); // about 8 minutes 11 seconds at 0.983 AU
    const Vector3D late = sun->GetPosition(kJd, navigator);
    // The Sun is placed by the home centre of the earlier date kJd - lag. Equality is exact, so
    // GetPosition has to use the very lag returned above.
    EXPECT_EQ(late.x, -navigator.Center(kJd - lag).x);
    EXPECT_EQ(late.z, -navigator.Center(kJd - lag).z);
    EXPECT_GT(Vector3D::Distance(late, plain), 1.0); // the Earth moves about 2 Earth radii in 8 minutes
}

// The Sun at the origin, a body at 10 Earth radii on +x and an observer's planet on the line or beside it.
struct PhaseScene {
    std::shared_ptr<SolarObject> sun = Body(0, SkyObjectType::Planet, At(Vector3D::zero()), 695700);
    std::shared_ptr<SolarObject> body = Body(7, SkyObjectType::Asteroid, At({10, 0, 0}), 100);
    ScriptedNavigator navigator;
    // The home point is captured by value, since the scenes are built from temporaries that are
    // gone once the constructor returns.
    explicit PhaseScene(const Vector3D& home) {
        navigator.center = [home](double) { return home; };
        navigator.position = Vector3D(0, 1e-9, 0);
    }
};

// The phase angle is measured at the body, here at x = 10. For an observer at 5 the Sun and the
// observer both lie towards -x: angle 0, fraction 1. For one at 20 they lie on opposite sides:
// angle pi, fraction 0.
TEST_F(SolarObjectTest, IlluminationAndPhaseAtTheThreeCorners) {
    PhaseScene full({5, 0, 0});  // the observer between the Sun and the body: the lit side
    PhaseScene dark({20, 0, 0}); // the body between the Sun and the observer: the night side
    EXPECT_NEAR(full.body->Illumination(*full.sun, kJd, full.navigator), 1, 1e-9);
    EXPECT_NEAR(dark.body->Illumination(*dark.sun, kJd, dark.navigator), 0, 1e-9);
    EXPECT_EQ(full.sun->Illumination(*full.sun, kJd, full.navigator), 0);
    EXPECT_NEAR(full.body->UnsignedPhaseAngle(*full.sun, kJd, full.navigator), 0, 1e-6);
    EXPECT_NEAR(dark.body->UnsignedPhaseAngle(*dark.sun, kJd, dark.navigator), kPi, 1e-6);
    EXPECT_DOUBLE_EQ(SolarObject::IlluminatedFraction(0), 1);
    EXPECT_NEAR(SolarObject::IlluminatedFraction(kPi), 0, 1e-15);
}

TEST_F(SolarObjectTest, SignedPhaseAngleFollowsTheSideAboutTheUpAxis) {
    // All three in the x-y plane: the cross product lies along z, across the up axis.
    PhaseScene flat({10, 10, 0});
    // The unsigned angle would be 90 degrees, with the Sun towards -x and the observer towards +y.
    // The cross product has no part along the up axis, so the signed result is exactly 0.
    EXPECT_EQ(flat.body->PhaseAngle(*flat.sun, kJd, flat.navigator), 0);
    // Observers on either side in the x-z plane get opposite signs of the same size.
    PhaseScene left({10, 0, 10}), right({10, 0, -10});
    // From the body the Sun lies along -x and the observers along +z and -z, so the cross products
    // point to +y and -y. The test fixes the size and that the signs differ, not which side is
    // positive.
    const double a = left.body->PhaseAngle(*left.sun, kJd, left.navigator);
    const double b = right.body->PhaseAngle(*right.sun, kJd, right.navigator);
    EXPECT_NEAR(std::fabs(a), kPi / 2, 1e-9);
    EXPECT_NEAR(a, -b, 1e-12);
}

// The home planet 1 AU from the Sun on +x; bodies placed about it.
struct ShadowScene {
    ScriptedNavigator navigator;
    ShadowScene() {
        navigator.center = [](double) { return Vector3D(kAu, 0, 0); };
    }
    std::shared_ptr<SolarObject> At(const Vector3D& fromPlanet, double radiusKm = 1) {
        return Body(99, SkyObjectType::Satellite, SolarTestSupport::At(Vector3D(kAu, 0, 0) + fromPlanet), radiusKm);
    }
    std::shared_ptr<SolarObject> Moving(std::function<Vector3D(double)> fromPlanet) {
        auto model = std::make_shared<ScriptedBodyMath>(
            [fromPlanet = std::move(fromPlanet)](double t) { return Vector3D(kAu, 0, 0) + fromPlanet(t); });
        return Body(98, SkyObjectType::Satellite, model, 1);
    }
};

TEST_F(SolarObjectTest, EarthShadowTestAtOneDate) {
    ShadowScene scene;
    struct Case {
        Vector3D fromPlanet;
        bool inShadow;
    };
    // The Sun is at the origin and the planet on +x, so the shadow points to +x. The cone has
    // radius 1 at the planet and ends at 217: at x = 10 it is 1 - 10 / 217 = 0.95, which takes in
    // 0.5 and leaves out 1.5.
    for (const auto& c : std::initializer_list<Case>{
             {{-10, 0, 0}, false},   // day side
             {{-10, 0.5, 0}, false}, // day side, however close to the axis
             {{10, 0, 0}, true},     // on the axis behind the planet
             {{10, 0.5, 0}, true},   // inside the cone
             {{10, 1.5, 0}, false},  // beside it
             {{300, 0, 0}, false},   // past the umbra's apex (|C|/108 = 217 radii)
         }) {
        auto body = scene.At(c.fromPlanet);
        EXPECT_EQ(body->CheckInEarthShadow(kJd, scene.navigator, nullptr), c.inShadow)
            << c.fromPlanet.x << " " << c.fromPlanet.y;
    }
}

TEST_F(SolarObjectTest, EarthShadowOverAnIntervalNeedsTheWholeInterval) {
    ShadowScene scene;
    // Swings across the axis 3 radii either way once a day: in shadow at the whole and half days only.
    auto swinging = scene.Moving([](double t) { return Vector3D(10, 3 * std::sin(2 * kPi * (t - kJd)), 0); });
    // Stays within half a radius of the axis.
    auto steady = scene.Moving([](double t) { return Vector3D(10, 0.5 * std::sin(2 * kPi * (t - kJd)), 0); });
    auto outside = scene.At({10, 1.5, 0});
    EXPECT_TRUE(steady->CheckIntervalInEarthShadow(kJd, kJd + 1, scene.navigator, nullptr));
    // Both ends of this interval lie on the axis, but a quarter of a day in the body is 3 radii
    // off it. Checking the ends alone would give true.
    EXPECT_FALSE(swinging->CheckIntervalInEarthShadow(kJd, kJd + 0.5, scene.navigator, nullptr));
    EXPECT_FALSE(outside->CheckIntervalInEarthShadow(kJd, kJd + 1, scene.navigator, nullptr));
}

TEST_F(SolarObjectTest, SurfaceRadiusAtMaximalZoomByKind) {
    const double km = AstroConstants::EarthRadiusKM;
    // A comet with radius 0 gets a small fixed value instead of 0. At 100 km the expected number
    // equals 100 / 6371, its own radius in Earth radii.
    EXPECT_DOUBLE_EQ(Body(1, SkyObjectType::Comet, At({}), 0)->SurfaceRadiusAtMaximalZoom(), 0.007848061528802385);
    EXPECT_DOUBLE_EQ(Body(1, SkyObjectType::Comet, At({}), 100)->SurfaceRadiusAtMaximalZoom(),
                     0.007848061528802385 * 2);
    // A small asteroid and a mission without a radius are raised to 1, while a dwarf of 2 keeps
    // its size. A planet of 0.5 is not raised.
    EXPECT_DOUBLE_EQ(Body(1, SkyObjectType::Asteroid, At({}), 0.2 * km)->SurfaceRadiusAtMaximalZoom(), 1);
    EXPECT_DOUBLE_EQ(Body(1, SkyObjectType::Dwarf, At({}), 2 * km)->SurfaceRadiusAtMaximalZoom(), 2);
    EXPECT_DOUBLE_EQ(Body(1, SkyObjectType::Mission, At({}), 0)->SurfaceRadiusAtMaximalZoom(), 1);
    EXPECT_DOUBLE_EQ(Body(1, SkyObjectType::Planet, At({}), 0.5 * km)->SurfaceRadiusAtMaximalZoom(), 0.5);
}

TEST_F(SolarObjectTest, LightTimeOffChangesNothing) {
    LightTime(false);
    auto mars = Body(4, SkyObjectType::Planet, PrimaryPlanets::CreateMars(PrimaryPlanets::CreateSun()), 3389.5);
    ScriptedNavigator navigator;
    navigator.center = [](double) { return Vector3D(kAu, 0, 0); };
    EXPECT_EQ(mars->LightSpeedTimeCorrection(kJd, navigator), 0);
    // A lag of exactly 0 leaves the date untouched, so the rotation worked out with the navigator
    // has to match the plain one bit for bit.
    const auto a = mars->LocalRotation(kJd), b = mars->LocalRotation(kJd, navigator);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.w, b.w);
}

TEST_F(SolarObjectTest, ABodyWithoutRotationFacesAlongItsOrbit) {
    // A circle in the x-z plane: the forward axis follows the motion, the top points away from the parent.
    auto model = std::make_shared<ScriptedBodyMath>([](double t) {
        const double a = 2 * kPi * (t - kJd) / 10;
        return Vector3D(100 * std::cos(a), 0, 100 * std::sin(a));
    });
    model->Period(10);
    auto body = Body(10, SkyObjectType::Mission, model, 1);
    // LocalRotation takes a Julian date, the model a calculation time. The conversion puts the
    // position and the rotation at the same point of the orbit.
    const double t = body->CalculationTime(kJd);
    const auto q = body->LocalRotation(kJd);
    const Vector3D p = body->EclipticPosition(t);
    EXPECT_NEAR(Vector3D::Distance(q * Vector3D::up(), p.normalized()), 0, 1e-6);
    // In 0.01 days the body turns 0.36 degrees, so this chord is 0.18 degrees off the tangent. The
    // bound 0.999 allows about 2.5 degrees.
    const Vector3D ahead = body->EclipticPosition(t + 0.01) - p;
    EXPECT_GT(Vector3D::Dot(q * Vector3D::forward(), ahead.normalized()), 0.999);
}

TEST_F(SolarObjectTest, MinimalPixelSizeByKind) {
    const float scale = Morvane::Utils::NotRoundedPixelScale(1);
    auto mission = std::make_shared<MissionSolarObject>(
        25544, "craft", std::make_shared<SolarOrbit>("craft", nullptr, At({}), false, 1.0), 10, true);
    auto comet = Body(9, SkyObjectType::Comet, At({}), 10);
    EXPECT_FLOAT_EQ(SolarObjectExtensions::DefaultMinAllowablePixelSize(mission.get()), 8 * scale);
    EXPECT_FLOAT_EQ(SolarObjectExtensions::DefaultMinAllowablePixelSize(comet.get()), 4 * scale);
    EXPECT_FLOAT_EQ(SolarObjectExtensions::DefaultMinAllowablePixelSize(nullptr), 4 * scale);
    // The hook takes precedence over the default. It is static, so setting it back to nullptr both
    // proves the fallback and keeps the 3 out of later tests.
    SolarObjectExtensions::GetMinAllowablePixelSize = [](const SolarObject*) { return 3.0f; };
    EXPECT_FLOAT_EQ(SolarObjectExtensions::MinAllowablePixelSize(comet.get()), 3);
    SolarObjectExtensions::GetMinAllowablePixelSize = nullptr;
    EXPECT_FLOAT_EQ(SolarObjectExtensions::MinAllowablePixelSize(comet.get()), 4 * scale);
    EXPECT_TRUE(SolarObjectExtensions::IsClassicSolarObject(Body(8, SkyObjectType::Planet, At({})).get()));
    EXPECT_FALSE(SolarObjectExtensions::IsClassicSolarObject(Body(9, SkyObjectType::Planet, At({})).get()));
}

TEST_F(SolarObjectTest, FakeSizeProgressIsClampedAndTheSegmentIsRemembered) {
    auto body = Body(5, SkyObjectType::Planet, At({1, 2, 3}));
    body->FakeSizeProgress(3);
    EXPECT_EQ(body->FakeSizeProgress(), 1);
    body->FakeSizeProgress(-1);
    EXPECT_EQ(body->FakeSizeProgress(), 0);
    EXPECT_EQ(body->currentRadiusScale, 1);
    const auto segment = body->OrbitByJd(kJd);
    ASSERT_TRUE(segment);
    EXPECT_EQ(body->OrbitByJd(0), segment);
    // Emptying the orbit list must also drop the remembered segment, or OrbitByJd would go on
    // returning it. Without a segment the period is 0.
    body->Orbits({});
    EXPECT_FALSE(body->OrbitByJd(kJd));
    EXPECT_EQ(body->Period(kJd), 0);
    EXPECT_TRUE(body->ParentName(kJd).empty());
}

TEST_F(SolarObjectTest, TrajectoryIsMadeOnFirstReadAndDroppedWithNewData) {
    auto body = Body(5, SkyObjectType::Asteroid, At({1, 2, 3}));
    // Holding this pointer to the end keeps the first object alive, so its address can't be reused
    // and the later comparison with fresh really tells two objects apart.
    const auto usual = body->TrajectoryObject();
    ASSERT_NE(std::dynamic_pointer_cast<SolarTrajectoryObject>(usual), nullptr);
    EXPECT_EQ(body->TrajectoryObject(), usual);
    auto navigator = std::make_shared<ScriptedNavigator>();
    body->SetTrajectoryObject(false, navigator);
    EXPECT_NE(std::dynamic_pointer_cast<RelativeTrajectoryObject>(body->TrajectoryObject()), nullptr);

    ScriptedNavigator nav;
    body->UpdatePositions(kJd, nav, nullptr);
    Morvane::Sky::Data::Asteroid record;
    record.Name = "renamed";
    // The radius comes in kilometres, so 6371 becomes 1. New data also empties the position cache
    // and drops the trajectory, and the next read makes the usual kind again although a relative
    // one was set.
    body->UpdateData(&record, 6371);
    EXPECT_EQ(body->name, "renamed");
    EXPECT_DOUBLE_EQ(body->Radius, 1);
    EXPECT_EQ(body->CachedJd, 0);
    const auto fresh = body->TrajectoryObject();
    EXPECT_NE(std::dynamic_pointer_cast<SolarTrajectoryObject>(fresh), nullptr);
    EXPECT_NE(fresh, usual);
    body->UpdateData(nullptr, 1);
    EXPECT_EQ(body->name, "renamed");
}

TEST_F(SolarObjectTest, ElongationIsTheAngleAtTheObserverBetweenSunAndBody) {
    // From (0, 0, 10) the Sun lies along (0, 0, -1) and the body along (1, 0, -1), so the cosine
    // is 1 / sqrt(2).
    PhaseScene quarter({0, 0, 10}); // observer on +z, body on +x: 45 degrees from the Sun
    EXPECT_NEAR(quarter.body->Elongation(kJd, quarter.navigator), kPi / 4, 1e-6);
    PhaseScene opposite({5, 0, 0}); // the body straight away from the Sun
    EXPECT_NEAR(opposite.body->Elongation(kJd, opposite.navigator), kPi, 1e-6);
}

// A camera standing still at a point.
class StillViewer : public IViewer {
public:
    explicit StillViewer(const Vector3D& at) : at_(at) {}
    Vector3D Position() const override { return at_; }
    Morvane::MathLib::QuaternionD Rotation() const override { return Morvane::MathLib::QuaternionD::identity(); }
    double Tan() const override { return 1; }
    double Near() const override { return 0.1; }
    double FarMNear() const override { return 1000; }
    std::shared_ptr<SkyObject> TrackedObject() const override { return nullptr; }

private:
    Vector3D at_;
};

TEST_F(SolarObjectTest, TheViewerDirectionIsCachedForItsDateAndPlace) {
    auto body = Body(7, SkyObjectType::Asteroid, At({100, 0, 0}));
    ScriptedNavigator nav;
    StillViewer here({0, 0, 0}), there({100, 0, -100});
    body->UpdatePositions(kJd, nav, &here);
    EXPECT_NEAR(Vector3D::Distance(body->Direction, Vector3D(1, 0, 0)), 0, 1e-12);
    body->Direction = Vector3D(0, 1, 0); // a marker: the cached value is returned as it stands
    EXPECT_EQ(body->GetDirection(here, kJd, nav).y, 1);
    // Another place or another date must miss the cache. The marker on +y can't be a computed
    // result here, as the body lies on +z or +x.
    EXPECT_NEAR(Vector3D::Distance(body->GetDirection(there, kJd, nav), Vector3D(0, 0, 1)), 0, 1e-12);
    EXPECT_NEAR(Vector3D::Distance(body->GetDirection(here, kJd + 1, nav), Vector3D(1, 0, 0)), 0, 1e-12);
}

TEST_F(SolarObjectTest, TargetFovFramesAMoonWithItsPlanet) {
    auto planet = Body(5, SkyObjectType::Planet, At({}), 6371 * 10);
    auto moonOrbit = std::make_shared<SolarOrbit>("moon", planet, At({0, 0, 1000}), false, 1.0);
    auto moon = std::make_shared<SolarObject>(51, SkyObjectType::Planet, "moon", moonOrbit, 2000, true);
    auto lone = Body(7, SkyObjectType::Asteroid, At({0, 0, 1000}), 6371 * 2);
    ScriptedNavigator nav;
    // The framed radius sets the tangent of half the view angle, so the check below compares
    // tangents: 10 / 2 = 5. The moon's own 0.31 Earth radii would give only 0.16.
    const double k = moon->TargetFov({}, kJd, nav) / lone->TargetFov({}, kJd, nav);
    // Radii 10 and 2 at the same distance: the moon's view is framed by its planet.
    EXPECT_NEAR(std::tan(moon->TargetFov({}, kJd, nav) / 2 * kPi / 180) /
                    std::tan(lone->TargetFov({}, kJd, nav) / 2 * kPi / 180),
                5, 1e-9);
    EXPECT_GT(k, 1);
}

} // namespace

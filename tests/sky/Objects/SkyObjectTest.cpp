/*
 * Checks what sky objects share: azimuth, altitude and equatorial coordinates, placement,
 * equality, the trajectory source, and the searches for horizon crossings and altitude extremes.
 * Coordinate tests place an object and move a fake observer, while search tests replace the
 * altitude with a function of the date whose answer is known in closed form. A crossing search
 * reports 0 when it finds nothing, so the scripted crossings all lie at other dates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "sky/Objects/AltitudeExtremeSearch.h"
#include "sky/Objects/Lines/RelativeTrajectoryObject.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/StaticObject.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/sky/Objects/FakeNavigator.h"

namespace {

using namespace Morvane::Sky;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using SkyTestSupport::FakeNavigator;

// A movable object whose altitude may follow a scripted function of the date.
class ScriptedObject : public SkyObject {
public:
    explicit ScriptedObject(SkyObjectType kind = SkyObjectType::Planet) : kind_(kind) {}
    // While this is empty, the altitude comes from the object's Position through the base class;
    // once set, the position no longer matters to it.
    std::function<double(double)> altitude;
    double correction = 0;
    int altitudeCalls = 0;

    SkyObjectType type() const override { return kind_; }
    double GetMagnitude(SolarObject*, double, INavigator&) override { return 0; }
    double GetAltitude(double jd, INavigator& navigator) override {
        ++altitudeCalls;
        return altitude ? altitude(jd) : SkyObject::GetAltitude(jd, navigator);
    }
    double GetRiseSetCorrection(double, INavigator&) override { return correction; }
    // Lets a test wrap angles such as 725, which no position could produce.
    static double Wrap(double degrees) { return WrapAzimuth(degrees); }

private:
    SkyObjectType kind_;
};

// Overrides type() alone, so what is tested through it is StaticObject's own behaviour.
class FixedStar : public StaticObject {
public:
    SkyObjectType type() const override { return SkyObjectType::Star; }
};

// 90 gives (1, 0, 0), due east; -10 gives about (-0.17, 0, 0.98), just west of north.
Vector3D AtAzimuth(double degrees) {
    double a = degrees * M_PI / 180;
    return {std::sin(a), 0, std::cos(a)}; // north +z, east +x, zenith +y
}

TEST(SkyObjectTest, AzimuthCountsFromNorthThroughEastAndWraps) {
    FakeNavigator nav;
    // With the observer at the origin, Position alone sets the direction.
    nav.position = Vector3D::zero();
    ScriptedObject o;
    struct Case {
        double raw, wrapped;
    };
    for (auto c : {Case{0, 0}, Case{90, 90}, Case{-10, 350}, Case{-90, 270}, Case{179, 179}}) {
        o.Position = AtAzimuth(c.raw) * 100;
        EXPECT_NEAR(o.GetAzimuth(0, nav), c.wrapped, 1e-9) << c.raw;
    }
    // The wrapped range includes 0 but not 360: both full turns give 0, and 725 loses two turns to
    // give 5.
    EXPECT_EQ(ScriptedObject::Wrap(360), 0);
    EXPECT_EQ(ScriptedObject::Wrap(-360), 0);
    EXPECT_EQ(ScriptedObject::Wrap(-10), 350);
    EXPECT_EQ(ScriptedObject::Wrap(725), 5);
}

TEST(SkyObjectTest, MovableObjectsSeeTheObserverOffsetFixedOnesDoNot) {
    FakeNavigator nav;
    FixedStar star;
    // Right ascension is in hours and declination in degrees, so 6 means 90 degrees along the
    // equator.
    star.ra(6.0f), star.dec(30.0f);
    ScriptedObject near;
    near.Position = star.Direction * 3; // close enough for parallax
    nav.position = Vector3D::zero();
    // Baselines with the observer at the origin. The star is later compared with them exactly,
    // since a fixed object must ignore the observer's position altogether.
    double starAlt = star.GetAltitude(0, nav), starAz = star.GetAzimuth(0, nav), starLon = star.GetLongitude(0, nav);
    double nearAlt = near.GetAltitude(0, nav);
    EXPECT_NEAR(nearAlt, starAlt, 1e-9);
    // A shift of length 1.5 against a distance of 3, large enough to move the near object's
    // altitude by more than a degree.
    nav.position = {1, 0.5, -1};
    EXPECT_EQ(star.GetAltitude(0, nav), starAlt);
    EXPECT_EQ(star.GetAzimuth(0, nav), starAz);
    EXPECT_EQ(star.GetLongitude(0, nav), starLon);
    EXPECT_GT(std::abs(near.GetAltitude(0, nav) - starAlt), 1);
    // The longitude is taken from the home-centred position either way.
    EXPECT_NEAR(near.GetLongitude(0, nav), starLon, 1e-9);
    // Ra and dec: the fixed object answers its own values whatever the navigator.
    EXPECT_EQ(star.GetRa(0, nav, true), 6.0f);
    EXPECT_EQ(star.GetDec(0, nav, false), 30.0f);
    nav.position = Vector3D::zero();
    EXPECT_NEAR(near.GetRa(0, nav, true), 6.0f, 1e-5);
    EXPECT_NEAR(near.GetDec(0, nav, true), 30.0f, 1e-5);
    // Solved backwards: from this observer the object lies exactly towards 12 h, -10 degrees. With
    // the last argument true the getters answer that direction; with false they keep to the
    // home-centred one, still 30 degrees.
    nav.position = near.Position - SkyUtils::RaDecToWorld(12.0, -10.0);
    EXPECT_NEAR(near.GetRa(0, nav, true), 12.0f, 1e-4);
    EXPECT_NEAR(near.GetDec(0, nav, true), -10.0f, 1e-4);
    EXPECT_NEAR(near.GetDec(0, nav, false), 30.0f, 1e-5);
}

TEST(SkyObjectTest, FixedObjectPlacementFollowsItsGetters) {
    FixedStar star;
    EXPECT_EQ(star.distance(), 1);
    // The position stays at the origin until a coordinate is set; the setters are what place the
    // object.
    EXPECT_EQ(star.Position, Vector3D::zero());
    // 18 h and 66.5607 degrees (90 minus the 23.4393 degree tilt of the Earth's axis) is the north
    // pole of the ecliptic, so world up stands at right angles to the ecliptic, not to the
    // equator.
    star.ra(18.0f);
    star.dec(66.5607f);
    EXPECT_LT((star.Direction - Vector3D::up()).magnitude(), 1e-5);
    // The object is drawn 5e7 away although distance() is still 1: display distance and catalogue
    // distance are separate values.
    EXPECT_NEAR(star.Position.magnitude(), 5e7, 1e-6 * 5e7);
    EXPECT_EQ(star.RealPosition, star.Position);
    FakeNavigator nav;
    EXPECT_EQ(star.GetDirection(Vector3D{9, 9, 9}, 0, nav), star.Direction);

    // A subclass whose display distance depends on its catalogue distance.
    class Far : public FixedStar {
    public:
        double fakeDistance() const override { return distance() * 10.0; }
    } far;
    far.ra(3.0f);
    // Setting the distance has to place the object again, because the display distance depends on
    // it: 7 gives 70.
    far.distance(7.0f);
    EXPECT_NEAR(far.Position.magnitude(), 70, 1e-5); // a single-precision direction
    EXPECT_LT((far.Direction - SkyUtils::RaDecToWorld(3.0, 0.0)).magnitude(), 1e-7);
}

TEST(SkyObjectTest, DirectionFromAPointAndFromTheViewer) {
    class Viewer : public IViewer {
    public:
        Vector3D Position() const override { return {1, 0, 0}; }
        QuaternionD Rotation() const override { return QuaternionD::identity(); }
        double Tan() const override { return 1; }
        double Near() const override { return 1; }
        double FarMNear() const override { return 1; }
        std::shared_ptr<SkyObject> TrackedObject() const override { return nullptr; }
    } viewer;
    FakeNavigator nav;
    ScriptedObject o;
    // The viewer shares the object's x of 1, so the offset is (0, 4, 0) and the direction exactly
    // (0, 1, 0). From the origin it leans towards x instead.
    o.Position = {1, 4, 0};
    EXPECT_EQ(o.GetDirection(Vector3D::zero(), 0, nav), o.Position.normalized());
    EXPECT_EQ(o.GetDirection(viewer, 0, nav), Vector3D(0, 1, 0));
    EXPECT_EQ(o.TargetFov(Vector3D::zero(), 0, nav), 1);
}

TEST(SkyObjectTest, EqualityByIdAndKind) {
    ScriptedObject planet(SkyObjectType::Planet), otherPlanet(SkyObjectType::Planet), comet(SkyObjectType::Comet);
    FixedStar star;
    // All four share an id, so a false answer between planet and star can only come from their
    // kind.
    planet.id(7), otherPlanet.id(7), comet.id(7), star.id(7);
    EXPECT_TRUE(planet.IsEqualTo(&otherPlanet));
    EXPECT_FALSE(planet.IsEqualTo(&star));
    EXPECT_FALSE(star.IsEqualTo(&planet));
    EXPECT_FALSE(planet.IsEqualTo(nullptr));
    otherPlanet.id(8);
    EXPECT_FALSE(planet.IsEqualTo(&otherPlanet));
    // The static form accepts null on either side: two nulls are equal, and a null never equals an
    // object.
    EXPECT_TRUE(SkyObject::AreObjectsEqual(nullptr, nullptr));
    EXPECT_FALSE(SkyObject::AreObjectsEqual(nullptr, &planet));
    EXPECT_FALSE(SkyObject::AreObjectsEqual(&planet, nullptr));
    EXPECT_TRUE(SkyObject::AreObjectsEqual(&planet, &planet));
    EXPECT_FALSE(planet.IsElliptical());
    EXPECT_TRUE(comet.IsElliptical());
    for (auto kind : {SkyObjectType::Asteroid, SkyObjectType::Dwarf}) EXPECT_TRUE(ScriptedObject(kind).IsElliptical());
    EXPECT_FALSE(star.IsElliptical());
}

TEST(SkyObjectTest, OneRelativeTrajectorySourceForTwoCalls) {
    auto nav = std::make_shared<FakeNavigator>();
    ScriptedObject o;
    EXPECT_EQ(o.TrajectoryObject(), nullptr);
    o.SetTrajectoryObject(false, nav);
    auto first = o.TrajectoryObject();
    auto* relative = dynamic_cast<RelativeTrajectoryObject*>(first.get());
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative->skyObject(), &o);
    EXPECT_EQ(relative->navigator(), nav);
    // The second call leaves the existing source in place, along with its first navigator; the new
    // navigator is not taken up.
    o.SetTrajectoryObject(false, std::make_shared<FakeNavigator>());
    EXPECT_EQ(o.TrajectoryObject(), first);
    // The base has no usual trajectory.
    o.SetTrajectoryObject(true, nav);
    // Asking for the usual trajectory drops the relative one even though there is nothing to put
    // in its place.
    EXPECT_EQ(o.TrajectoryObject(), nullptr);
    o.SetTrajectoryObject(false, nav);
    EXPECT_NE(o.TrajectoryObject(), nullptr);
    o.ResetTrajectoryObject();
    EXPECT_EQ(o.TrajectoryObject(), nullptr);
}

TEST(SkyObjectTest, MinimizationIntervals) {
    auto plain = SkyObject::MinimizationIntervals(1);
    ASSERT_EQ(plain.size(), 5u);
    // Each step is an eighth of the one before: 1/50, 1/400, 1/3200, 1/25600, 1/204800.
    double divisor = 50;
    for (double step : plain) {
        EXPECT_DOUBLE_EQ(step, 1 / divisor);
        divisor *= 8;
    }
    // The fifth step, about 4.9e-6, is still coarser than 1e-6, so a sixth of about 6.1e-7 is
    // added.
    auto fine = SkyObject::MinimizationIntervals(1, 1e-6);
    ASSERT_EQ(fine.size(), 6u);
    EXPECT_DOUBLE_EQ(fine[4], 1.0 / 204800);
    EXPECT_DOUBLE_EQ(fine[5], 1.0 / 1638400);
    // Coarse accuracy still gives the first five; no accuracy is fine enough
    // for more than eight.
    EXPECT_EQ(SkyObject::MinimizationIntervals(1, 1).size(), 5u);
    auto all = SkyObject::MinimizationIntervals(1, 0);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_DOUBLE_EQ(all[7], 1.0 / (50.0 * 8 * 8 * 8 * 8 * 8 * 8 * 8));
    // The steps scale with the span: 0.5 / 50 = 0.01.
    EXPECT_DOUBLE_EQ(SkyObject::MinimizationIntervals(0.5)[0], 0.01);
}

// In days, about 0.09 s. The checks below allow twice as much.
constexpr double kAccuracy = 1e-6;

// One search: sign +1 looks for a rise and -1 for a set, between from and to. As 0 in expected
// means none, no case may have its real crossing at 0.
struct CrossCase {
    const char* name;
    std::function<double(double)> altitude;
    int sign;
    double from, to;
    double expected; // 0: no crossing
};

TEST(SkyObjectTest, CrossingSearchOnScriptedAltitudes) {
    auto bump = [](double centre) {
        // Above 0 for about 0.0045 d around the centre: shorter than one scan step.
        return [centre](double t) { return 10 * std::cos(2 * M_PI * (t - centre)) - 9.999; };
    };
    // Solves 10 cos(2 pi d) = 9.999 for d, about 0.00225 day, so the rise comes at 0.5037 -
    // 0.00225 = 0.50145. Comparing signs only at the ends of scan steps could miss so short an
    // excursion.
    double bumpHalfWidth = std::acos(0.9999) / (2 * M_PI);
    // The last two cases use an altitude that does cross zero at 0.5, and still expect 0: a window
    // whose end isn't after its start is not searched, nor are its bounds swapped.
    const CrossCase cases[] = {
        {"rising", [](double t) { return (t - 0.3) * 50; }, +1, 0, 1, 0.3},
        {"setting", [](double t) { return (0.62 - t) * 50; }, -1, 0, 1, 0.62},
        {"never up", [](double t) { return -5 - std::sin(t); }, +1, 0, 1, 0},
        {"already up", [](double t) { return 20 + std::sin(6 * t); }, +1, 0, 1, 0},
        {"rising after one day", [](double t) { return (t - 2.5) * 50; }, +1, 0, 3, 2.5},
        {"short excursion", bump(0.5037), +1, 0, 1, 0.5037 - bumpHalfWidth},
        {"up then down, setting", [](double t) { return std::sin(2 * M_PI * t); }, -1, 0.1, 1.1, 0.5},
        {"outside the window", [](double t) { return (t - 1.2) * 50; }, +1, 0, 1, 0},
        {"empty window", [](double t) { return t - 0.5; }, +1, 1, 1, 0},
        {"reversed window", [](double t) { return t - 0.5; }, +1, 1, 0, 0},
    };
    FakeNavigator nav;
    for (const auto& c : cases) {
        ScriptedObject o;
        o.altitude = c.altitude;
        double got = o.GetCrossTime(nav, 0, c.sign, c.from, c.to, kAccuracy);
        if (c.expected == 0) EXPECT_EQ(got, 0) << c.name;
        else EXPECT_NEAR(got, c.expected, 2 * kAccuracy) << c.name;
    }
}

TEST(SkyObjectTest, CrossingSearchUsesTheGivenOrOwnCorrection) {
    FakeNavigator nav;
    ScriptedObject o;
    o.altitude = [](double t) { return t * 10 - 5; };
    o.correction = 1; // up one degree: rises a tenth of a day earlier
    // With 0 as the height to reach, 10t - 5 + 1 = 0 gives 0.4.
    EXPECT_NEAR(o.GetCrossTime(nav, 0, +1, 0, 1, kAccuracy), 0.4, 2 * kAccuracy);
    // The second argument is a height the corrected altitude has to reach: 10t - 5 + 1 = 2 gives
    // 0.6.
    EXPECT_NEAR(o.GetCrossTime(nav, 2, +1, 0, 1, kAccuracy), 0.6, 2 * kAccuracy);
    auto lower = [](double, INavigator&) { return -2.0; };
    // A correction passed in replaces the object's own instead of adding to it: 10t - 5 - 2 = 0
    // gives 0.7.
    EXPECT_NEAR(o.GetCrossTime(nav, 0, +1, 0, 1, lower, kAccuracy), 0.7, 2 * kAccuracy);
    EXPECT_NEAR(o.GetCorrectedAltitude(0.5, nav), 1, 1e-12);
}

// A crossing in the last, clipped scan step used to be bracketed past toJD,
// so the answer could lie after the window.
TEST(SkyObjectTest, CrossingJustBeforeTheEndStaysInsideTheWindow) {
    FakeNavigator nav;
    // At real Julian dates a double resolves only about 5e-10 day, so the smallest offset below,
    // 1e-9, is just two or so representable steps before the end.
    const double from = 2460000.25, to = 2460001.76;
    for (double before : {1e-9, 1e-8, 1e-7, 4e-7, 2e-6}) {
        ScriptedObject o;
        double crossing = to - before;
        o.altitude = [crossing](double t) { return (t - crossing) * 1000; };
        double got = o.GetCrossTime(nav, 0, +1, from, to, kAccuracy);
        EXPECT_GT(got, 0) << before;
        // No tolerance here: the answer must not pass the end even by rounding, while its distance
        // from the true crossing may be up to 2e-6.
        EXPECT_LE(got, to) << before;
        EXPECT_NEAR(got, crossing, 2 * kAccuracy) << before;
    }
}

TEST(SkyObjectTest, AltitudeExtremeSearchFindsTheHighestAndLowest) {
    FakeNavigator nav;
    ScriptedObject o;
    // Highest at 0.3137 and lowest half a day later. The curve is so flat there that 2e-5 day away
    // from the peak the altitude differs by only about 2e-7 degrees, hence the wider tolerance.
    o.altitude = [](double t) { return 30 * std::cos(2 * M_PI * (t - 0.3137)); };
    EXPECT_NEAR(AltitudeExtremeSearch::Find(o, nav, 0, 1, +1), 0.3137, 2e-5);
    EXPECT_NEAR(AltitudeExtremeSearch::Find(o, nav, 0, 1, -1), 0.8137, 2e-5);
    // A monotonic stretch answers its end.
    EXPECT_NEAR(AltitudeExtremeSearch::Find(o, nav, 0.4, 0.6, +1), 0.4, 2e-5);
    o.correction = 0;
    // An empty span answers its own bound, not the 0 that means nothing found in a crossing
    // search.
    EXPECT_EQ(AltitudeExtremeSearch::Find(o, nav, 0.5, 0.5, +1), 0.5);
}

} // namespace

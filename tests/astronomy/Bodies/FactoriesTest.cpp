/*
 * Checks the body models handed out by the factories against the orbit theories they wrap, then
 * checks that OrbitCache reproduces those models. AllBodies gathers the shared instances and feeds
 * the identity test and both cache tests; Expected turns a theory's raw output into the models'
 * units and axes, and Gap measures what is left. The instances live across tests, and the lunar
 * one answers partly from dates asked before, so the accuracy test takes its lunar reference from
 * a fresh model. Random dates come from fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "astronomy/OrbitCache.h"
#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/LunarElp82Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/SaturnMoonsOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/StelL12Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/UranMoonsOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87Orbits.h"
#include "astronomy/Planets/Celestia/Rotation/JupiterRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/SEarthRotationModel.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/JupiterMoons.h"
#include "astronomy/bodies/MarsMoons.h"
#include "astronomy/bodies/NeptuneMoons.h"
#include "astronomy/bodies/PlutoSystem.h"
#include "astronomy/bodies/PrimaryPlanets.h"
#include "astronomy/bodies/SaturnMoons.h"
#include "astronomy/bodies/UranusMoons.h"

using namespace Morvane::Astronomy;
using namespace Morvane::Astronomy::Planets::Celestia;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;

namespace {

constexpr double J2000 = 2451545.0;

// The name does more than label failures: it is passed to OrbitCache, and the accuracy test picks
// out the lunar model by comparing it with "moon".
struct Named {
    std::string name;
    std::shared_ptr<IBodyMath> body;
    std::shared_ptr<IBodyMath> parent; // whose equator is the orbit frame, or none
};

// Every call asks the factories again, so two lists can be compared pointer by pointer. Pluto is
// listed twice, as the heliocentric planet and as the body circling the barycentre it shares with
// Charon.
std::vector<Named> AllBodies() {
    auto& sun = PrimaryPlanets::sun();
    return {
        {"sun", PrimaryPlanets::sun(), nullptr},
        {"earth", PrimaryPlanets::earth(), sun},
        {"moon", PrimaryPlanets::moon(), nullptr},
        {"mercury", PrimaryPlanets::mercury(), sun},
        {"venus", PrimaryPlanets::venus(), sun},
        {"mars", PrimaryPlanets::mars(), sun},
        {"jupiter", PrimaryPlanets::jupiter(), sun},
        {"saturn", PrimaryPlanets::saturn(), sun},
        {"uranus", PrimaryPlanets::uranus(), sun},
        {"neptune", PrimaryPlanets::neptune(), sun},
        {"pluto", PrimaryPlanets::pluto(), sun},
        {"phobos", MarsMoons::phobos(), PrimaryPlanets::mars()},
        {"deimos", MarsMoons::deimos(), PrimaryPlanets::mars()},
        {"callisto", JupiterMoons::callisto(), nullptr},
        {"ganymede", JupiterMoons::ganymede(), nullptr},
        {"europa", JupiterMoons::europa(), nullptr},
        {"io", JupiterMoons::io(), nullptr},
        {"hyperion", SaturnMoons::hyperion(), PrimaryPlanets::saturn()},
        {"iapetus", SaturnMoons::iapetus(), PrimaryPlanets::saturn()},
        {"titan", SaturnMoons::titan(), PrimaryPlanets::saturn()},
        {"rhea", SaturnMoons::rhea(), PrimaryPlanets::saturn()},
        {"dione", SaturnMoons::dione(), PrimaryPlanets::saturn()},
        {"tethys", SaturnMoons::tethys(), PrimaryPlanets::saturn()},
        {"enceladus", SaturnMoons::enceladus(), PrimaryPlanets::saturn()},
        {"mimas", SaturnMoons::mimas(), PrimaryPlanets::saturn()},
        {"oberon", UranusMoons::oberon(), PrimaryPlanets::uranus()},
        {"titania", UranusMoons::titania(), PrimaryPlanets::uranus()},
        {"umbriel", UranusMoons::umbriel(), PrimaryPlanets::uranus()},
        {"ariel", UranusMoons::ariel(), PrimaryPlanets::uranus()},
        {"miranda", UranusMoons::miranda(), PrimaryPlanets::uranus()},
        {"triton", NeptuneMoons::triton(), PrimaryPlanets::neptune()},
        {"larissa", NeptuneMoons::larissa(), PrimaryPlanets::neptune()},
        {"proteus", NeptuneMoons::proteus(), PrimaryPlanets::neptune()},
        {"nereid", NeptuneMoons::nereid(), PrimaryPlanets::neptune()},
        {"pluto-barycentric", PlutoSystem::pluto(), nullptr},
        {"charon", PlutoSystem::charon(), nullptr},
    };
}

// The theory's kilometres in (X, Z, -Y), out of the orbit frame, to Earth radii with x negated.
Vector3D Expected(const Vector3D& km, const QuaternionD& frame) {
    // The negation of x is a mirror, which no quaternion can express, so it stays a separate step
    // after the rotation; done first, it would give another vector for most frames. With the
    // identity, (6371, 0, 12742) km becomes (-1, 0, 2).
    Vector3D v = QuaternionD::Conjugate(frame) * (km * (1 / 6371.0));
    return {-v.x, v.y, v.z};
}

// The result is in Earth radii, so the 1e-9 used below is about 6 mm.
double Gap(const Vector3D& a, const Vector3D& b) { return (a - b).magnitude(); }

TEST(Factories, EveryModelIsBuiltOnce) {
    // Both lists stay alive during the comparison, so a model built anew could not reuse a freed
    // address and pass for the same object.
    auto first = AllBodies(), second = AllBodies();
    ASSERT_EQ(first.size(), 36u);
    for (size_t i = 0; i < first.size(); ++i) {
        // Two null pointers would compare equal, so the test stops here before the identity check.
        ASSERT_TRUE(first[i].body) << first[i].name;
        EXPECT_EQ(first[i].body.get(), second[i].body.get()) << first[i].name;
    }
    // The two Plutos orbit different centres and must not share an instance.
    EXPECT_EQ(PrimaryPlanets::pluto().get() == PlutoSystem::pluto().get(), false);
}

TEST(Factories, SunIsTheOrigin) {
    auto& sun = PrimaryPlanets::sun();
    for (double jd : {0.0, J2000, 2470000.5}) EXPECT_EQ(sun->GetPosition(jd).magnitude(), 0.0);
    // Zero stands for "no orbit"; OrbitCache has to accept it without deriving a zero step.
    EXPECT_EQ(sun->OrbitPeriod(J2000), 0.0);
    // The period went through single precision: 25.05f is about 25.0499992, too far from 25.05 for
    // EXPECT_DOUBLE_EQ but within the 1e-6 of the next check.
    EXPECT_DOUBLE_EQ(sun->RotationPeriod(), static_cast<double>(25.05f));
    EXPECT_NEAR(sun->RotationPeriod(), 25.05, 1e-6);
    // The Sun's pole is the ecliptic pole, so its equator frame is the ecliptic.
    QuaternionD q = sun->GetEquatorOrientation(J2000);
    // q and -q are the same rotation, so w may be 1 or -1 for the identity.
    EXPECT_NEAR(std::abs(q.w), 1, 1e-12);
}

TEST(Factories, PlanetsAreTheirVsopHeliocentricPositions) {
    const std::pair<const char*, std::shared_ptr<IBodyMath>> planets[] = {
        {"vsop87-mercury", PrimaryPlanets::mercury()}, {"vsop87-venus", PrimaryPlanets::venus()},
        {"vsop87-earth", PrimaryPlanets::earth()},     {"vsop87-mars", PrimaryPlanets::mars()},
        {"vsop87-jupiter", PrimaryPlanets::jupiter()}, {"vsop87-saturn", PrimaryPlanets::saturn()},
        {"vsop87-uranus", PrimaryPlanets::uranus()},   {"vsop87-neptune", PrimaryPlanets::neptune()}};
    // Each planet is compared with an orbit created here by name, so a factory wired to the wrong
    // series fails at both dates.
    for (const auto& [name, body] : planets) {
        auto orbit = VSOP87Orbits::CreateVSOP87Orbit(name);
        for (double jd : {J2000, 2460000.5}) {
            Vector3D expected = Expected(orbit->positionAtTime(jd), QuaternionD::identity());
            // The tolerance grows with distance, giving near and far planets the same relative
            // accuracy; for the Earth it is about 0.15 km.
            EXPECT_LT(Gap(body->GetPosition(jd), expected), 1e-9 * expected.magnitude()) << name;
        }
        // The factor is 1 / 6371, from kilometres to Earth radii.
        EXPECT_DOUBLE_EQ(body->OrbitSize(J2000), orbit->getBoundingRadius() * 0.0001569612305760477);
        EXPECT_DOUBLE_EQ(body->OrbitPeriod(J2000), orbit->getPeriod());
    }
    // The Earth is about 1 AU from the Sun, in Earth radii.
    EXPECT_NEAR(PrimaryPlanets::earth()->GetPosition(J2000).magnitude(), 23481 * 0.9833, 30);
}

TEST(Factories, MoonAndMoonsAtJ2000AreTheirTheoriesInEarthRadii) {
    LunarElp82Orbit elp;
    EXPECT_LT(
        Gap(PrimaryPlanets::moon()->GetPosition(J2000), Expected(elp.positionAtTime(J2000), QuaternionD::identity())),
        1e-9);
    // The ids run outward from Io at 0 to Callisto at 3, the reverse of the order in AllBodies.
    // These orbits need no equator frame, so the identity is passed.
    const std::pair<int, std::shared_ptr<IBodyMath>> galilean[] = {{0, JupiterMoons::io()},
                                                                   {1, JupiterMoons::europa()},
                                                                   {2, JupiterMoons::ganymede()},
                                                                   {3, JupiterMoons::callisto()}};
    for (const auto& [id, body] : galilean) {
        StelL12Orbit orbit(id);
        EXPECT_LT(Gap(body->GetPosition(J2000), Expected(orbit.positionAtTime(J2000), QuaternionD::identity())), 1e-9)
            << id;
    }
    // The frame is read from the planet model itself, so these checks settle which equator the
    // moons follow, not how that equator is tilted. Its date must be that of the positions, as the
    // equator can move with time.
    QuaternionD saturnEquator = PrimaryPlanets::saturn()->GetEquatorOrientation(J2000);
    SaturnMoonsOrbit::TitanOrbit titan;
    SaturnMoonsOrbit::MimasOrbit mimas;
    SaturnMoonsOrbit::HyperionOrbit hyperion;
    EXPECT_LT(Gap(SaturnMoons::titan()->GetPosition(J2000), Expected(titan.positionAtTime(J2000), saturnEquator)),
              1e-9);
    EXPECT_LT(Gap(SaturnMoons::mimas()->GetPosition(J2000), Expected(mimas.positionAtTime(J2000), saturnEquator)),
              1e-9);
    EXPECT_LT(Gap(SaturnMoons::hyperion()->GetPosition(J2000), Expected(hyperion.positionAtTime(J2000), saturnEquator)),
              1e-9);
    QuaternionD uranusEquator = PrimaryPlanets::uranus()->GetEquatorOrientation(J2000);
    for (int i = 0; i < 5; ++i) {
        // Index 0 is Miranda and 4 is Oberon; the body array must keep this order, again the
        // reverse of AllBodies.
        auto orbit = UranMoonsOrbit::CreateUranianSatelliteOrbit(i);
        std::shared_ptr<IBodyMath> body[5] = {UranusMoons::miranda(), UranusMoons::ariel(), UranusMoons::umbriel(),
                                              UranusMoons::titania(), UranusMoons::oberon()};
        EXPECT_LT(Gap(body[i]->GetPosition(J2000), Expected(orbit->positionAtTime(J2000), uranusEquator)), 1e-9) << i;
    }
    QuaternionD marsEquator = PrimaryPlanets::mars()->GetEquatorOrientation(J2000);
    // The elements are spelled out here instead of being read from the factory, so a changed
    // number on that side shows as a gap.
    EllipticalOrbit phobos(9235.60428, 0.0151, 1.082, 16.946, 157.116, 271.138, 0.31891023, 2455198);
    EXPECT_LT(Gap(MarsMoons::phobos()->GetPosition(J2000), Expected(phobos.positionAtTime(J2000), marsEquator)), 1e-9);
    QuaternionD neptuneEquator = PrimaryPlanets::neptune()->GetEquatorOrientation(J2000);
    EllipticalOrbit triton(354757.17961, 2.285e-5, 156.82624, 147.899288, 293.0924, 315.726316, 5.8768541, 2447763.5);
    EXPECT_LT(Gap(NeptuneMoons::triton()->GetPosition(J2000), Expected(triton.positionAtTime(J2000), neptuneEquator)),
              1e-9);
    // Charon's ellipse is turned by BodyMath::EquatorFrame(), not by a planet's equator as with
    // the moons above.
    EllipticalOrbit charon(17466.3345384, 0.003484, 96.168, 223.0539, 157.92, -123.0139, 6.387206, 2452600.5);
    EXPECT_LT(Gap(PlutoSystem::charon()->GetPosition(J2000),
                  Expected(charon.positionAtTime(J2000), BodyMath::EquatorFrame()->getOrientation(J2000))),
              1e-9);
}

TEST(Factories, RotationModelsAndPeriods) {
    // IBodyMath pointers are cast down to BodyMath to reach Rotation(). The cast gives null for
    // any other class, so it is checked before use.
    auto* earth = dynamic_cast<BodyMath*>(PrimaryPlanets::earth().get());
    ASSERT_TRUE(earth);
    EXPECT_TRUE(dynamic_cast<SEarthRotationModel*>(earth->Rotation().get()));
    auto* jupiter = dynamic_cast<BodyMath*>(PrimaryPlanets::jupiter().get());
    EXPECT_TRUE(dynamic_cast<JupiterRotationModel*>(jupiter->Rotation().get()));
    EXPECT_DOUBLE_EQ(PrimaryPlanets::saturn()->RotationPeriod(), 0.44400925916666667);
    // The period is a plain length in days: Venus turns backwards, yet the value is positive.
    EXPECT_NEAR(PrimaryPlanets::venus()->RotationPeriod(), 243.0, 0.02);
    EXPECT_DOUBLE_EQ(JupiterMoons::io()->RotationPeriod(), 1.769137799754121);
    EXPECT_DOUBLE_EQ(SaturnMoons::hyperion()->RotationPeriod(), 5.0);
    EXPECT_DOUBLE_EQ(NeptuneMoons::nereid()->RotationPeriod(), 0.48);
    // Around the barycentre Pluto keeps Charon's period of 6.387206 days; around the Sun it needs
    // 90602 days, about 248 years.
    EXPECT_DOUBLE_EQ(PlutoSystem::pluto()->OrbitPeriod(J2000), 6.387206);
    EXPECT_DOUBLE_EQ(PrimaryPlanets::pluto()->OrbitPeriod(J2000), 90602.24500390254);
    // The heliocentric Pluto is 30-49 AU out; the barycentric one a few hundred km.
    EXPECT_GT(PrimaryPlanets::pluto()->GetPosition(J2000).magnitude(), 29 * 23481.0);
    // The position is in Earth radii, so 6371 brings it back to kilometres.
    EXPECT_NEAR(PlutoSystem::pluto()->GetPosition(J2000).magnitude() * 6371, 2035.98, 20);
}

// Over random dates the cache, as the sky builds it (not regular, accuracy 1),
// stays within 0.5" of each body's model as seen from its parent, the Moon
// within 1 km of the lunar theory. One year densely, two centuries sparsely (cold reads, jumps).
TEST(Factories, SplineCacheAgreesWithDirectEvaluation) {
    // For small angles gap / r is the angle in radians, so the limit is converted too, to about
    // 2.4e-6.
    constexpr double HalfArcsecond = 0.5 * 4.84813681109536e-06;
    constexpr double KmPerEarthRadius = 6371.0;
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> year(2460000.5, 2460000.5 + 365.25);
    // The span is 73050 days, 200 years of 365.25 days from the start of 1900.
    std::uniform_real_distribution<double> centuries(2415020.5, 2488070.5);
    double largest = 0, moonKm = 0;
    std::string largestName;
    for (const Named& n : AllBodies()) {
        // Each body gets a cache of its own, with no parent function, so the positions compared
        // are relative ones.
        OrbitCache cache(n.name, n.body, nullptr, false, 1);
        double worst = 0;
        for (int i = 0; i < 400; ++i) {
            // The first 300 dates crowd into one year, where nodes are likely to be reused; the
            // last 100 jump across two centuries and mostly meet an empty stretch of the table.
            double jd = i < 300 ? year(rng) : centuries(rng);
            Vector3D cached = cache.GetPositionFromCache(jd);
            // The lunar model interpolates its theory on a one-hour grid that
            // follows the dates asked; a fresh model answers the theory itself.
            Vector3D exact = n.name == "moon" ? PrimaryPlanets::CreateMoon()->GetPosition(jd) : n.body->GetPosition(jd);
            double r = exact.magnitude();
            double gap = Gap(cached, exact);
            // The Moon is measured in kilometres and leaves worst at 0, so its check is the one
            // after the loop. One kilometre at its mean distance is about 0.54 arcseconds, close
            // to the limit for the others.
            if (n.name == "moon") moonKm = std::max(moonKm, gap * KmPerEarthRadius);
            else worst = std::max(worst, r > 0 ? gap / r : gap);
        }
        EXPECT_LT(worst, HalfArcsecond) << n.name;
        if (worst > largest) {
            largest = worst;
            largestName = n.name;
        }
    }
    EXPECT_LT(moonKm, 1.0);
    std::printf("Spline cache: largest angle %.3g\" (%s), Moon %.3f km\n", largest / 4.84813681109536e-06,
                largestName.c_str(), moonKm);
}

} // namespace

namespace {

// A position's three components, to compare to the last bit.
std::array<double, 3> Bits(const Vector3D& v) { return {v.x, v.y, v.z}; }

} // namespace

// The cache answers a date the same, to the last bit, however the sky got
// there: a one-year jump straight to it, a walk of seven-minute frames over
// three days while other code asks the shared model directly (the lunar
// model interpolates between requests less than two hours apart), or after
// reads all over two centuries, in reverse order.
TEST(Factories, SplineCacheIsTheSameWhetherJumpedToOrWalkedTo) {
    const double jump = 2460000.5 + 365.25;
    // The dates include neighbours one and two minutes apart, which fall close together between
    // nodes, and others up to 1.9 days on, where further nodes may be needed.
    const double targets[] = {jump, jump + 1.0 / 1440, jump + 2.0 / 1440, jump + 0.37, jump + 1.9};
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> centuries(2415020.5, 2488070.5);
    for (const Named& n : AllBodies()) {
        OrbitCache jumped(n.name, n.body, nullptr, false, 1);
        // This read fills the table a year away, so the first target is a real jump and not a
        // first request.
        jumped.GetPositionFromCache(jump - 365.25);
        OrbitCache walked(n.name, n.body, nullptr, false, 1);
        const double step = 7.0 / 1440;
        // The walk takes 618 frames, i = 0 to 617. The last is 4319 minutes in, one minute before
        // the jump date.
        for (int i = 0; i * step < 3.0; ++i) {
            const double jd = jump - 3.0 + i * step;
            // Dates a day or so ahead, where the walk's next nodes lie.
            n.body->GetPosition(jd + 1.0 + 0.05 * (i % 10));
            walked.GetPositionFromCache(jd);
        }
        OrbitCache scattered(n.name, n.body, nullptr, false, 1);
        for (int i = 0; i < 200; ++i) {
            scattered.GetPositionFromCache(centuries(rng));
        }
        // The jumped cache supplies the reference for both others, so this loop has to finish
        // before the reverse one reads the array.
        std::array<double, 3> fromJump[std::size(targets)];
        for (std::size_t k = 0; k < std::size(targets); ++k) {
            fromJump[k] = Bits(jumped.GetPositionFromCache(targets[k]));
            EXPECT_EQ(Bits(walked.GetPositionFromCache(targets[k])), fromJump[k]) << n.name << " date " << k;
        }
        // The index is unsigned, so it is tested before it is lowered: the loop sees 4 down to 0
        // and ends without using the wrapped value. Going backwards makes the cache meet the
        // targets from the other side.
        for (std::size_t k = std::size(targets); k-- > 0;) {
            EXPECT_EQ(Bits(scattered.GetPositionFromCache(targets[k])), fromJump[k]) << n.name << " date " << k;
        }
    }
}

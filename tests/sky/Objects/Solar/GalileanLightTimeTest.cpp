#include "sky/DezOdirBase.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "tests/sky/RealSkyFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Morvane::Sky;
using Vector3D = Morvane::MathLib::Vector3D;

constexpr double kArcsecPerRadian = 206264.806;

// Jupiter's four large moons from Tokyo by python3-ephem 4.1.4 (pressure 0):
// each moon's offsets x (east) and y (south) in Jupiter radii, and Jupiter's
// angular radius in arcseconds. Light takes 35 to 48 minutes from Jupiter on
// these dates, and Io moves up to 8 arcseconds across it in that time.
struct Instant {
    const char* utc;
    double jd;
    double jupiterRadiusArcsec;
    double x[4], y[4];
};
constexpr Instant kInstants[] = {
    {"2026-01-12 13:00",
     2461052.5 + 13.0 / 24,
     23.2373,
     {4.1182, -8.9006, 14.7995, -19.1043},
     {0.5981, -1.5194, 2.5485, -2.8511}},
    {"2026-03-20 10:00",
     2461119.5 + 10.0 / 24,
     20.1302,
     {-2.2772, -3.0029, -9.6977, -21.2071},
     {-0.4431, -0.2580, -1.0064, -2.5002}},
    {"2026-05-15 09:00",
     2461175.5 + 9.0 / 24,
     17.1110,
     {-1.7648, 8.9355, 7.3266, -1.3566},
     {-0.1939, 1.6880, 1.6447, -0.7105}},
    {"2026-11-05 19:00",
     2461349.5 + 19.0 / 24,
     18.1275,
     {1.5162, 7.9441, -13.3010, 20.4602},
     {0.6203, 3.0928, -5.3207, 7.9419}},
};
// Catalogue ids of Io, Europa, Ganymede and Callisto; Jupiter is 5.
constexpr int kMoonIds[] = {54, 53, 52, 51};
constexpr const char* kMoonNames[] = {"Io", "Europa", "Ganymede", "Callisto"};
// Two pixels of a 1920-pixel view 0.3 degrees across, in arcseconds.
constexpr double kTwoPixels = 2 * 0.3 * 3600 / 1920;

class GalileanLightTime : public SkyTestSupport::RealSky {
protected:
    void TearDown() override {
        DezOdirBase::ResetForTests();
        RealSky::TearDown();
    }
    // Where the observer sees a body, from its own place.
    Vector3D Seen(int id, double jd, bool lightTime) {
        DezOdirBase::Instance().GetSimulateLightSpeed.Set([lightTime] { return lightTime; });
        const auto navigator = NavigatorAt({"Tokyo", 35.6762, 139.6503, "Asia/Tokyo"});
        return byId_.at(id)->GetPosition(jd, *navigator) - navigator->Position(jd);
    }
    // Two bodies' distance on the sky, arcseconds.
    double Separation(int a, int b, double jd, bool lightTime) {
        return Vector3D::Angle(Seen(a, jd, lightTime), Seen(b, jd, lightTime)) * kArcsecPerRadian;
    }
};

// Each moon's distance from Jupiter within two pixels, and the distances
// between the moons, pin the drawn figure down to a mirror image.
TEST_F(GalileanLightTime, SeenALightTimeLateTheMoonsStandWhereEphemPutsThem) {
    for (int id : kMoonIds) ASSERT_TRUE(byId_.count(id)) << id;
    double worstWithout = 0;
    for (const Instant& at : kInstants) {
        SCOPED_TRACE(at.utc);
        // Index 4 is Jupiter, at the origin of the offsets.
        auto x = [&at](int i) { return i == 4 ? 0.0 : at.x[i]; };
        auto y = [&at](int i) { return i == 4 ? 0.0 : at.y[i]; };
        auto id = [](int i) { return i == 4 ? 5 : kMoonIds[i]; };
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j <= 4; ++j) {
                const double expected = std::hypot(x(i) - x(j), y(i) - y(j)) * at.jupiterRadiusArcsec;
                // Two moons may each be off by up to the bound; ephem's Callisto stands 0.9 arcseconds further out.
                EXPECT_NEAR(Separation(id(i), id(j), at.jd, true), expected, j == 4 ? kTwoPixels : 1.5 * kTwoPixels)
                    << kMoonNames[i] << " to " << (j == 4 ? "Jupiter" : kMoonNames[j]);
                worstWithout = std::max(worstWithout, std::fabs(Separation(id(i), id(j), at.jd, false) - expected));
            }
    }
    // Drawn where they are rather than where they were, the moons are several arcseconds out.
    EXPECT_GT(worstWithout, 4.0);
}

// The Moon's light takes 1.3 seconds, in which it moves under an arcsecond. Taking
// the Earth where it is now rather than where it was when the light left would move
// the Moon by the aberration of the Earth's motion, several arcseconds.
TEST_F(GalileanLightTime, TheMoonIsSeenFromWhereTheEarthWasWhenItsLightLeft) {
    EXPECT_LT(Vector3D::Angle(Seen(31, kInstants[0].jd, true), Seen(31, kInstants[0].jd, false)) * kArcsecPerRadian,
              1.0);
}

} // namespace

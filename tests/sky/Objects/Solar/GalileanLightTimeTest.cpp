#include "sky/DezOdirBase.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "tests/sky/RealSkyFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Morvane::Sky;
using Vector3D = Morvane::MathLib::Vector3D;

constexpr double kArcsecPerRadian = 206264.806;

// Jupiter's four large moons from Tokyo on 2026-01-12 13:00 UTC, by python3-ephem
// 4.1.4 (pressure 0): the moons' offsets x and y in Jupiter radii and Jupiter's
// angular radius, 23.2373 arcseconds. Light takes 35.2 minutes from Jupiter then,
// and Io moves about 8 arcseconds across it in that time.
struct GalileanMoon {
    int id;
    const char* name;
    double x, y;
};
constexpr GalileanMoon kMoons[] = {
    {54, "Io", 4.1182, 0.5981},
    {53, "Europa", -8.9006, -1.5194},
    {52, "Ganymede", 14.7995, 2.5485},
    {51, "Callisto", -19.1043, -2.8511},
};
constexpr double kJupiterRadiusArcsec = 23.2373;
constexpr double kJd = 2461053.0 + 1.0 / 24.0; // 2026-01-12 13:00 UTC
// Two pixels of a 1920-pixel view 0.3 degrees across, in arcseconds.
constexpr double kTwoPixels = 2 * 0.3 * 3600 / 1920;

class GalileanLightTime : public SkyTestSupport::RealSky {
protected:
    void TearDown() override {
        DezOdirBase::ResetForTests();
        RealSky::TearDown();
    }
    // Where the observer sees a body, from its own place.
    Vector3D Seen(int id, bool lightTime) {
        DezOdirBase::Instance().GetSimulateLightSpeed.Set([lightTime] { return lightTime; });
        const auto navigator = NavigatorAt({"Tokyo", 35.6762, 139.6503, "Asia/Tokyo"});
        return byId_.at(id)->GetPosition(kJd, *navigator) - navigator->Position(kJd);
    }
    // The moon's distance from Jupiter on the sky, arcseconds.
    double Separation(int id, bool lightTime) {
        return Vector3D::Angle(Seen(5, lightTime), Seen(id, lightTime)) * kArcsecPerRadian;
    }
};

TEST_F(GalileanLightTime, SeenALightTimeLateTheMoonsStandWhereEphemPutsThem) {
    for (const GalileanMoon& m : kMoons) {
        ASSERT_TRUE(byId_.count(m.id)) << m.name;
        const double expected = std::hypot(m.x, m.y) * kJupiterRadiusArcsec;
        EXPECT_NEAR(Separation(m.id, true), expected, kTwoPixels) << m.name;
    }
    // Drawn where it is rather than where it was, Io is several arcseconds out.
    const double io = std::hypot(kMoons[0].x, kMoons[0].y) * kJupiterRadiusArcsec;
    EXPECT_GT(std::fabs(Separation(54, false) - io), 4.0);
}

// The Moon's light takes 1.3 seconds, in which it moves under an arcsecond. Taking
// the Earth where it is now rather than where it was when the light left would move
// the Moon by the aberration of the Earth's motion, several arcseconds.
TEST_F(GalileanLightTime, TheMoonIsSeenFromWhereTheEarthWasWhenItsLightLeft) {
    EXPECT_LT(Vector3D::Angle(Seen(31, true), Seen(31, false)) * kArcsecPerRadian, 1.0);
}

} // namespace

#include "sky/Objects/INavigator.h"
#include "tests/sky/RealSkyFixture.h"

#include <gtest/gtest.h>

namespace {

using PlanetRiseSetAltitude = SkyTestSupport::RealSky;

// The rise-set altitude is worked out over one position; it must stay the
// plain sum of the altitude and the correction, bit for bit, or rise and set
// searches would move.
TEST_F(PlanetRiseSetAltitude, IsExactlyTheAltitudePlusTheCorrection) {
    ASSERT_GE(byId_.size(), 9u) << "the Sun, the planets and the Moon";
    for (const auto& place : SkyTestSupport::ReferencePlaces()) {
        auto navigator = NavigatorAt(place);
        for (const auto& [id, body] : byId_) {
            if (id == 3) continue; // the observer's own planet
            for (double jd = 2461041.5; jd < 2461041.5 + 365; jd += 36.7) {
                const double sum = body->GetAltitude(jd, *navigator) + body->GetRiseSetCorrection(jd, *navigator);
                EXPECT_EQ(body->GetCorrectedAltitude(jd, *navigator), sum) << place.name << " body " << id << " " << jd;
            }
        }
    }
}

} // namespace

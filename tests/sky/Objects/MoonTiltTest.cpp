#include "sky/Objects/MoonObjectCalculator.h"
#include "tests/sky/RealSkyFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Morvane::Sky::MoonObjectCalculator;
using SkyTestSupport::Num;

using MoonTilt = SkyTestSupport::RealSky;

// The tilt of the Moon's pole against the zenith beside the one from ephem's
// parallactic angle and the IAU lunar pole, at varied hours of a month, both
// measured the same way round. Taking the pole through the inverse of the
// body rotation made it circle the true pole once a month, up to 3 degrees off.
TEST_F(MoonTilt, AgreesWithThePoleAndTheParallacticAngle) {
    double worst = 0;
    for (int p : {0, 2}) { // Berlin and Sydney: the tilt turns the other way in the south
        const auto& place = SkyTestSupport::ReferencePlaces()[p];
        auto nav = NavigatorAt(place);
        std::vector<double> dates;
        for (double jd = 2461041.5; jd < 2461071.5; jd += 1.37) dates.push_back(jd);
        std::string error;
        std::vector<std::string> args = {Num(place.latitude), Num(place.longitude)};
        for (double jd : dates) args.push_back(Num(jd));
        const auto ref = SolarTestSupport::RunReference("reference/moon_tilt_reference.py", args, error);
        ASSERT_EQ(ref.size(), dates.size()) << "scripts/setup installs python3-ephem: " << error;
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const double ours = MoonObjectCalculator::Angle(Moon(), dates[i], *nav) * 180 / 3.141592653589793;
            const double diff = std::fabs(std::remainder(ours - ref[i], 360.0));
            worst = std::max(worst, diff);
            EXPECT_LT(diff, 1.0) << place.name << " " << Num(dates[i]);
        }
    }
    std::printf("largest tilt difference: %.2f degrees\n", worst);
}

} // namespace

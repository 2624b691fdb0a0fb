/*
 * Compares Sgp4Orbit with python3-sgp4 under WGS-84 and checks that WGS-72 gives another position.
 * One Python run prints the rows for all sets, and the test reads them back as one stream. Both
 * sides must therefore walk the same sets and times in the same order.
 */
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "astronomy/norad/Sgp4Orbit.h"
#include "tests/astronomy/Norad/SatelliteFixtures.h"
#include "tests/astronomy/PythonReference.h"

using namespace Morvane::Astronomy::Norad;

// python3-sgp4 with WGS-84 over a day, hourly, for every fixture set.
TEST(Wgs84Propagation, MatchesPythonSgp4WithinAMillimetre) {
    ASSERT_TRUE(NoctiloTest::HasPythonModule("sgp4")) << "python3-sgp4 missing: run scripts/setup";
    auto sets = NoctiloTest::LoadGpredictSets();
    ASSERT_GE(sets.size(), 12u);
    std::string script = "from sgp4.api import Satrec, WGS84\nimport sys\n";
    // The script is passed to the shell inside double quotes, so its own strings use single
    // quotes.
    for (const auto& s : sets)
        script += "s = Satrec.twoline2rv('" + s.Line1() + "', '" + s.Line2() +
                  "', WGS84)\n"
                  "for t in range(0, 1441, 60):\n"
                  "    e, r, v = s.sgp4_tsince(t)\n"
                  "    print(e, '%.9f %.9f %.9f %.12f %.12f %.12f' % (tuple(r) + tuple(v)))\n";
    std::string out = NoctiloTest::RunCommand("/usr/bin/python3 -c \"" + script + "\"");
    std::istringstream rows(out);
    for (const auto& s : sets) {
        Sgp4Orbit orbit(s, GravityModel::Wgs84());
        // This gives 25 rows per set, as does Python's range(0, 1441, 60), which leaves its end
        // out.
        for (int t = 0; t <= 1440; t += 60) {
            int e;
            double r[3], v[3];
            // A short or unreadable row ends the test, because later reads would no longer line
            // up.
            ASSERT_TRUE(rows >> e >> r[0] >> r[1] >> r[2] >> v[0] >> v[1] >> v[2]) << s.Name();
            PropagationResult got = orbit.Propagate(t);
            EXPECT_EQ(static_cast<int>(got.error), e) << s.Name() << " t " << t;
            // Positions are in kilometres, so 1e-6 is one millimetre; the nine printed decimals
            // keep the rounding well below it.
            EXPECT_NEAR(got.position.x, r[0], 1e-6) << s.Name() << " t " << t;
            EXPECT_NEAR(got.position.y, r[1], 1e-6) << s.Name() << " t " << t;
            EXPECT_NEAR(got.position.z, r[2], 1e-6) << s.Name() << " t " << t;
            EXPECT_NEAR(got.velocity.x, v[0], 1e-9) << s.Name() << " t " << t;
            EXPECT_NEAR(got.velocity.y, v[1], 1e-9) << s.Name() << " t " << t;
            EXPECT_NEAR(got.velocity.z, v[2], 1e-9) << s.Name() << " t " << t;
        }
    }
}

// The two models differ by tens of metres at LEO; using the wrong one must show.
TEST(Wgs84Propagation, DiffersFromWgs72) {
    auto iss = NoctiloTest::FindSet("ISS (ZARYA)");
    auto a = Sgp4Orbit(iss, GravityModel::Wgs84()).Propagate(1440.0).position;
    auto b = Sgp4Orbit(iss, GravityModel::Wgs72()).Propagate(1440.0).position;
    double d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    // The bound is 5 metres, below the expected difference.
    EXPECT_GT(d, 0.005);
}

/*
 * Checks the SGP4 propagator row by row against a reference set of 33 cases. For each case the
 * test parses two lines, builds an orbit with WGS72 constants and lets Drive step it through time.
 * The final error code is compared first, then the number of rows, then each time, position and
 * velocity.
 */
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "astronomy/norad/Sgp4Orbit.h"
#include "tests/astronomy/Norad/VerificationSet.h"

using namespace Morvane::Astronomy::Norad;

namespace {

// Runs the verification driver's time sequence: epoch first, then start to
// stop by step (the last step shortened), stopping at the first error.
struct DriverRun {
    // A failed result at epoch is kept as the only row. A later failed result is left out, so the
    // rows then end at the last good time.
    std::vector<std::pair<double, PropagationResult>> rows;
    int finalError = 0;
};

DriverRun Drive(const Sgp4Orbit& orbit, const NoctiloTest::VerificationCase& c) {
    DriverRun run;
    PropagationResult first = orbit.Propagate(0.0);
    run.rows.push_back({0.0, first});
    if (!first.Ok()) {
        run.finalError = static_cast<int>(first.error);
        return run;
    }
    double t = c.startMin;
    // The loop adds a step before it propagates, so a start of 120 with step 120 goes back to 0
    // and yields 120 first. A start of zero is not moved back, as the epoch row already covers it.
    if (std::fabs(t) > 1e-8) t -= c.stepMin;
    while (t < c.stopMin) {
        t += c.stepMin;
        // Stop 100 with step 30 gives 30, 60, 90 and 100. Landing exactly on the stop also ends
        // the loop.
        if (t > c.stopMin) t = c.stopMin;
        PropagationResult r = orbit.Propagate(t);
        if (!r.Ok()) {
            run.finalError = static_cast<int>(r.error);
            break;
        }
        run.rows.push_back({t, r});
    }
    return run;
}

} // namespace

TEST(Sgp4Verification, EveryRowWithinAMillimetreAndAMicrometrePerSecond) {
    auto cases = NoctiloTest::LoadVerificationSet();
    ASSERT_EQ(cases.size(), 33u);
    // Catalogue number and occurrence -> error code at the step after the last row.
    std::map<std::pair<int, int>, int> expectedErrors = {{{22312, 0}, 1}, {{28350, 0}, 1}, {{28872, 0}, 6},
                                                         {{29141, 0}, 6}, {{20413, 1}, 6}, {{33333, 0}, 4},
                                                         {{33334, 0}, 3}};
    std::map<int, int> seen;
    double worstR = 0, worstV = 0;
    for (const auto& c : cases) {
        std::string error;
        auto set = ElementSet::Parse("", c.line1, c.line2, &error);
        ASSERT_TRUE(set) << c.line1 << ": " << error;
        // Counts from 0 for each catalogue number, so the entry {20413, 1} applies to the second
        // case of 20413 only.
        int occurrence = seen[set->CatalogNumber()]++;
        SCOPED_TRACE("catalogue " + std::to_string(set->CatalogNumber()));
        Sgp4Orbit orbit(*set, GravityModel::Wgs72());
        DriverRun run = Drive(orbit, c);

        auto it = expectedErrors.find({set->CatalogNumber(), occurrence});
        EXPECT_EQ(run.finalError, it == expectedErrors.end() ? 0 : it->second);
        // An error at epoch prints a stale row; there is nothing of ours to compare.
        if (run.finalError != 0 && run.rows.size() == 1 && !run.rows[0].second.Ok()) continue;
        // This must be fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(run.rows.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const auto& want = c.rows[i];
            const auto& [t, got] = run.rows[i];
            ASSERT_NEAR(t, want.t, 1e-9);
            double gr[3] = {got.position.x, got.position.y, got.position.z};
            double gv[3] = {got.velocity.x, got.velocity.y, got.velocity.z};
            for (int k = 0; k < 3; ++k) {
                worstR = std::max(worstR, std::fabs(gr[k] - want.r[k]));
                worstV = std::max(worstV, std::fabs(gv[k] - want.v[k]));
                EXPECT_NEAR(gr[k], want.r[k], 1e-6) << "t " << t << " axis " << k;
                EXPECT_NEAR(gv[k], want.v[k], 1e-9) << "t " << t << " axis " << k;
            }
        }
    }
    RecordProperty("worst_position_km", std::to_string(worstR));
    RecordProperty("worst_velocity_km_s", std::to_string(worstV));
    std::printf("worst position %.3g km, velocity %.3g km/s\n", worstR, worstV);
}

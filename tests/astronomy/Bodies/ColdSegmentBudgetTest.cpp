#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "astronomy/ColdSegmentBudget.h"
#include "astronomy/OrbitCache.h"
#include "astronomy/bodies/BaseBodyMath.h"

using namespace Morvane::Astronomy;
using Morvane::MathLib::Vector3D;

namespace {

// An eccentric-looking path that counts its evaluations.
class CountingBody : public BaseBodyMath {
public:
    explicit CountingBody(double period) {
        orbitPeriod = period;
        orbitSize = 10;
    }
    Vector3D GetPosition(double jd) override {
        ++calls;
        const double a = 2 * M_PI * jd / orbitPeriod;
        return {10 * std::cos(a), 0.5 * std::sin(a / 3) + 0.2 * std::cos(2 * a), 7 * std::sin(a)};
    }
    int calls = 0;
};

struct Sky {
    explicit Sky(int bodies) {
        for (int i = 0; i < bodies; ++i) {
            auto body = std::make_shared<CountingBody>(20.0 + 7.0 * i);
            models.push_back(body);
            caches.push_back(std::make_unique<OrbitCache>("body", body, nullptr, false, 1));
        }
    }
    std::vector<std::shared_ptr<CountingBody>> models;
    std::vector<std::unique_ptr<OrbitCache>> caches;
};

constexpr double kMinute = 1.0 / 1440.0;

} // namespace

// After a jump every cache is cold: under a budget one fills its segment and
// the others answer from their model at the date, then fill theirs one a
// frame. What the caches hold in the end is what they would hold unbudgeted.
TEST(ColdSegmentBudget, AfterAJumpOneCacheFillsItsSegmentAFrameAndTheOthersReadTheirModel) {
    constexpr int kBodies = 4;
    Sky budgeted(kBodies), plain(kBodies);
    double jd = 2460000.5;
    for (int i = 0; i < kBodies; ++i) {
        budgeted.caches[i]->GetPositionFromCache(jd);
        plain.caches[i]->GetPositionFromCache(jd);
    }
    jd += 365.25;
    for (int frame = 0; frame <= kBodies; ++frame, jd += kMinute) {
        std::vector<int> before;
        std::vector<Vector3D> cached;
        for (int i = 0; i < kBodies; ++i) {
            before.push_back(budgeted.models[i]->calls);
            cached.push_back(plain.caches[i]->GetPositionFromCache(jd));
        }
        int filled = 0;
        {
            const ColdSegmentBudget scope;
            for (int i = 0; i < kBodies; ++i) {
                const Vector3D p = budgeted.caches[i]->GetPositionFromCache(jd);
                const int calls = budgeted.models[i]->calls - before[i];
                if (calls == 1) {
                    // A direct read is the model itself, within the spline's tolerance of the cache.
                    CountingBody exact(budgeted.models[i]->OrbitPeriod(jd));
                    EXPECT_EQ(p, exact.GetPosition(jd)) << "frame " << frame << ", body " << i;
                    EXPECT_LT((p - cached[i]).magnitude(), 1e-5) << "frame " << frame << ", body " << i;
                } else {
                    EXPECT_EQ(p, cached[i]) << "frame " << frame << ", body " << i;
                }
                if (calls > 1) ++filled;
            }
        }
        // Body k fills in frame k; in the last frame all are warm.
        EXPECT_EQ(filled, frame < kBodies ? 1 : 0) << "frame " << frame;
        if (frame < kBodies) {
            EXPECT_GT(budgeted.models[frame]->calls - before[frame], 1) << "frame " << frame;
        }
    }
    // Without a scope nothing is held back.
    EXPECT_FALSE(ColdSegmentBudget::Active());
    jd += 365.25;
    for (int i = 0; i < kBodies; ++i) {
        const int before = budgeted.models[i]->calls;
        EXPECT_EQ(budgeted.caches[i]->GetPositionFromCache(jd), plain.caches[i]->GetPositionFromCache(jd));
        EXPECT_GT(budgeted.models[i]->calls - before, 1) << "body " << i;
    }
}

// A cache read at several dates in one frame (light time) stops reading its
// model after two and fills its segment, budget or not; an inner scope counts
// alone and the outer one's segment is left for after it.
TEST(ColdSegmentBudget, ACacheReadAtThreeDatesInAFrameFillsItsSegment) {
    Sky sky(2);
    const double jd = 2460000.5;
    const ColdSegmentBudget outer;
    {
        const ColdSegmentBudget none(0);
        EXPECT_NE(ColdSegmentBudget::Serial(), 0u);
        std::vector<int> callsPerRead;
        for (int k = 0; k < 4; ++k) {
            const int before = sky.models[0]->calls;
            sky.caches[0]->GetPositionFromCache(jd + k * kMinute);
            callsPerRead.push_back(sky.models[0]->calls - before);
        }
        EXPECT_EQ(callsPerRead[0], 1);
        EXPECT_EQ(callsPerRead[1], 1);
        EXPECT_GT(callsPerRead[2], 1) << "the third read fills the segment";
        EXPECT_EQ(callsPerRead[3], 0) << "then the segment answers";
    }
    const int before = sky.models[1]->calls;
    sky.caches[1]->GetPositionFromCache(jd);
    EXPECT_GT(sky.models[1]->calls - before, 1) << "the outer scope's segment is still there";
}

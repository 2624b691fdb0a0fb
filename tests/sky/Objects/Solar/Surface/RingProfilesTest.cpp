// The built ring profiles: Uranus' narrow rings keep their lines visible at
// every level, instead of averaging away into the dark.
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

TEST(RingProfiles, UranusRingsStayVisibleLinesAtEveryLevel) {
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    if (Engine::Resources::Find("PlanetRings/Main/Uranus00").empty())
        GTEST_SKIP() << "the ring profiles were not generated (picture inputs missing)";
    for (int level = 0; level <= 3; ++level) {
        char name[40];
        std::snprintf(name, sizeof name, "PlanetRings/Main/Uranus%02d", level);
        if (Engine::Resources::Find(name).empty()) continue;
        auto profile = Engine::Resources::Load<Engine::Texture2D>(name);
        ASSERT_TRUE(profile) << name;
        int lines = 0;
        float peak = 0;
        bool inLine = false;
        for (int x = 0; x < profile->width(); ++x) {
            const Engine::Color c = profile->GetPixel(x, 0);
            peak = std::max(peak, c.a * c.r);
            const bool on = c.a > 0.5f;
            if (on && !inLine) ++lines;
            inLine = on;
        }
        // Nine of the thirteen rings are resolved even in the smallest profile.
        EXPECT_GE(lines, 9) << name;
        EXPECT_GT(peak, 0.6f) << name;
    }
    Engine::Resources::Reset();
}

} // namespace

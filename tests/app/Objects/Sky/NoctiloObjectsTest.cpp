#include "app/Objects/Sky/NoctiloObjects.h"

#include "app/Objects/Sky/SkyStartOptions.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Time/Clock.h"
#include "sky/Objects/Santa/Santa.h"

#include <gtest/gtest.h>

using namespace Morvane;

namespace {

struct Case {
    const char* utc;
    const char* zone;
    bool sleigh;
};

TEST(NoctiloObjectsSeason, TheSleighIsFilledFrom16To26DecemberOfTheLocalDate) {
    for (const Case& c :
         {Case{"2026-12-15T12:00:00Z", "UTC", false}, Case{"2026-12-16T00:00:00Z", "UTC", true},
          Case{"2026-12-26T23:59:00Z", "UTC", true}, Case{"2026-12-27T00:00:00Z", "UTC", false},
          Case{"2026-11-20T12:00:00Z", "UTC", false},
          // Still the 15th in UTC, already the 16th in Berlin; the 26th ends earlier there.
          Case{"2026-12-15T23:30:00Z", "Europe/Berlin", true}, Case{"2026-12-26T23:30:00Z", "Europe/Berlin", false}}) {
        Engine::Clock::SetUtcNowMs(*Noctilo::SkyStartOptions::ParseUtc(c.utc));
        Engine::Clock::SetLocalZoneId(c.zone);
        Astronomy::AstronomyTimeZoneInfo::ResetLocal();
        ServiceInitializer::ClearAll();
        Noctilo::NoctiloObjects objects;
        objects.FillUFOs();
        EXPECT_EQ(objects.Santa() != nullptr, c.sleigh) << c.utc << " " << c.zone;
        auto ufo = objects.SkyObjects(Sky::SkyObjectType::UFO);
        EXPECT_EQ(ufo.size(), c.sleigh ? 1u : 0u) << c.utc;
        if (c.sleigh) {
            EXPECT_EQ(ufo.front(), objects.Santa());
        }
    }
    Engine::Clock::Reset();
    Astronomy::AstronomyTimeZoneInfo::ResetLocal();
}

TEST(NoctiloObjectsSeason, SeasonDatesAreDecemberTheSixteenthToTheTwentySixth) {
    EXPECT_FALSE(Noctilo::NoctiloObjects::IsSeasonDate(12, 15));
    EXPECT_TRUE(Noctilo::NoctiloObjects::IsSeasonDate(12, 16));
    EXPECT_TRUE(Noctilo::NoctiloObjects::IsSeasonDate(12, 26));
    EXPECT_FALSE(Noctilo::NoctiloObjects::IsSeasonDate(12, 27));
    EXPECT_FALSE(Noctilo::NoctiloObjects::IsSeasonDate(11, 20));
}

} // namespace

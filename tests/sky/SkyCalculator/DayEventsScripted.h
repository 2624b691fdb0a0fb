#pragma once
#include "common/AssetLocations.h"
#include "platform/Time/Clock.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/sky/SkyCalculator/DayEventsFixture.h"
#include "tests/sky/SkyCalculator/ScriptedSky.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace SkyTestSupport {

// A scripted sky over one local day starting at kM: the Sun up from 06:00 to
// 18:00 (UTC) and objects whose altitude curves the test sets; the clock at
// kM + 0.1 unless the test moves it.
class SpecialEventsScripted : public ::testing::Test {
protected:
    using Obj = Morvane::Sky::SkyCalculator::CalendarEventObject;
    using Special = Morvane::Sky::SkyCalculator::TodaySpecialEventsCalculator;
    static constexpr double kM = 2461264.5; // 2026-08-12 00:00 UTC
    static constexpr double kSecond = 1.0 / 86400;

    void SetUp() override {
        Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
        sky_.Add(Obj::Sun)->altitude = [](double jd) { return -40 * std::cos(2 * M_PI * (jd - kM)); };
        calculator_ = std::shared_ptr<Morvane::Sky::SkyCalculator::Calculator>(std::move(sky_.calculator));
        provider_ = std::make_shared<Morvane::Sky::SkyCalculator::DataProvider>(
            Morvane::Sky::SkyCalculator::DataProvider::Requests{}, "", nullptr);
        summary_ = Morvane::Sky::SkyCalculator::TodayData::Create(kM, provider_, calculator_, "");
        Engine::Clock::SetUtcNowMs(ClockMs(kM + 0.1));
    }
    void TearDown() override {
        Engine::Clock::Reset();
        Morvane::AssetLocations::Reset();
    }
    // Up from rise to set, peaking at top degrees halfway.
    std::shared_ptr<ScriptedObject> Hill(const Obj& key, double rise, double set, double top = 40) {
        auto object = sky_.Add(key);
        object->altitude = [=](double t) {
            const double half = (set - rise) / 2, mid = (rise + set) / 2;
            return std::max(-30.0, top * (1 - std::pow((t - mid) / half, 2)));
        };
        return object;
    }
    // The night after the day: 18:00 to 06:00 UTC.
    static Morvane::DoubleRange Night() { return Morvane::DoubleRange(kM - 0.25, 0.5); }

    ScriptedCalculator sky_;
    std::shared_ptr<Morvane::Sky::SkyCalculator::Calculator> calculator_;
    std::shared_ptr<Morvane::Sky::SkyCalculator::DataProvider> provider_;
    std::shared_ptr<Morvane::Sky::SkyCalculator::TodayData> summary_;
};

} // namespace SkyTestSupport

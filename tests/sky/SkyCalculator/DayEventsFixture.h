/*
 * Supplies the pieces for testing day summaries on a real sky: a calendar with fixed events, two
 * places, and a fixture that builds a summary for one local day. A test sets the clock with Now,
 * gets a summary from SummaryAt and then has it calculated. SummaryAt also stores the calculator
 * and data provider it made, so helpers that use the calculator work only after it.
 */
#pragma once
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "platform/Time/Clock.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/sky/RealSkyFixture.h"
#include "tests/sky/SkyCalculator/CalcReference.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SkyTestSupport {

// A calendar of fixed events.
class FixedCalendar : public Morvane::Sky::SkyCalculator::ICalendarDataProvider {
public:
    explicit FixedCalendar(std::vector<Morvane::Sky::SkyCalculator::CalendarEvent> events)
        : events_(std::move(events)) {}
    // Returns the first event with this id. An event without an id never matches, because an empty
    // optional differs from every string.
    std::optional<Morvane::Sky::SkyCalculator::CalendarEvent> GetEvent(const std::string& id) override {
        for (const auto& e : events_)
            if (e.Id() == id) return e;
        return std::nullopt;
    }
    std::vector<Morvane::Sky::SkyCalculator::CalendarEvent> GetEvents() override { return events_; }
    // The zone and updates are ignored, so the events stay exactly as the test gave them.
    void TimeZone(const Morvane::Astronomy::AstronomyTimeZoneInfo*) override {}
    void Update() override {}

private:
    std::vector<Morvane::Sky::SkyCalculator::CalendarEvent> events_;
};

inline const Place kSpecialBerlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
// Lies north of the Arctic Circle, so there are days on which the Sun does not rise or does not
// set.
inline const Place kSpecialTromso{"Tromso", 69.649, 18.955, "Europe/Oslo"};

// 2440587.5 is the Julian date of the Unix epoch, so 2440588.5 gives 86400000 ms. Rounding to the
// nearest millisecond avoids losing one to a fraction just below a whole number.
inline std::int64_t ClockMs(double jd) {
    return static_cast<std::int64_t>(std::llround((jd - 2440587.5) * 86400000.0));
}

// Day summaries over the generated catalogue at a real place, with the wall
// clock fixed by the test.
class SpecialEventsRealSky : public RealSky {
protected:
    using TodayData = Morvane::Sky::SkyCalculator::TodayData;
    using Special = Morvane::Sky::SkyCalculator::TodaySpecialEventsCalculator;

    // The clock is global, so a time fixed by one test would otherwise carry over into the next.
    void TearDown() override {
        Engine::Clock::Reset();
        RealSky::TearDown();
    }
    static double LocalMidnight(const Place& place, int year, int month, int day) {
        return Morvane::Astronomy::TimeUtils::StartOfDay(
            year, month, day, Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone));
    }
    // A summary of the local day that starts at midnight, not yet calculated.
    std::shared_ptr<TodayData> SummaryAt(const Place& place, double midnight,
                                         std::vector<Morvane::Sky::SkyCalculator::CalendarEvent> calendar = {}) {
        calculator_ = std::shared_ptr<Morvane::Sky::SkyCalculator::Calculator>(
            PlacedCalculator(provider_.get(), place, NavigatorAt(place)));
        // The empty requests leave nothing to download; events come only from the fixed calendar,
        // which the data provider takes over.
        dataProvider_ = std::make_shared<Morvane::Sky::SkyCalculator::DataProvider>(
            Morvane::Sky::SkyCalculator::DataProvider::Requests{}, "",
            &Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone),
            std::make_unique<FixedCalendar>(std::move(calendar)));
        return TodayData::Create(midnight, dataProvider_, calculator_, "");
    }
    static void Now(double jd) { Engine::Clock::SetUtcNowMs(ClockMs(jd)); }
    // ephem's first crossing of the Sun's upper limb after jd ("rise" or "set"), 0 within a day of none.
    static double SunCrossing(const Place& place, const char* kind, double jd) {
        const auto v =
            CalcEphem({kind, Num(place.latitude), Num(place.longitude), "sun", Num(HorizonDip()), Num(jd)}, 1);
        return v.empty() ? 0 : v[0];
    }
    // Needs an earlier SummaryAt, which creates the calculator, and expects the altitude to exist.
    double SunAltitude(double jd) {
        return *calculator_->CalcAltitude(Morvane::Sky::SkyCalculator::CalendarEventObject::Sun, jd);
    }

    std::shared_ptr<Morvane::Sky::SkyCalculator::Calculator> calculator_;
    std::shared_ptr<Morvane::Sky::SkyCalculator::DataProvider> dataProvider_;
};

} // namespace SkyTestSupport

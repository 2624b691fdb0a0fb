// The night list that the Dov Uzevava panel shows, from the calendar service
// over a real day summary at Berlin near Jupiter's opposition of January 2026:
// it holds the Jupiter-moon events and Great Red Spot transits a telescope can
// watch that night, at the times PyEphem gives, and none of those that fall
// in daylight or with Jupiter down.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "astronomy/Planets/Celestia/Rotation/JupiterRotationConfig.h"
#include "sky/Calendar/PlanetSurfaceTransitEventsProvider.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/app/Calendar/CalendarServiceFixture.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"

namespace {

using namespace CalendarTestSupport;
using Morvane::Astronomy::TimeUtils;
using Morvane::Sky::SkyCalculator::TodaySpecialEventsCalculator;
using SolarTestSupport::Num;
using Type = CalendarEventType;

constexpr double kMinute = 1.0 / 1440;
// 2026-01-10 10:00 UTC, the morning before the night asked for.
constexpr double kMorning = 2461050.9166667;

const std::map<int, std::string> kMoonNames{{54, "Io"}, {53, "Europa"}, {52, "Ganymede"}, {51, "Callisto"}};

// The reference's kind for an event's start: 0/1 shadow start and end, 2/3 hidden start and end, 6 first contact.
int ReferenceKind(Type type) {
    switch (type) {
    case Type::PlanetMoonShadowedStart: return 0;
    case Type::PlanetMoonShadowedEnd: return 1;
    case Type::PlanetMoonOccultationStart: return 2;
    case Type::PlanetMoonOccultationEnd: return 3;
    case Type::PlanetMoonTransit: return 6;
    default: return -1; // the shadow on the disc has no reference
    }
}

class NightListJupiter : public CalendarServiceSky {
protected:
    void SetUp() override {
        CalendarServiceSky::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!UseGeneratedCalendar()) GTEST_SKIP() << "no generated calendar; build the catalogues first";
        // As the app's type registration installs it.
        previousFill_ = TodaySpecialEventsCalculator::FillGrsEventsHook();
        TodaySpecialEventsCalculator::FillGrsEventsHook() =
            &Morvane::Sky::Calendar::PlanetSurfaceTransitEventsProvider::GetFillEvents;
        Now(kMorning);
    }
    void TearDown() override {
        TodaySpecialEventsCalculator::FillGrsEventsHook() = previousFill_;
        CalendarServiceSky::TearDown();
    }
    std::vector<CalendarEvent> NightList(double night) {
        std::vector<CalendarEvent> received;
        bool done = false;
        const int id = service_->DovUzevavaEventsReceived.Subscribe([&](const std::vector<CalendarEvent>& e, double) {
            received = e;
            done = true;
        });
        service_->RequestDovUzevavaEvents(night);
        EXPECT_TRUE(loop_->FramesUntil([&] { return done; }));
        service_->DovUzevavaEventsReceived.Unsubscribe(id);
        return received;
    }
    TodaySpecialEventsCalculator::FillGrsEvents previousFill_;
    // (Sun, Jupiter) geometric altitudes at Berlin.
    std::vector<std::pair<double, double>> Altitudes(const std::vector<double>& jds) {
        std::vector<std::string> args{Num(kBerlin.latitude), Num(kBerlin.longitude)};
        for (double jd : jds) args.push_back(Num(jd));
        std::string error;
        const auto values = SolarTestSupport::RunReference("Calendar/sun_jupiter_altitudes.py", args, error);
        EXPECT_EQ(values.size(), 2 * jds.size()) << error;
        std::vector<std::pair<double, double>> out;
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) out.emplace_back(values[i], values[i + 1]);
        return out;
    }
};

TEST_F(NightListJupiter, TheNightsMoonEventsAndRedSpotTransitsAreListedAsEphemTimesThemAndOnlyInTheDark) {
    const double night = TimeUtils::StartOfDay(kMorning, *zone_);
    const auto list = NightList(night);
    std::vector<CalendarEvent> moons, spots;
    for (const auto& e : list) {
        if (Morvane::Sky::SkyCalculator::CalendarEventTypeExtensions::IsPlanetMoonEvent(e.Type)) moons.push_back(e);
        if (e.Type == Type::PlanetSurfaceTransit) spots.push_back(e);
    }
    ASSERT_FALSE(moons.empty()) << "no Jupiter-moon event in the night list";
    ASSERT_FALSE(spots.empty()) << "no Great Red Spot transit in the night list";

    // Each moon event at a moment PyEphem gives for that moon (first touch against the
    // centre's crossing: up to the moon's radius and the penumbra apart, as in the calendar's tests).
    std::string error;
    for (const auto& e : moons) {
        ASSERT_TRUE(e.Objects && e.Objects->size() >= 2);
        const int moon = (*e.Objects)[0].Number();
        ASSERT_TRUE(kMoonNames.contains(moon)) << moon;
        EXPECT_TRUE(e.Id() && e.Id()->rfind("planet-moon-", 0) == 0) << "a listed event keeps its calendar id";
        const int kind = ReferenceKind(e.Type);
        if (kind < 0) continue;
        const auto ref = SolarTestSupport::RunReference("Calendar/jupiter_moon_reference.py",
                                                        {kMoonNames.at(moon), Num(night - 1), Num(night + 2)}, error);
        ASSERT_FALSE(ref.empty()) << "scripts/setup installs python3-ephem: " << error;
        double nearest = 1e9;
        for (std::size_t i = 0; i + 1 < ref.size(); i += 2)
            if (static_cast<int>(ref[i]) == kind) nearest = std::min(nearest, std::fabs(ref[i + 1] - e.StartDate));
        EXPECT_LT(nearest, 6 * kMinute) << *e.Id() << " at " << Num(e.StartDate);
    }

    // The spot's crossings: PyEphem's System II meridian meets the spot's longitude as the
    // catalogue configures it. The calculator takes a mean light time (43 minutes) where
    // PyEphem takes the day's (35 minutes near opposition), so the two stand up to 10 minutes apart.
    const Morvane::Astronomy::Planets::Celestia::JupiterRotationConfig grs;
    const auto crossings = SolarTestSupport::RunReference(
        "Calendar/grs_transit_reference.py",
        {Num(night - 1), Num(night + 2), Num(grs.GRSJd), Num(grs.GRSLongitude), Num(grs.GRSDrift)}, error);
    ASSERT_FALSE(crossings.empty()) << error;
    for (const auto& e : spots) {
        double nearest = 1e9;
        for (double c : crossings) nearest = std::min(nearest, std::fabs(c - 0.5 * (e.StartDate + e.EndDate)));
        EXPECT_LT(nearest, 12 * kMinute) << "a Red Spot transit at " << Num(e.StartDate);
        EXPECT_TRUE(e.Id() && e.Id()->rfind("planet-surface-transit_", 0) == 0);
    }

    // Every listed Jupiter event happens in the dark with Jupiter up.
    std::vector<double> listed;
    for (const auto& e : moons) listed.push_back(0.5 * (e.StartDate + e.EndDate));
    for (const auto& e : spots) listed.push_back(0.5 * (e.StartDate + e.EndDate));
    const auto seen = Altitudes(listed);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_LT(seen[i].first, -6) << "listed in daylight at " << Num(listed[i]);
        EXPECT_GT(seen[i].second, 5) << "listed with Jupiter down at " << Num(listed[i]);
    }

    // And every crossing of the spot from this noon to the next morning well inside the dark, with
    // Jupiter high, is listed; the others of that span are not.
    std::vector<double> inDay;
    for (double c : crossings)
        if (c > night + 0.5 && c < night + 1.4) inDay.push_back(c);
    const auto atCrossing = Altitudes(inDay);
    int wellSeen = 0, hidden = 0;
    for (std::size_t i = 0; i < atCrossing.size(); ++i) {
        bool isListed = false;
        for (const auto& e : spots) isListed |= std::fabs(0.5 * (e.StartDate + e.EndDate) - inDay[i]) < 12 * kMinute;
        if (atCrossing[i].first < -18 && atCrossing[i].second > 25) {
            ++wellSeen;
            EXPECT_TRUE(isListed) << "a crossing in the dark at " << Num(inDay[i]) << " is missing";
        } else if (atCrossing[i].first > 0 || atCrossing[i].second < 0) {
            ++hidden;
            EXPECT_FALSE(isListed) << "a crossing in daylight or below the horizon at " << Num(inDay[i]);
        }
    }
    EXPECT_GT(wellSeen, 0) << "the night has no crossing to check";
    EXPECT_GT(hidden, 0) << "the day has no hidden crossing to check";
}

} // namespace

/*
 * Checks how EventVisibility turns a calendar event into the stretch of time in which it can be
 * watched, and how it stores the results. Altitudes of the Sun, two planets and a shower's radiant
 * follow cosine curves, so expected rises and sets can be worked out by formula. The first group
 * of tests mostly asks for windows, nights, days and seasons directly. The second adds a place and
 * events with ids, then counts the windows each update computes to tell a cache hit from new work.
 * Both write their cache into a temporary folder made for the running test.
 */
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Utils/Paths.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/SkyCalculator/EventVisibility.h"
#include "sky/SkyCalculator/LocationHelper.h"
#include "tests/sky/SkyCalculator/ScriptedSky.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Morvane::DoubleRange;
using Morvane::Json;
using Morvane::LocationService::Location;
using Obj = CalendarEventObject;
using T = CalendarEventType;

// One second as a fraction of a day, the unit of Julian dates; ExpectWindow allows twice this much
// error.
constexpr double kSecond = 1.0 / 86400;
// Julian days begin at noon, so the .5 makes this a midnight, and kD + 0.25 is 06:00 UTC.
constexpr double kD = 2461212.5; // 2026-06-21 00:00 UTC
// A body culminating 40° high is up for this long either side of its culmination.
const double kHalfPass40 = std::acos(1.0 / 3) / (2 * std::numbers::pi);

// A meteor shower whose radiant moves like a scripted body.
class ScriptedMeteor : public Meteor {
public:
    // Both altitude methods below read this one function, so a test moves the radiant by assigning
    // it. Until then the radiant stays at 0°.
    std::function<double(double)> altitude = [](double) { return 0.0; };
    double GetCorrectedAltitude(double jd, INavigator&) override { return altitude(jd); }
    double GetAltitude(double jd, INavigator&) override { return altitude(jd); }
};

// Culminates at `culmination` (and every day after) `maximum` degrees high.
std::function<double(double)> Body(double culmination, double maximum) {
    // For a maximum of 40 this is 60 * cos - 20: 40° at culmination, 0° where the cosine is 1/3,
    // and -80° half a day later. The crossing lies acos(1/3) / 2π = 0.196 days, about 4.7 hours,
    // from culmination, which is kHalfPass40. The arguments are captured by value because the
    // function outlives this call.
    return [=](double jd) { return (maximum + 20) * std::cos(2 * std::numbers::pi * (jd - culmination)) - 20; };
}

// A day of twelve hours: the Sun sets at 18:00 UTC and rises at 06:00 UTC.
class EventVisibilityRules : public ::testing::Test {
protected:
    void SetUp() override {
        sun_ = sky_.Add(Obj::Sun);
        // At kD the cosine is -1, so the Sun stands at -40° at midnight and crosses the horizon at
        // kD - 0.25 and kD + 0.25.
        sun_->altitude = [](double jd) { return 40 * std::cos(2 * std::numbers::pi * jd); };
        mars_ = sky_.Add(Obj::Mars);
        jupiter_ = sky_.Add(Obj::Jupiter);
        // Culminating at midnight keeps the whole pass, 0.196 days either side, inside the night
        // of 0.25 days either side. The body's rise and set therefore limit the window, not dusk
        // and dawn.
        mars_->altitude = Body(kD, 40);
        jupiter_->altitude = Body(kD, 40);
        meteor_ = std::make_shared<ScriptedMeteor>();
        meteor_->altitude = Body(kD, 40);
        // The shower is filed under the same type and number that kShower carries, so an event
        // naming kShower leads to this meteor and its scripted altitude.
        sky_.cache->Add(kShower.Type(), kShower.Number(), meteor_);
        // The test name and process id keep tests that run at the same time in separate processes
        // out of each other's cache files.
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("evcache_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                   std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The member visibility_ was constructed before SetUp runs, so this redirection works only
        // as long as EventVisibility looks up the cache path when it uses the file, not in its
        // constructor.
        Morvane::Paths::TemporaryCachePath(folder_.string());
    }
    void TearDown() override {
        Morvane::Paths::ResetForTests();
        std::filesystem::remove_all(folder_);
    }
    // Builds an event without passing an id, which is enough for Calc. Tests that look events up
    // in the cache call the constructors that take one.
    static CalendarEvent Event(T type, double start, double end, std::vector<Obj> objects) {
        return CalendarEvent(type, start, end, std::move(objects));
    }
    // Compares both ends of a window within two seconds. The ASSERT leaves only this helper, not
    // the calling test, but it does so before the empty optional would be dereferenced.
    static void ExpectWindow(const std::optional<EventVisibility::Info>& info, double low, double high,
                             const std::string& what) {
        ASSERT_TRUE(info) << what;
        EXPECT_NEAR(info->Period.Low(), low, 2 * kSecond) << what;
        EXPECT_NEAR(info->Period.High(), high, 2 * kSecond) << what;
    }

    static constexpr Obj kShower{SkyObjectType::MeteorShower, 7};
    SkyTestSupport::ScriptedCalculator sky_;
    std::shared_ptr<SkyTestSupport::ScriptedObject> sun_, mars_, jupiter_;
    std::shared_ptr<ScriptedMeteor> meteor_;
    std::filesystem::path folder_;
    // Must stay declared after sky_: members are initialised in order, and this one takes a
    // pointer to the calculator that sky_ holds.
    EventVisibility visibility_{"group.test", sky_.calculator.get()};
};

// Each row pairs an event kind with the window its rule should give under the fixture's sky. The
// offsets are chosen to tell rules apart: kD + 0.3 is 07:12, in daylight, so a perihelion there
// moves to the night around kD + 1, while an opposition at kD + 0.1 stays in the night around kD.
TEST_F(EventVisibilityRules, EachKindTakesItsRule) {
    struct Case {
        CalendarEvent event;
        double low, high;
        const char* rule;
    } cases[] = {
        {Event(T::ClosestApproach, kD + 0.3, kD + 0.3, {Obj::Mars}), kD, kD + 1, "whole local day"},
        {Event(T::FarthestApproach, kD + 0.9, kD + 0.95, {Obj::Mars}), kD, kD + 1, "whole local day"},
        {Event(T::CloseApproach, kD + 0.04, kD + 0.06, {Obj::Mars, Obj::Jupiter}), kD + 0.04, kD + 0.06,
         "short night event"},
        {Event(T::PlanetMoonShadowedStart, kD + 0.04, kD + 0.06, {Obj::Jupiter}), kD + 0.04, kD + 0.06,
         "short night event"},
        // The next day's night, then Mars' pass inside it.
        {Event(T::Perihelion, kD + 0.3, kD + 0.3, {Obj::Mars}), kD + 1 - kHalfPass40, kD + 1 + kHalfPass40,
         "next local night"},
        // The Sun is passed over: the day itself.
        {Event(T::Equinox, kD + 0.45, kD + 0.45, {Obj::Sun, Obj::Earth}), kD + 0.25, kD + 0.75, "nearest day"},
        {Event(T::PlanetMoonTransit, kD - 0.1, kD + 0.4, {Obj::Jupiter}), kD - 0.1, kD + kHalfPass40, "night event"},
        {Event(T::Opposition, kD + 0.1, kD + 0.1, {Obj::Mars}), kD - kHalfPass40, kD + kHalfPass40, "nearest night"},
        {Event(T::MeteorShower, kD - 2.4, kD + 2.4, {kShower}), kD - 2 - kHalfPass40, kD + 2 + kHalfPass40,
         "whole meteor shower"},
        {Event(T::Rise, kD + 0.3, kD + 0.31, {Obj::Mars}), kD + 0.3, kD + 0.31, "its own span"},
        {Event(T::AboveHorizon, kD + 0.3, kD + 0.5, {Obj::Iss}), kD + 0.3, kD + 0.5, "its own span"},
    };
    for (const auto& c : cases) ExpectWindow(visibility_.Calc(c.event), c.low, c.high, c.rule);

    // Kinds without a rule, and rules that find nothing.
    const CalendarEvent none[] = {
        Event(T::HighestPoint, kD, kD, {Obj::Mars}), Event(T::SpacecraftLaunch, kD, kD, {Obj::Mars}),
        Event(T::CloseApproach, kD + 0.5, kD + 0.5, {Obj::Mars}),       // daylight
        Event(T::Opposition, kD + 0.1, kD + 0.1, {}),                   // no objects
        Event(T::PlanetMoonTransit, kD + 0.4, kD + 0.3, {Obj::Jupiter}) // starts after it ends
    };
    for (const auto& e : none) EXPECT_FALSE(visibility_.Calc(e)) << static_cast<int>(e.Type);
}

// 02:00, both bodies culminating then: one at 15° is enough, one at 8° is not.
TEST_F(EventVisibilityRules, AConjunctionNeedsEveryBodyTenDegreesHigh) {
    // Jupiter's pass reaches 0.153 days either side of 02:00, from kD - 0.070 to kD + 0.236, so it
    // ends just before sunrise at kD + 0.25. Mars is up for longer on both sides, which leaves
    // Jupiter, the lower body, to set the window.
    const double twoAm = kD + 2.0 / 24;
    mars_->altitude = Body(twoAm, 40);
    jupiter_->altitude = Body(twoAm, 15);
    // Same formula as kHalfPass40 with a maximum of 15: 35 * cos - 20 is zero where the cosine is
    // 20/35. The expected window thus runs from horizon to horizon; the ten degrees decide only
    // whether there is a window at all.
    const double halfPass15 = std::acos(20.0 / 35) / (2 * std::numbers::pi);
    CalendarEvent conjunction(std::string("conj"), T::Conjunction, twoAm, twoAm,
                              std::vector<Obj>{Obj::Mars, Obj::Jupiter});
    ExpectWindow(visibility_.Calc(conjunction), twoAm - halfPass15, twoAm + halfPass15, "15°");

    mars_->altitude = Body(twoAm, 8);
    EXPECT_FALSE(visibility_.Calc(conjunction));
    // Cached as computed and not visible.
    const std::vector<CalendarEvent> events{conjunction};
    // The second argument of DoubleRange is a length, not an end, so this period covers kD - 1 to
    // kD + 29.
    visibility_.UpdateCacheForServerEvents(&events, DoubleRange(kD - 1, 30));
    ASSERT_TRUE(visibility_.Cache());
    EXPECT_EQ(visibility_.Cache()->EventIdToVisibilityInfo.at("conj").Period, DoubleRange(0, 0));
}

TEST_F(EventVisibilityRules, NightsAtThePoles) {
    // The Sun moves between 5° and 15° and never sets, so there is no night to find, and the day
    // has no sunrise or sunset to bound it. The expected answer is then half a day centred on the
    // date.
    sun_->altitude = [](double jd) { return 10 + 5 * std::cos(2 * std::numbers::pi * jd); };
    EXPECT_FALSE(visibility_.CalcNearestNight(kD, 0)); // polar summer
    ASSERT_TRUE(visibility_.CalcNearestDay(kD, 0));
    EXPECT_EQ(*visibility_.CalcNearestDay(kD, 0), DoubleRange(kD - 0.25, 0.5));
    // Now the Sun stays between -15° and -5°, the mirror case: night is found and day is not.
    sun_->altitude = [](double jd) { return -10 + 5 * std::cos(2 * std::numbers::pi * jd); };
    const auto night = visibility_.CalcNearestNight(kD, 0); // polar winter: half a day about the date
    ASSERT_TRUE(night);
    EXPECT_EQ(*night, DoubleRange(kD - 0.25, 0.5));
    EXPECT_FALSE(visibility_.CalcNearestDay(kD, 0));
}

TEST_F(EventVisibilityRules, MeteorShowerSeasonsAcrossTheNewYear) {
    using Morvane::Astronomy::AstroDate;
    const auto& utc = Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
    // Midnight UTC at the start of a calendar day, as a Julian date. A season's expected high end
    // is therefore the start of its last day, not the end of it.
    const auto day = [&](int y, int m, int d) { return AstroDate(y, m, d, utc).jd; };
    // Days are counted from 1 within a year: in 2026, day 100 is April 10 and day 120 is April 30.
    // A first day greater than the last, as in 362 to 12, means the season runs over the new year,
    // so early January belongs to the season begun the December before. The last row expects the
    // season of the date's own year, although the following April is closer to December 30.
    struct Case {
        int first, last;
        double date;
        double low, high;
    } cases[] = {
        {362, 12, day(2026, 1, 3) + 0.3, day(2025, 12, 28), day(2026, 1, 12)},
        {362, 12, day(2026, 12, 30) + 0.3, day(2026, 12, 28), day(2027, 1, 12)},
        {100, 120, day(2026, 12, 30), day(2026, 4, 10), day(2026, 4, 30)},
    };
    for (const auto& c : cases) {
        meteor_->startDay = c.first;
        meteor_->finishDay = c.last;
        const auto season = visibility_.NearestPeriodForMeteorShower(kShower, c.date);
        ASSERT_TRUE(season);
        EXPECT_DOUBLE_EQ(season->Low(), c.low);
        EXPECT_DOUBLE_EQ(season->High(), c.high);
    }
    // A date of 0 gives no season, even though the shower itself is known.
    EXPECT_FALSE(visibility_.NearestPeriodForMeteorShower(kShower, 0));
    EXPECT_FALSE(visibility_.NearestPeriodForMeteorShower(Obj::Mars, kD)); // not a shower
    // A short span is widened to the season; its first night with the radiant up is the window.
    meteor_->startDay = 170;
    // Days 170 to 175 of 2026 are June 19 to June 24, which contain the event's single instant at
    // kD, June 21.
    meteor_->finishDay = 175;
    const auto first = visibility_.CalcMeteorShowerFirstNightVisibilityInfo(Event(T::MeteorShower, kD, kD, {kShower}));
    // Dark when the season opens at midnight: the first night starts there.
    ExpectWindow(first, day(2026, 6, 19), day(2026, 6, 19) + kHalfPass40, "first night");
}

// Adds a place and three oppositions of Mars, one per night, with ids so that their windows can be
// cached. Tests call Update, which reports how many windows were computed afresh; zero means that
// everything came from the cache.
class EventVisibilityCache : public EventVisibilityRules {
protected:
    void SetUp() override {
        EventVisibilityRules::SetUp();
        Place(52.5, 13.4, "Europe/Berlin");
        for (int i = 0; i < 3; ++i)
            events_.emplace_back(std::string("opp") + std::to_string(i), T::Opposition, kD + i + 0.1, kD + i + 0.1,
                                 std::vector<Obj>{Obj::Mars});
    }
    void Place(double latitude, double longitude, const char* zone) {
        sky_.calculator->SetLocation(
            std::make_shared<const Location>(latitude, longitude, 0, zone, Location::Type::User), nullptr,
            sky_.navigator);
    }
    // The place `meters` north of 52.5 N 13.4 E.
    void PlaceNorth(double meters, const char* zone) {
        // Measures one degree of latitude with the same Distance function the check below uses,
        // then scales it. The check to half a metre matters because the tests step one metre
        // either side of a 5000 m limit.
        const Location home(52.5, 13.4, 0);
        const double perDegree = Location::Distance(home, Location(53.5, 13.4, 0));
        Place(52.5 + meters / perDegree, 13.4, zone);
        ASSERT_NEAR(Location::Distance(home, *sky_.calculator->GetLocation()), meters, 0.5);
    }
    // ComputedWindowCount is a running total, so the difference before and after gives the work of
    // this one update.
    int Update(EventVisibility& v) {
        const int before = v.ComputedWindowCount();
        v.UpdateCacheForServerEvents(&events_, DoubleRange(kD - 1, 30));
        return v.ComputedWindowCount() - before;
    }
    std::filesystem::path File() const { return folder_ / EventVisibility::CacheFileName; }

    std::vector<CalendarEvent> events_;
};

TEST_F(EventVisibilityCache, ComputesOnlyWhatThePlaceHasNotSeen) {
    EXPECT_EQ(Update(visibility_), 3);
    EXPECT_EQ(Update(visibility_), 0);
    events_.emplace_back(std::string("opp3"), T::Opposition, kD + 3.1, kD + 3.1, std::vector<Obj>{Obj::Mars});
    EXPECT_EQ(Update(visibility_), 1);

    // The rows run in order on one cache. Moving 4999 m and back keeps the windows, while 5001 m
    // discards all four. The last row stays on the same spot and changes only the zone: Oslo and
    // Berlin show the same clock time, so it is the zone's name that counts.
    struct Move {
        double meters;
        const char* zone;
        int computed;
    } moves[] = {
        {4999, "Europe/Berlin", 0}, {0, "Europe/Berlin", 0}, {5001, "Europe/Berlin", 4}, {5001, "Europe/Oslo", 4}};
    for (const auto& m : moves) {
        PlaceNorth(m.meters, m.zone);
        EXPECT_EQ(Update(visibility_), m.computed) << m.meters << " " << m.zone;
    }
}

TEST_F(EventVisibilityCache, KeepsTheWindowsOfThePeriodAndMarksTheInvisible) {
    // The period starts at kD - 1. The first event ends 0.0001 days, about 9 seconds, before it
    // and is skipped; the second ends exactly on it and is kept. With the event without an id left
    // out as well, two windows are computed.
    events_ = {CalendarEvent(std::string("before"), T::Opposition, kD - 3, kD - 1.0001, std::vector<Obj>{Obj::Mars}),
               CalendarEvent(std::string("edge"), T::Opposition, kD - 3, kD - 1, std::vector<Obj>{Obj::Mars}),
               CalendarEvent(std::string("low"), T::Conjunction, kD + 0.1, kD + 0.1, std::vector<Obj>{Obj::Jupiter}),
               CalendarEvent(std::nullopt, T::Opposition, kD + 0.1, kD + 0.1, std::vector<Obj>{Obj::Mars})};
    jupiter_->altitude = Body(kD, 8);
    EXPECT_EQ(Update(visibility_), 2);
    const auto& windows = visibility_.Cache()->EventIdToVisibilityInfo;
    EXPECT_FALSE(windows.count("before"));
    ASSERT_TRUE(windows.count("edge"));
    ASSERT_TRUE(windows.count("low"));
    EXPECT_EQ(windows.at("low").Period, DoubleRange(0, 0)); // computed, not visible
    // GetCached turns the stored zero range into no result, so a caller can't tell "not visible"
    // from "not cached" by it; the map can.
    EXPECT_FALSE(visibility_.GetCached(events_[2]));
    EXPECT_TRUE(visibility_.GetCached(events_[1]));
    EXPECT_FALSE(visibility_.GetCached(events_[3])); // no id: never cached
    EXPECT_EQ(Update(visibility_), 0);               // the invisible one is not computed again
}

TEST_F(EventVisibilityCache, TheFileIsSharedAndABadOneIsRecomputed) {
    EXPECT_EQ(Update(visibility_), 3);
    ASSERT_TRUE(std::filesystem::exists(File()));
    // A second instance with the same group name and calculator starts with nothing in memory, so
    // computing zero windows shows that it read the file.
    EventVisibility second("group.test", sky_.calculator.get());
    EXPECT_EQ(Update(second), 0);
    ASSERT_TRUE(second.Cache());
    for (const auto& e : events_) {
        const auto a = visibility_.GetCached(e), b = second.GetCached(e);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->Period, b->Period);
    }
    std::string text;
    {
        std::ifstream in(File());
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Four ways to be unreadable: cut off halfway, valid but without a location, valid JSON of the
    // wrong shape, and empty. Each must lead to a full computation rather than an error or an
    // empty cache taken at face value.
    for (const std::string& bad : {text.substr(0, text.size() / 2), std::string("{\"eventIdToVisibilityInfo\":{}}"),
                                   std::string("[1,2]"), std::string()}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the new instance looks for it.
        std::ofstream(File(), std::ios::trunc) << bad;
        EventVisibility fresh("group.test", sky_.calculator.get());
        EXPECT_EQ(Update(fresh), 3) << bad;
    }
}

TEST_F(EventVisibilityCache, TheFileFormRoundTrips) {
    std::map<std::string, EventVisibility::Info> windows;
    windows.emplace("a", EventVisibility::Info(DoubleRange(kD, 0.25), Json{{"CulminationJd", kD + 0.1}}));
    windows.emplace("b", EventVisibility::Info(DoubleRange(0, 0), std::nullopt));
    const Location here(52.5, 13.4, 30, std::string("Europe/Berlin"), Location::Type::User);
    const auto cache = EventVisibility::VisibilityCache::Create(&here, &windows);
    ASSERT_TRUE(cache);
    const Json form = cache->ToDictionary();
    // Alphabetical order would put eventIdToVisibilityInfo first, so this also checks that the
    // keys keep the order in which they were written.
    EXPECT_EQ(form.begin().key(), "location");
    const auto back = EventVisibility::VisibilityCache::Parse(&form);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToDictionary()["eventIdToVisibilityInfo"], form["eventIdToVisibilityInfo"]);
    EXPECT_TRUE(LocationHelper::AreNear(&back->Place, &here));
    EXPECT_EQ(back->EventIdToVisibilityInfo.at("a").CulminationJd(), kD + 0.1);
    EXPECT_FALSE(EventVisibility::VisibilityCache::Create(nullptr, &windows));
    // A window without its end does not parse and is left out.
    Json partial = form;
    // The damaged entry must cost only itself: "a" and "b" still load, hence two.
    partial["eventIdToVisibilityInfo"]["c"] = Json{{"StartJd", kD}};
    EXPECT_EQ(EventVisibility::VisibilityCache::Parse(&partial)->EventIdToVisibilityInfo.size(), 2u);
}

} // namespace

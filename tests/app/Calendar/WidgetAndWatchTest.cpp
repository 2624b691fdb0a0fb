/*
 * Exercises the writer that computes a run of nights and saves each as a JSON file for widgets and
 * watches. A request passes a gate that lets one run work while at most one other waits; the run
 * goes through its days in portions of up to five, computed on the pool, and answers true or false
 * at the end. Stored preferences for place, formats and partial data decide whether files already
 * in the folder are kept. The tests drive the frame loop until an answer arrives, then read the
 * folder, the log or the JSON. Writer state and preferences are static, so the fixture resets the
 * writer around each test.
 */
#include "app/Calendar/WidgetAndWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/DateTimeFormatter/DefaultDateTimeFormatterPattern.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/SkyCalculator/CalendarEventType.h"
#include "tests/app/Calendar/CalendarServiceFixture.h"
#include "tests/common/LogCapture.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"
#include "tests/sky/SkyCalculator/FakeObjects.h"
#include "tests/sky/SkyCalculator/Format/TitleProvider.h"
#include "tests/sky/SkyCalculator/ScriptedSky.h"

namespace {

using namespace CalendarTestSupport;
using Morvane::Json;
using W = TodayDataHelper::WidgetAndWatch;
using Morvane::PlayerPrefsEx;
using Morvane::Sky::SkyObjectType;
namespace fs = std::filesystem;

// Julian days begin at noon UTC, so the fraction .41667 is ten hours past noon: 22:00 UTC on 11
// August, which is midnight at UTC+2.
constexpr double kBerlinNight = 2461264.4166666667; // 2026-08-12 00:00 in Berlin (CEST)
constexpr double kMinute = 1.0 / 1440;

// The number in a name is the Julian date times 86400, as in 2460000.5 * 86400 = 212544043200. A
// fraction of a second is dropped: 2460485.4166667 comes to about 212585940000.003 and is named
// 212585940000.
TEST(WidgetFileNames, AreTheNightInSecondsAndReadBack) {
    EXPECT_EQ(W::FileName(2460000.5), "today_data_212544043200.json");
    EXPECT_EQ(W::FileName(2460485.5), "today_data_212585947200.json");
    EXPECT_EQ(W::FileName(2460485.4166667), "today_data_212585940000.json"); // a UTC+2 midnight
    // Reading back ignores a leading folder and accepts blanks around the number, a plus sign or a
    // missing extension. A missing or different prefix, no digits, other characters or a decimal
    // point give 0, which stands for "not a day file".
    const struct {
        const char* name;
        double jd;
    } cases[] = {{"today_data_212544043200.json", 2460000.5},
                 {"/some/folder/today_data_212585940000.json", 212585940000.0 / 86400},
                 {"today_data_ 212544043200 .json", 2460000.5},
                 {"today_data_+212544043200", 2460000.5},
                 {"today_data_.json", 0},
                 {"today_data_x1.json", 0},
                 {"today_data_12.5.json", 0},
                 {"tomorrow_data_212544043200.json", 0},
                 {"212544043200.json", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(W::DateFromFileName(c.name), c.jd) << c.name;
}

TEST(WidgetImages, EventAndPlanetTables) {
    using T = Morvane::Sky::SkyCalculator::CalendarEventType;
    auto event = [](T type, std::vector<CalendarEventObject> objects = {}) {
        return CalendarEvent(type, 1, 1, std::move(objects));
    };
    const CalendarEventObject comet(SkyObjectType::Comet, 5), asteroid(SkyObjectType::Asteroid, 4);
    // Most types map to an image by themselves, but an aphelion depends on its objects: a comet
    // wins even when listed after an asteroid, and an asteroid is found behind a planet. Types
    // without an image of their own, such as the elongation, get "Default".
    const std::vector<std::pair<CalendarEvent, const char*>> events = {
        {event(T::NewMoon), "NewMoon"},
        {event(T::FullMoon), "FullMoon"},
        {event(T::Equinox), "Earth"},
        {event(T::Solstice), "Earth"},
        {event(T::MeteorShower), "MeteorShower"},
        {event(T::MeteorShowerPeak), "MeteorShower"},
        {event(T::Rise), "Rise"},
        {event(T::Set), "Set"},
        {event(T::Culmination), "Culmination"},
        {event(T::AboveHorizon), "ISS"},
        {event(T::PenumbralLunarEclipse), "LunarEclipse"},
        {event(T::TotalLunarEclipse), "LunarEclipse"},
        {event(T::ClosestApproach), "ClosestApproach"},
        {event(T::Conjunction), "Conjunction"},
        {event(T::Occultation), "Occultation"},
        {event(T::Opposition), "Opposition"},
        {event(T::HybridSolarEclipse), "SolarEclipse"},
        {event(T::TotalSolarEclipse), "SolarEclipse"},
        {event(T::MoonCloseToPlanet), "MoonCloseToPlanet"},
        {event(T::Perihelion), "Comet"},
        {event(T::FirstQuarterMoon), "FirstQuarter"},
        {event(T::LastQuarterMoon), "LastQuarter"},
        {event(T::Aphelion, {asteroid, comet}), "Comet"},
        {event(T::Aphelion, {CalendarEventObject::Mars, asteroid}), "Asteroid"},
        {event(T::Elongation, {CalendarEventObject::Venus}), "Default"},
        {event(T::MoonAtPerigee), "Default"}};
    for (const auto& [e, name] : events) EXPECT_EQ(W::EventImageName(e), name) << static_cast<int>(e.Type);
    // Planets have no such fallback: 3 and 301 yield an empty name.
    const std::vector<std::pair<int, const char*>> planets = {
        {0, "Sun"},    {1, "Mercury"}, {2, "Venus"}, {4, "Mars"},   {5, "Jupiter"}, {6, "Saturn"},
        {7, "Uranus"}, {8, "Neptune"}, {31, "Moon"}, {91, "Pluto"}, {3, ""},        {301, ""}};
    for (const auto& [number, name] : planets)
        EXPECT_EQ(W::PlanetImageName(CalendarEventObject(SkyObjectType::Planet, number)), name) << number;
}

// Runs of the writer over the real sky at Berlin (its zone named in the
// place), the catalogue's events fixed, the station present and the clock
// at the start of the first night.
class WidgetAndWatchRun : public CalendarServiceSky {
protected:
    void SetUp() override {
        CalendarServiceSky::SetUp();
        // When the base set-up skips or fails, the sky it builds may not be there, so nothing
        // further is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        W::ResetForTests();
        objects_ = std::make_shared<SkyTestSupport::FakeObjects>();
        // The station must be found under its own type and number, so the key is taken from the
        // same constant the events use.
        objects_->objects[{CalendarEventObject::Iss.Type(), CalendarEventObject::Iss.Number()}] =
            std::make_shared<SkyTestSupport::ScriptedObject>();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::IObjects>(objects_);
        // A single event is enough for the data to count as complete. At 15.3 days it lies beyond
        // the longest run here, twelve days, so it falls in none of the written nights.
        calendarEvents_ = {Event("fm", T::FullMoon, kBerlinNight + 15.3, {CalendarEventObject::Moon})};
        Place(52.52, 13.405, "Europe/Berlin");
        Now(kBerlinNight + 0.01);
    }
    void TearDown() override {
        W::ResetForTests();
        // TearDown also runs after a skipped or failed SetUp, when objects_ is still null and
        // nothing was registered.
        if (objects_) Morvane::ServiceInitializer::UnregisterInstance<Morvane::Sky::IObjects>(objects_.get());
        CalendarServiceSky::TearDown();
    }
    using T = Morvane::Sky::SkyCalculator::CalendarEventType;
    static CalendarEvent Event(const char* id, T type, double jd, std::vector<CalendarEventObject> objects) {
        return CalendarEvent(std::string(id), type, jd, jd, std::move(objects));
    }
    // Moves the sky by building a new navigator on planet 3 and switching the zone along with it.
    // The files in the folder are left alone, so the next run has to notice the move itself.
    void Place(double latitude, double longitude, const std::string& zone) {
        auto location = std::make_shared<const Morvane::LocationService::Location>(
            latitude, longitude, 0.0, zone, Morvane::LocationService::Location::Type::User);
        navigator_ = std::make_shared<Morvane::Sky::PlanetNavigator>(byId_.at(3), location);
        zone_ = &AstronomyTimeZoneInfo::FindSystemTimeZoneById(zone);
        // Both sources read the fixture's members when called, so a later Place takes effect
        // without being wired up again.
        TodayDataHelper::SkyNavigator() = [this] { return navigator_; };
        TodayDataHelper::SkyTimeZone() = [this]() -> const AstronomyTimeZoneInfo& { return *zone_; };
    }
    // One request to its end; none when it never ends.
    std::optional<bool> Update(double jd, double days, const AstronomyTimeZoneInfo* zone = nullptr,
                               Morvane::Sky::ISkyObjectsInfoProvider* info = nullptr) {
        std::optional<bool> result;
        // A null zone means the fixture's current one. The result stays empty until the callback
        // runs, so a run that never answers compares unequal to both true and false.
        W::UpdateDataAsync(jd, days, info, zone ? zone : zone_, [&](bool ok) { result = ok; });
        if (!loop_->FramesUntil([&] { return result.has_value(); })) return std::nullopt;
        return result;
    }
    // A folder that does not exist sets the error code and gives an empty set instead of throwing.
    static std::set<std::string> Files() {
        std::set<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(W::DirectoryPath(), ec), end; !ec && it != end; it.increment(ec))
            names.insert(it->path().filename().string());
        return names;
    }
    static fs::path PathOf(double jd) { return fs::path(W::DirectoryPath()) / W::FileName(jd); }
    // Parsing does not throw: a missing or malformed file gives a discarded value that is no
    // object and contains no key, so callers check is_object or contains.
    static Json Day(double jd) {
        std::ifstream in(PathOf(jd));
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str(), nullptr, false);
    }
    // Overwrites a day with an empty object, which no real day looks like, so a later look tells
    // whether the writer left the file alone.
    static void Mark(double jd) { std::ofstream(PathOf(jd)) << "{}"; }
    // False both when the file was rewritten and when it was deleted, as a discarded value does
    // not equal an empty object.
    static bool Marked(double jd) { return Day(jd) == Json::object(); }
    static std::string Time(double jd, const AstronomyTimeZoneInfo& zone) {
        using F = Morvane::Sky::Formatters::AstroDateFormatter;
        return F::FormatTime(Morvane::Astronomy::AstroDate(jd, zone), F::Style::Short);
    }

    std::shared_ptr<SkyTestSupport::FakeObjects> objects_;
};

TEST_F(WidgetAndWatchRun, TwelveDaysComeInPortionsOfFiveFiveAndTwoAndTenAndAHalfFailAfterTen) {
    TestSupport::LogCapture log;
    // Twelve days split as 5 + 5 + 2, and each portion logs how many of its days it saved.
    ASSERT_EQ(Update(kBerlinNight, 12), std::optional(true));
    const std::string prefix = "TodayDataHelper.WidgetAndWatch.CalcAndSaveDataAsync: ";
    std::vector<std::string> portions;
    for (const auto& m : log.Messages())
        if (m.rfind(prefix, 0) == 0) portions.push_back(m.substr(prefix.size()));
    EXPECT_EQ(portions, (std::vector<std::string>{"5/5", "5/5", "2/2"}));
    EXPECT_EQ(Files().size(), 12u);
    EXPECT_TRUE(fs::exists(PathOf(kBerlinNight + 11)));
    EXPECT_FALSE(W::IsUpdating());

    // Empties the folder, so that the count of ten below belongs to the next run alone.
    W::DeleteNotActualData(0, true);
    // Ten and a half days give two full portions and a remainder too short for a day. The answer
    // is false, yet the ten files written stay.
    EXPECT_EQ(Update(kBerlinNight, 10.5), std::optional(false));
    EXPECT_EQ(Files().size(), 10u);
    EXPECT_TRUE(fs::exists(PathOf(kBerlinNight + 9)));
    // With less than one whole day, or a start date of zero, the request fails as well.
    EXPECT_EQ(Update(kBerlinNight, 0.5), std::optional(false));
    EXPECT_EQ(Update(0, 3), std::optional(false));
}

TEST_F(WidgetAndWatchRun, TheGateKeepsOneWaitingRequestThatRunsWithTheFirstRunsZone) {
    // An upper-case letter records a true answer and a lower-case one a false answer, so the
    // vector shows order and outcome together.
    std::vector<std::string> order;
    W::UpdateDataAsync(kBerlinNight, 1, nullptr, zone_, [&](bool ok) { order.push_back(ok ? "A" : "a"); });
    EXPECT_TRUE(W::IsUpdating());
    W::UpdateDataAsync(kBerlinNight + 1, 1, nullptr, zone_, [&](bool ok) { order.push_back(ok ? "B" : "b"); });
    EXPECT_TRUE(order.empty());
    const auto& tokyo = AstronomyTimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo");
    // The waiting place holds one request: C pushes out B, which hears false before this call
    // returns, while A goes on undisturbed.
    W::UpdateDataAsync(kBerlinNight + 2, 1, nullptr, &tokyo, [&](bool ok) { order.push_back(ok ? "C" : "c"); });
    EXPECT_EQ(order, std::vector<std::string>{"b"});
    ASSERT_TRUE(loop_->FramesUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"b", "A", "C"}));
    EXPECT_FALSE(fs::exists(PathOf(kBerlinNight + 1)));
    const Json third = Day(kBerlinNight + 2);
    ASSERT_TRUE(third.is_object());
    const double rise = third["sunRiseTime"].get<double>();
    // C asked for Tokyo but is formatted in Berlin's time, because a waiting request takes over
    // the zone of the run it waited for.
    EXPECT_EQ(third["format"]["sun_rise_time"], Time(rise, *zone_));
    // Makes sure the check above can fail: in August the two zones are seven hours apart, so the
    // same sunrise reads differently.
    EXPECT_NE(Time(rise, *zone_), Time(rise, tokyo));
}

// The sky's teardown cancels: the portion computing on the pool has returned
// before the call does, nothing more is written and nobody hears an answer.
TEST_F(WidgetAndWatchRun, ACancelWaitsForThePortionUnderWayAndEndsTheRun) {
    TestSupport::LogCapture log;
    int answers = 0;
    W::UpdateDataAsync(kBerlinNight, 12, nullptr, zone_, [&](bool) { ++answers; });
    // This request is left waiting at the gate, so the cancel has to drop it as well as the run
    // under way.
    W::UpdateDataAsync(kBerlinNight, 3, nullptr, zone_, [&](bool) { ++answers; });
    const std::string firstPortion = "TodayDataHelper.WidgetAndWatch.CalcAndSaveDataAsync: 5/5";
    ASSERT_TRUE(loop_->FramesUntil([&] {
        const auto messages = log.Messages();
        return std::find(messages.begin(), messages.end(), firstPortion) != messages.end();
    }));
    // The second portion was queued in the frame that logged the first.
    EXPECT_EQ(W::PoolJobsUnderWay(), 1);
    W::CancelAndWait();
    EXPECT_EQ(W::PoolJobsUnderWay(), 0);
    EXPECT_FALSE(W::IsUpdating());
    const auto written = Files();
    // Only the first portion's five files exist: the second was computed to its end but not saved.
    EXPECT_EQ(written.size(), 5u);
    // Ten more frames give any continuation still queued the chance to write or answer, which it
    // must not do.
    for (int i = 0; i < 10; ++i) loop_->Frame();
    EXPECT_EQ(Files(), written);
    EXPECT_EQ(answers, 0);
}

// The run formats in its own copy of the zone: the caller's may change or go meanwhile.
TEST_F(WidgetAndWatchRun, TheRunKeepsTheZoneItWasGiven) {
    auto zone = std::make_unique<AstronomyTimeZoneInfo>(*zone_);
    std::optional<bool> result;
    // The zone object is overwritten straight after this call, so the run must have made its copy
    // before returning.
    W::UpdateDataAsync(kBerlinNight, 1, nullptr, zone.get(), [&](bool ok) { result = ok; });
    *zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo");
    ASSERT_TRUE(loop_->FramesUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result, std::optional(true));
    const Json day = Day(kBerlinNight);
    ASSERT_TRUE(day.is_object());
    const double rise = day["sunRiseTime"].get<double>();
    EXPECT_EQ(day["format"]["sun_rise_time"], Time(rise, *zone_));
    // The caller's zone now reads as Tokyo; the two texts differ, so the match with Berlin above
    // cannot be a coincidence.
    EXPECT_NE(Time(rise, *zone_), Time(rise, *zone));
}

// Each case writes a day, marks it, changes one condition and runs again. The mark survives only
// if the writer judged the existing files still good.
TEST_F(WidgetAndWatchRun, ThePlaceTheFormatsAndCompleteDataDecideWhetherTheFilesStay) {
    // 3000 / 111195 is about 0.027 degrees and 6000 / 111195 about 0.054, so the two moves fall on
    // either side of the distance at which the files are dropped. Paris keeps the same clock as
    // Berlin in August, so in that case only the zone's name differs.
    const double degree = 111195.0; // metres of latitude
    const struct {
        const char* name;
        double latitude;
        const char* zone;
        bool partialFirst, changeFormats, kept;
    } cases[] = {{"3 km north", 52.52 + 3000 / degree, "Europe/Berlin", false, false, true},
                 {"6 km north", 52.52 + 6000 / degree, "Europe/Berlin", false, false, false},
                 {"another zone name", 52.52, "Europe/Paris", false, false, false},
                 {"other formats", 52.52, "Europe/Berlin", false, true, false},
                 {"partial, then complete", 52.52, "Europe/Berlin", true, false, false},
                 {"partial twice", 52.52, "Europe/Berlin", true, false, true}};
    const auto events = calendarEvents_;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        W::DeleteNotActualData(0, true);
        Place(52.52, 13.405, "Europe/Berlin");
        // An empty calendar makes the first run's data partial, which the stored flag must show.
        calendarEvents_ = c.partialFirst ? std::vector<CalendarEvent>{} : events;
        ASSERT_EQ(Update(kBerlinNight, 1), std::optional(true));
        EXPECT_EQ(PlayerPrefsEx::GetBool(W::IsPartialDataKey, false, Morvane::Noctilo::States::ContainerName),
                  c.partialFirst);
        Mark(kBerlinNight);
        Place(c.latitude, 13.405, c.zone);
        // Stores a format text unlike the current one, as if the files had been written under
        // other settings.
        if (c.changeFormats)
            PlayerPrefsEx::SetString(W::FormatSettingsKey, "{\"activeLanguage\":\"de\"}",
                                     Morvane::Noctilo::States::ContainerName);
        // Only in the "partial twice" case does the calendar stay empty; elsewhere the second run
        // has complete data, which makes a partial file out of date.
        if (std::string(c.name) != "partial twice") calendarEvents_ = events;
        ASSERT_EQ(Update(kBerlinNight, 1), std::optional(true));
        EXPECT_EQ(Marked(kBerlinNight), c.kept);
        // Whether or not the files were kept, the current format text is stored after the run.
        EXPECT_EQ(PlayerPrefsEx::GetString(W::FormatSettingsKey, {}, Morvane::Noctilo::States::ContainerName),
                  W::FormatSettingsText());
    }
    const Json place = Json::parse(
        PlayerPrefsEx::GetString(W::LocationKey, {}, Morvane::Noctilo::States::ContainerName), nullptr, false);
    EXPECT_EQ(place["timeZoneName"], "Europe/Berlin");
}

TEST_F(WidgetAndWatchRun, YesterdaysFileGoesAndTodaysIsNeitherDeletedNorRewritten) {
    // The run starts a day before the clock's today, so the folder holds yesterday and today when
    // the second request comes.
    ASSERT_EQ(Update(kBerlinNight - 1, 2), std::optional(true));
    ASSERT_TRUE(fs::exists(PathOf(kBerlinNight - 1)));
    Mark(kBerlinNight);
    ASSERT_EQ(Update(kBerlinNight, 2), std::optional(true));
    EXPECT_FALSE(fs::exists(PathOf(kBerlinNight - 1)));
    EXPECT_TRUE(Marked(kBerlinNight));
    // The night after was not in the folder yet, so the second run had to write it in full.
    EXPECT_TRUE(Day(kBerlinNight + 1).contains("format"));
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(WidgetAndWatchRun, FiveQualifyingEventsListTheFirstThreeOfWhichThoseWithObjects) {
    // Spans above the horizon keep their own dates as their windows.
    const double noon = kBerlinNight + 0.5;
    auto above = [](const char* id, double start, std::vector<CalendarEventObject> objects) {
        return CalendarEvent(std::string(id), T::AboveHorizon, start, start + 0.02, std::move(objects));
    };
    // Event b has no objects, and x, a perihelion 0.01 day (14.4 minutes) after a, is of a type
    // neither list takes.
    calendarEvents_ = {above("a", noon, {CalendarEventObject::Jupiter}),
                       above("b", noon + 0.05, {}),
                       above("c", noon + 0.1, {CalendarEventObject::Mars}),
                       above("d", noon + 0.15, {CalendarEventObject::Saturn}),
                       above("e", noon + 0.2, {CalendarEventObject::Venus}),
                       Event("x", T::Perihelion, noon + 0.01, {CalendarEventObject(SkyObjectType::Comet, 1)})};
    ASSERT_EQ(Update(kBerlinNight, 1), std::optional(true));
    const Json format = Day(kBerlinNight)["format"];
    std::vector<double> widget, watch;
    for (const auto& e : format["widget_events"]) widget.push_back(e["start_jd"].get<double>());
    for (const auto& e : format["watch_calendar_events"]) watch.push_back(e["start_jd"].get<double>());
    // The widget takes the first three, a, b and c, and only then drops b for having no objects.
    // Its place is not refilled with d.
    EXPECT_EQ(widget, (std::vector<double>{noon, noon + 0.1}));
    // The watch list keeps all five, b included. The dates can be compared exactly because the
    // JSON library writes doubles so that they read back unchanged.
    EXPECT_EQ(watch, (std::vector<double>{noon, noon + 0.05, noon + 0.1, noon + 0.15, noon + 0.2}));
    ASSERT_FALSE(format["widget_events"].empty());
    const Json& first = format["widget_events"][0];
    EXPECT_EQ(first["object"], CalendarEventObject::Jupiter.ToDictionary());
    // The widget's time carries the day in front, while the watch's below is the bare clock time.
    EXPECT_EQ(first["time"], "Today " + Time(noon, *zone_));
    EXPECT_NEAR(first["finish_jd"].get<double>(), noon + 0.02, 1e-9);
    ASSERT_EQ(format["watch_calendar_events"].size(), 5u);
    // The image follows from the event's type alone, so b gets one although it names no object.
    EXPECT_EQ(format["watch_calendar_events"][1]["image"], "ISS");
    EXPECT_EQ(format["watch_calendar_events"][1]["time"], Time(noon + 0.05, *zone_));
    const Json day = Day(kBerlinNight);
    // The raw event lists are left out of the file; what widgets need from them is already under
    // "format".
    for (const char* gone : {"planetEvents", "issEvents", "calendarEvents"}) EXPECT_FALSE(day.contains(gone)) << gone;
    for (const char* kept : {"localNightJD", "sunRiseTime", "moonPhase", "location"}) EXPECT_TRUE(day.contains(kept));
}

TEST_F(WidgetAndWatchRun, APolarNightGraphsSixInTheEveningToSixInTheMorning) {
    Place(78.22, 15.65, "Arctic/Longyearbyen");
    // The zone is an hour ahead of UTC in December, so the day starts at 2461394.5 - 1/24, about
    // 2461394.4583.
    const double night = Morvane::Astronomy::TimeUtils::StartOfDay(2461394.5, *zone_); // 2026-12-20
    Now(night + 0.01);
    ASSERT_EQ(Update(night, 1), std::optional(true));
    const Json day = Day(night);
    // A sunrise of zero or less means the Sun does not rise that day.
    EXPECT_LE(day["sunRiseTime"].get<double>(), 0);
    const Json& graph = day["format"]["graph_widget_data"];
    // Without a sunset and sunrise to bound it, the graph takes fixed hours: 0.75 of a day is
    // 18:00 and 1.25 is 06:00 the next morning.
    EXPECT_NEAR(graph["start_jd"].get<double>(), night + 0.75, 1e-9);
    EXPECT_NEAR(graph["finish_jd"].get<double>(), night + 1.25, 1e-9);
    // Read through the system's date tool, so the hour is checked independently of the program's
    // own zone code.
    EXPECT_EQ(ClockOfJd("Arctic/Longyearbyen", graph["start_jd"].get<double>(), "%H:%M"), "18:00");
    EXPECT_TRUE(graph["sun_set_time"].is_null());
    EXPECT_TRUE(day["format"]["sun_rise_time"].is_null());
    const Json& previous = day["format"]["prev_graph_widget_data"];
    EXPECT_NEAR(previous["start_jd"].get<double>(), night - 0.25, 1e-9) << "18:00 of the night before";
    EXPECT_NEAR(previous["finish_jd"].get<double>(), night + 0.25, 1e-9);
}

// Each arc runs from a rise to a set of python3-ephem within a minute, or from
// or to the interval's end; every rise and set inside the night is an arc's end.
TEST_F(WidgetAndWatchRun, EveryArcStartsAndEndsAtARiseOrSetOfTheReference) {
    ASSERT_EQ(Update(kBerlinNight, 1), std::optional(true));
    for (const char* which : {"graph_widget_data", "prev_graph_widget_data"}) {
        SCOPED_TRACE(which);
        const Json graph = Day(kBerlinNight)["format"][which];
        const double start = graph["start_jd"].get<double>(), finish = graph["finish_jd"].get<double>();
        ASSERT_LT(start, finish);
        std::string error;
        // The reference answers with one flat list of numbers: for each body a count, then that
        // many pairs of kind and Julian date. The bounds are passed with six decimals, under a
        // tenth of a second, far inside the one-minute tolerance.
        const auto ref = SolarTestSupport::RunNumbers("/usr/bin/python3 " NOCTILO_SOURCE_DIR
                                                      "/tests/app/Calendar/reference/graph_crossings.py 52.52 13.405 " +
                                                          std::to_string(start) + " " + std::to_string(finish),
                                                      error);
        ASSERT_FALSE(ref.empty()) << error;
        // One cursor runs through the whole list, so the bodies below must stand in the order in
        // which the script prints them.
        std::size_t at = 0;
        int arcs = 0;
        for (const char* body : {"Moon", "Venus", "Mars", "Jupiter", "Saturn"}) {
            SCOPED_TRACE(body);
            const int n = static_cast<int>(ref.at(at++));
            std::vector<double> rises, sets;
            // Kind 1 is a rise and anything else a set: 2, 1, r, 0, s puts r among the rises and s
            // among the sets.
            for (int i = 0; i < n; ++i, at += 2) (ref.at(at) == 1 ? rises : sets).push_back(ref.at(at + 1));
            auto near = [](const std::vector<double>& list, double jd) {
                return std::any_of(list.begin(), list.end(), [jd](double r) { return std::fabs(r - jd) < kMinute; });
            };
            std::vector<double> starts, ends;
            // A body without arcs may be absent from the graph. Its lists then stay empty, and any
            // reference crossing inside the interval fails below.
            if (graph["data"].contains(body)) {
                for (const auto& arc : graph["data"][body]) {
                    ++arcs;
                    ASSERT_EQ(arc.size(), 3u);
                    // An arc is three points: its start, one in between and its end.
                    const double a = arc[0]["jd"].get<double>(), m = arc[1]["jd"].get<double>();
                    const double b = arc[2]["jd"].get<double>();
                    EXPECT_TRUE(a == start || near(rises, a)) << a;
                    EXPECT_TRUE(b == finish || near(sets, b)) << b;
                    EXPECT_TRUE(a <= m && m <= b);
                    // The middle point's angle has to lie between -90 and 90 degrees.
                    EXPECT_NEAR(arc[1]["angle"].get<double>(), 0, 90);
                    starts.push_back(a);
                    ends.push_back(b);
                }
            }
            // A crossing within a minute of the interval's ends may fall on either side of it.
            auto inside = [&](double jd) { return jd > start + kMinute && jd < finish - kMinute; };
            for (double r : rises)
                if (inside(r)) {
                    EXPECT_TRUE(near(starts, r)) << "rise " << r;
                }
            for (double s : sets)
                if (inside(s)) {
                    EXPECT_TRUE(near(ends, s)) << "set " << s;
                }
        }
        // Without this, a graph with no arcs could pass whenever the reference had no crossings
        // either.
        EXPECT_GT(arcs, 0);
    }
}

TEST_F(WidgetAndWatchRun, AFailedWriteEndsFalseAndKeepsTheDaysWrittenBefore) {
    ASSERT_EQ(Update(kBerlinNight, 1), std::optional(true)); // the place is stored: later runs keep the folder
    // A folder where the seventh day's file would go cannot be replaced by a file.
    fs::create_directories(PathOf(kBerlinNight + 6) / "inside");
    TestSupport::LogCapture log;
    // The blocked day has index 6, inside the second portion of indexes 5 to 9. Days are saved one
    // by one: index 5 is written before the failure, while 7 to 9 are not tried.
    EXPECT_EQ(Update(kBerlinNight, 10), std::optional(false));
    for (int d = 0; d < 6; ++d) EXPECT_TRUE(Day(kBerlinNight + d).contains("format")) << d;
    for (int d = 7; d < 10; ++d) EXPECT_FALSE(fs::exists(PathOf(kBerlinNight + d))) << d;
    // Exactly one message: the run stops at the first failed write and does not retry.
    EXPECT_EQ(log.CountStartingWith("TodayDataHelper.WidgetAndWatch.CalcAndSaveDataAsync: can't write "), 1u);
    EXPECT_FALSE(W::IsUpdating());
}

// Numbers within a hundredth of a second of a day (or 1e-4 degree), texts and
// the rest exactly; the path of the first difference in the message.
std::string Difference(const Json& got, const Json& want, const std::string& path = "") {
    // Numbers come before the type check, so an integer and a floating-point value of the same
    // size count as equal.
    if (got.is_number() && want.is_number()) {
        const double a = got.get<double>(), b = want.get<double>();
        return std::fabs(a - b) <= 1e-7 * std::max(1.0, std::fabs(b)) ? ""
                                                                      : path + ": " + got.dump() + " vs " + want.dump();
    }
    // Equal sizes are required first, so walking the wanted keys is enough to reveal an extra key,
    // and the array indexes below stay in range.
    if (got.type() != want.type() || got.size() != want.size())
        return path + ": " + got.dump().substr(0, 200) + " vs " + want.dump().substr(0, 200);
    if (got.is_object()) {
        for (auto it = want.begin(); it != want.end(); ++it) {
            if (!got.contains(it.key())) return path + "/" + it.key() + ": missing";
            if (auto d = Difference(got.at(it.key()), it.value(), path + "/" + it.key()); !d.empty()) return d;
        }
        return "";
    }
    if (got.is_array()) {
        for (std::size_t i = 0; i < want.size(); ++i)
            if (auto d = Difference(got[i], want[i], path + "/" + std::to_string(i)); !d.empty()) return d;
        return "";
    }
    return got == want ? "" : path + ": " + got.dump() + " vs " + want.dump();
}

// The day file of Berlin on 2026-08-12, new moon and solar eclipse in the
// evening, the Perseids' peak in the night, in English with a 24-hour clock;
// the reference was reviewed against ephem's Sun and Moon times once.
TEST_F(WidgetAndWatchRun, TheBerlinDayOfTheEclipseMatchesTheReviewedFile) {
    Morvane::Localization::SetCustomLanguageAndRegion("en", "GB");
    Morvane::Formatters::DefaultDateTimeFormatterPattern::SetIs12HourFormatSource([] { return false; });
    // In Berlin's clock the new moon is at about 19:37 and the eclipse at 19:46. The Perseids'
    // peak comes an hour after the next midnight: 2461265.4583 against 2461265.4167. It tests that
    // a night reaches past the calendar day.
    calendarEvents_ = {Event("newmoon-2026-08", T::NewMoon, 2461265.2340, {CalendarEventObject::Moon}),
                       Event("eclipse-2026-08", T::TotalSolarEclipse, 2461265.2403,
                             {CalendarEventObject::Sun, CalendarEventObject::Moon}),
                       Event("perseids-2026", T::MeteorShowerPeak, 2461265.4583,
                             {CalendarEventObject(SkyObjectType::MeteorShower, 7)})};
    SkyTestSupport::TitleProvider titles;
    for (const auto& [object, title] : std::vector<std::pair<CalendarEventObject, const char*>>{
             {CalendarEventObject::Sun, "Sun"},
             {CalendarEventObject::Moon, "Moon"},
             {CalendarEventObject::Venus, "Venus"},
             {CalendarEventObject::Mars, "Mars"},
             {CalendarEventObject::Jupiter, "Jupiter"},
             {CalendarEventObject::Saturn, "Saturn"},
             {CalendarEventObject(SkyObjectType::MeteorShower, 7), "Perseids"}})
        titles.titles[{object.Type(), object.Number()}] = title;
    const auto result = Update(kBerlinNight, 1, nullptr, &titles);
    // The clock format and language are process-wide, so both are put back before the first
    // assertion that could leave the test early.
    Morvane::Formatters::DefaultDateTimeFormatterPattern::SetIs12HourFormatSource(nullptr);
    Morvane::Localization::ResetForTests();
    ASSERT_EQ(result, std::optional(true));
    const Json day = Day(kBerlinNight);
    // Written before the reference is read, so the computed day is at hand even when that file is
    // missing or differs.
    std::ofstream(fs::current_path() / "widget_berlin_2026-08-12.json") << day.dump(2); // for review
    std::ifstream in(NOCTILO_FIXTURES_DIR "/widgets/today_data_berlin_2026-08-12.json");
    std::stringstream text;
    text << in.rdbuf();
    const Json want = Json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(want.is_object()) << "no reference file";
    EXPECT_EQ(Difference(day, want), "");
}

// The clock stands at 16:48 local time, 0.7 of the day, yet the first file belongs to the midnight
// before it. Comparing whole sets also rules out an eighth file.
TEST_F(WidgetAndWatchRun, TheManagerWritesTheWeekFromTodayInTheSkyZone) {
    Now(kBerlinNight + 0.7);
    manager_->UpdateWidgetData();
    // The manager offers no callback here, so the end of the run is seen from the gate opening
    // again.
    ASSERT_TRUE(loop_->FramesUntil([] { return !W::IsUpdating(); }));
    std::set<std::string> expected;
    for (int d = 0; d < 7; ++d) expected.insert(W::FileName(kBerlinNight + d));
    EXPECT_EQ(Files(), expected);
}

} // namespace

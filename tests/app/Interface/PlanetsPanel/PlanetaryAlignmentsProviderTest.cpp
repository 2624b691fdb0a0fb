/*
 * Tests the provider's search of a year, its cache file and the joining of neighbouring years,
 * with a scripted search and a clock and place the fixture sets. A test sets the time, fills
 * FakeSearch with answers by portion, calls UpdateData and then Wait, and checks the sections,
 * events and recorded calls. The sources are callbacks reading the fixture's fields, so a place or
 * time changed later reaches a provider that asks again. Providers made within one test share the
 * fixture's folder, and with it the cache file. The last test runs the real calculator on one
 * portion.
 */
#include "app/Interface/PlanetsPanel/Providers/PlanetaryAlignmentsProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Utils.h"
#include "sky/Objects/LocationObserver.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDir.h"
#include "tests/sky/RealSkyFixture.h"

namespace {

using Morvane::Json;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Astronomy::TimeUtils;
using Morvane::Noctilo::PlanetsPanel::PlanetaryAlignmentsProvider;
using Info = PlanetaryAlignmentsProvider::Info;
using Calculator = PlanetaryAlignmentsProvider::Calculator;

const SkyTestSupport::Place kBerlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};

// The best moment is put in the middle of the span and the smallest angle at half the given one,
// so an angle of 60 reads back as a best angle of 30. Copies of an Info share one id list through
// the pointer.
Info Alignment(double start, double end, std::vector<std::int32_t> ids = {4, 5, 6}, double angle = 30) {
    return Info(start, end, angle, (start + end) / 2, angle / 2,
                std::make_shared<std::vector<std::int32_t>>(std::move(ids)));
}

// A stand-in for the portion search: answers by the portion's index within
// its year, records every call, and can hold a portion until released.
class FakeSearch {
public:
    std::map<int, std::vector<Info>> answers; // by portion index of the computed year
    double yearStart = 0;
    int holdAt = -1;

    PlanetaryAlignmentsProvider::PortionSearch Function() {
        return [this](Calculator&, double jd, int days, const auto& conditions) -> Calculator::Alignments {
            // Portions lie 30 days apart, so a date 60 days after yearStart gives index 2.
            // yearStart has to follow the year being searched: left at 1 January 2026, it would
            // turn 1 January 2027, 365 days on, into index 12.
            const int index = static_cast<int>(std::floor((jd - yearStart) / 30));
            {
                // The calls and flags are shared with the test's thread, so they are written under
                // the lock. The wait below gives the lock up while it blocks, which lets WaitHeld
                // and Release in.
                std::unique_lock guard(lock);
                calls.push_back({jd, days});
                conditionCount = static_cast<int>(conditions.size());
                if (index == holdAt) {
                    held = true;
                    changed.notify_all();
                    // released stays true once set, so a later search passes the held index
                    // without stopping.
                    changed.wait(guard, [this] { return released; });
                }
            }
            // The answers are read outside the lock, so a test may change them just while no
            // search runs, that is after Wait. A portion with no entry counts as searched and
            // empty.
            const auto found = answers.find(index);
            if (found == answers.end()) return std::vector<Info>{};
            return found->second;
        };
    }
    // The ten second limit turns a portion that is not reached into a failed check instead of a
    // hanging test.
    bool WaitHeld() {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(10), [this] { return held; });
    }
    void Release() {
        std::lock_guard guard(lock);
        released = true;
        changed.notify_all();
    }
    std::size_t CallCount() {
        std::lock_guard guard(lock);
        return calls.size();
    }

    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
    // The start date and length in days of each portion, in the order they were asked for.
    std::vector<std::pair<double, int>> calls;
    int conditionCount = 0;
};

class AlignmentsProvider : public SkyTestSupport::RealSky {
protected:
    // A skip or fatal failure inside the base SetUp ends just that function, so it is checked here
    // before byId_ and the place are used.
    void SetUp() override {
        RealSky::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        zone_ = &AstronomyTimeZoneInfo::FindSystemTimeZoneById(kBerlin.zone);
        PlaceAt(kBerlin.latitude, kBerlin.longitude);
        Now(2026, 3, 10, 12);
    }
    // Builds a new navigator instead of moving the old one; the SkyNavigator source hands out
    // whichever is current when it is called.
    void PlaceAt(double latitude, double longitude) {
        auto location = std::make_shared<const Morvane::LocationService::Location>(latitude, longitude, 0.0);
        navigator_ = std::make_shared<Morvane::Sky::PlanetNavigator>(byId_.at(3), location);
        navigator_->JD(now_);
    }
    // Counts the hour from local midnight, so hour 12 adds 0.5 to the day. The navigator keeps the
    // date PlaceAt gave it; this moves what NowJd reports.
    void Now(int year, int month, int day, int hour) { now_ = Day(year, month, day) + hour / 24.0; }
    double Day(int year, int month, int day) const { return TimeUtils::StartOfDay(year, month, day, *zone_); }
    // The callbacks capture the fixture, so a provider may not outlive it.
    PlanetaryAlignmentsProvider::Sources Sources() {
        PlanetaryAlignmentsProvider::Sources sources;
        sources.SkyNavigator = [this] { return navigator_; };
        sources.NowJd = [this] { return now_; };
        sources.TimeZone = [this]() -> const AstronomyTimeZoneInfo& { return *zone_; };
        sources.DataFolder = [this] { return folder_.Path().string(); };
        return sources;
    }
    // The provider gets a function that points back at the search, so a test declares its
    // FakeSearch before the provider and thereby destroys it after. Both events are subscribed to
    // before UpdateData can run, so no early one is missed.
    std::unique_ptr<PlanetaryAlignmentsProvider> Provider(FakeSearch& search, int year = 2026) {
        search.yearStart = Day(year, 1, 1);
        auto provider = std::make_unique<PlanetaryAlignmentsProvider>(Sources(), search.Function());
        provider->DataPortionUpdated().Subscribe([this](int n) {
            // A portion can be announced from the search's thread while the test reads the list,
            // hence the lock here and in Portions. ended_ is atomic for the same reason.
            std::lock_guard guard(eventsLock_);
            portions_.push_back(n);
        });
        provider->DataUpdateEnded().Subscribe([this] { ++ended_; });
        return provider;
    }
    std::vector<int> Portions() {
        std::lock_guard guard(eventsLock_);
        return portions_;
    }
    void WriteCache(const Json& root) {
        std::ofstream(folder_.Path() / PlanetaryAlignmentsProvider::FilePath) << root.dump();
    }
    // Writes the alignments in the order given, so a test can store them unsorted and see whether
    // the provider sorts them.
    static Json CacheYear(int year, const std::vector<Info>& alignments) {
        Json list = Json::array();
        for (const auto& a : alignments)
            list.push_back({{"StartJd", a.StartJd},
                            {"EndJd", a.EndJd},
                            {"Angle", a.Angle},
                            {"MinAngleJd", a.MinAngleJd},
                            {"MinAngle", a.MinAngle},
                            {"PlanetIds", *a.PlanetIds}});
        return {{"Year", year}, {"Alignments", list}};
    }
    // The place is the one SetUp puts the navigator at, so whether such a cache is used depends on
    // its years and its shape.
    Json Cache(const std::vector<Json>& years) const {
        return {{"Location", {{"Latitude", kBerlin.latitude}, {"Longitude", kBerlin.longitude}, {"Altitude", 0}}},
                {"Data", years}};
    }

    const AstronomyTimeZoneInfo* zone_ = nullptr;
    std::shared_ptr<Morvane::Sky::PlanetNavigator> navigator_;
    double now_ = 0;
    TestSupport::TempDir folder_;
    std::mutex eventsLock_;
    std::vector<int> portions_;
    std::atomic<int> ended_{0};
};

// Follows a whole year from an empty folder to the list and the written file. With today at 10
// March, the answers hold one alignment already over, one running, and a pair of near twins given
// out of order with a third.
TEST_F(AlignmentsProvider, AYearWithoutACacheIsSearchedInThirteenPortionsAndCleaned) {
    FakeSearch search;
    const double today = Day(2026, 3, 10);
    search.answers[0] = {Alignment(Day(2026, 1, 10) + 0.8, Day(2026, 1, 20) + 0.2)}; // ended before today
    search.answers[2] = {Alignment(Day(2026, 3, 1) + 0.8, Day(2026, 3, 15) + 0.2, {1, 2, 4}),
                         Alignment(Day(2026, 3, 20) + 0.8, Day(2026, 3, 25) + 0.2)};
    const auto june = Alignment(Day(2026, 6, 2) + 0.8, Day(2026, 6, 4) + 0.2, {5, 6, 7, 8}, 60);
    // The copy differs by 5e-7 of a day in its start, which is under the tolerance of 1e-6 checked
    // below.
    auto twin = june;
    twin.StartJd += 5e-7;
    search.answers[5] = {june, twin, Alignment(Day(2026, 6, 1) + 0.8, Day(2026, 6, 4) + 0.2)};
    auto provider = Provider(search);
    provider->UpdateData();
    provider->Wait();

    // Twelve portions of 30 days make 360, and the thirteenth takes the last 5 of 365.
    ASSERT_EQ(search.calls.size(), 13u);
    int days = 0;
    for (std::size_t i = 0; i < 13; ++i) {
        // Plain 30-day steps and local midnights drift an hour apart once summer time begins, so
        // both sides are reduced to their local day. The half day keeps the expected date clear of
        // midnight.
        EXPECT_EQ(TimeUtils::StartOfDay(search.calls[i].first, *zone_),
                  TimeUtils::StartOfDay(Day(2026, 1, 1) + 30.0 * i + 0.5, *zone_));
        days += search.calls[i].second;
    }
    EXPECT_EQ(days, 365);
    EXPECT_EQ(search.calls.back().second, 5);
    EXPECT_EQ(search.conditionCount, 6);
    // The events carry what each portion returned, before the clean-up: portion 0 announces its
    // alignment though it is over, and portion 5 announces 3 with the twin counted. Empty portions
    // announce nothing.
    EXPECT_EQ(Portions(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ended_.load(), 1);
    EXPECT_FALSE(provider->IsUpdating());

    ASSERT_EQ(provider->AlignmentSectionsCount(), 1);
    EXPECT_EQ(provider->GetNextYear(0), 2026);
    EXPECT_EQ(provider->GetPreviousYear(0), 2025);
    // Six alignments were returned; the one that ended in January and the twin are gone.
    ASSERT_EQ(provider->GetAlignmentsCount(0), 4);
    // Brought up to date and sorted by start: the one begun on 1 March starts today.
    EXPECT_EQ(provider->GetAlignmentStartJd(0, 0), today);
    EXPECT_EQ(provider->GetAlignmentPlanetIds(0, 0), (std::vector<std::int32_t>{1, 2, 4}));
    EXPECT_EQ(provider->GetAlignmentStartJd(0, 1), Day(2026, 3, 20) + 0.8);
    EXPECT_EQ(provider->GetAlignmentStartJd(0, 2), Day(2026, 6, 1) + 0.8);
    EXPECT_EQ(provider->GetAlignmentStartJd(0, 3), june.StartJd); // the twin within 1e-6 is listed once
    EXPECT_EQ(provider->GetAlignmentBestAngle(0, 3), 30);
    EXPECT_EQ(provider->GetAlignmentBestDateJd(0, 3), june.MinAngleJd);
    EXPECT_EQ(provider->GetAlignmentEndJd(0, 3), june.EndJd);
    // Row 4 is one past the end and section 1 does not exist; both have to answer neutral values
    // instead of reading out of range.
    EXPECT_EQ(provider->GetAlignmentStartJd(0, 4), 0);
    EXPECT_EQ(provider->GetAlignmentStartJd(1, 0), 0);
    EXPECT_TRUE(provider->GetAlignmentPlanetIds(0, 9).empty());
    EXPECT_EQ(provider->GetAlignmentsCount(3), 0);
    EXPECT_EQ(provider->GetNextYear(1), 0);

    // The file: its keys in their order, the place first.
    const auto text = Morvane::Utils::ReadAllText((folder_.Path() / "planetary_alignments.json").string());
    std::size_t at = 0;
    for (const char* key :
         {"\"Location\"", "\"Latitude\"", "\"Longitude\"", "\"Altitude\"", "\"Data\"", "\"Year\"", "\"Alignments\"",
          "\"StartJd\"", "\"EndJd\"", "\"Angle\"", "\"MinAngleJd\"", "\"MinAngle\"", "\"PlanetIds\""}) {
        // Each search starts at the key before, so a key written too early is not found. The
        // quotes belong to the pattern, which keeps "Angle" from matching inside "MinAngle".
        const auto found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    EXPECT_EQ(text.find('\n'), std::string::npos); // compact
}

// The first provider searches at Berlin and leaves a cache; later ones open it from just inside
// and just outside the limit of 5000 metres.
TEST_F(AlignmentsProvider, TheCacheServesAPlaceWithinFiveKilometresOnly) {
    FakeSearch first;
    first.answers[3] = {Alignment(Day(2026, 4, 2) + 0.8, Day(2026, 4, 5) + 0.2)};
    {
        auto provider = Provider(first);
        provider->UpdateData();
        provider->Wait();
    }
    // Each case starts a new provider, as a new opening of the panel does.
    const double degreesPerMetre =
        1 / Morvane::LocationService::Location::Distance({kBerlin.latitude, kBerlin.longitude, 0},
                                                         {kBerlin.latitude + 1, kBerlin.longitude, 0});
    // The hit goes first because a finished search writes its own result to the same file, which
    // would then replace the cache under test.
    for (const auto& [metres, searched] : std::vector<std::pair<double, bool>>{{4999, false}, {5000.5, true}}) {
        SCOPED_TRACE(metres);
        PlaceAt(kBerlin.latitude + metres * degreesPerMetre, kBerlin.longitude);
        const double distance = Morvane::LocationService::Location::Distance(
            {kBerlin.latitude, kBerlin.longitude, 0}, *navigator_->Observer()->CurrentLocation());
        // Makes sure the point really fell on the intended side of the limit, so that a later
        // failure speaks about the provider.
        ASSERT_EQ(distance >= 5000, searched) << distance;
        FakeSearch again;
        auto provider = Provider(again);
        // The counter belongs to the fixture and still holds the ends raised by earlier providers.
        ended_ = 0;
        provider->UpdateData();
        if (!searched) {
            // At once, on this thread, nothing searched.
            EXPECT_EQ(ended_.load(), 1);
            EXPECT_FALSE(provider->IsUpdating());
        }
        provider->Wait();
        EXPECT_EQ(again.calls.size(), searched ? 13u : 0u);
        ASSERT_EQ(provider->AlignmentSectionsCount(), 1);
        // The search in this loop has no answers, so the single alignment can come just from the
        // cache, and a searched year is empty.
        EXPECT_EQ(provider->GetAlignmentsCount(0), searched ? 0 : 1);
    }
}

// With today at 4 January 2026, the cached 2025 gets no section, yet its alignment lasting until 5
// January has to appear under 2026. The cached rows of 2026 are stored out of order, and one of
// them ended on the 3rd.
TEST_F(AlignmentsProvider, ACachedYearIsBroughtUpToDateWithTheAlignmentsRunningIntoIt) {
    Now(2026, 1, 4, 12);
    const double today = Day(2026, 1, 4);
    const auto over = Alignment(Day(2025, 12, 28) + 0.8, Day(2026, 1, 5) + 0.2, {1, 2, 4});
    const auto ended = Alignment(Day(2026, 1, 2) + 0.8, Day(2026, 1, 3) + 0.2);
    const auto begun = Alignment(Day(2026, 1, 3) + 0.8, Day(2026, 1, 10) + 0.2, {5, 6, 7});
    const auto later = Alignment(Day(2026, 2, 3) + 0.8, Day(2026, 2, 10) + 0.2);
    WriteCache(Cache({CacheYear(2025, {Alignment(Day(2025, 12, 1), Day(2025, 12, 10)), over}),
                      CacheYear(2026, {later, ended, begun}), CacheYear(2027, {})}));
    FakeSearch search;
    auto provider = Provider(search);
    provider->UpdateData();
    EXPECT_EQ(ended_.load(), 1);
    EXPECT_TRUE(search.calls.empty());
    // 2025 is dropped as a section, while the empty 2027 keeps one.
    ASSERT_EQ(provider->AlignmentSectionsCount(), 2);
    EXPECT_EQ(provider->GetNextYear(0), 2026);
    EXPECT_EQ(provider->GetNextYear(1), 2027);
    // Three remain: the one carried over from 2025, the one begun on the 3rd and the one in
    // February. The first two both had their start moved to today, and the carried one still comes
    // first.
    ASSERT_EQ(provider->GetAlignmentsCount(0), 3);
    EXPECT_EQ(provider->GetAlignmentPlanetIds(0, 0), (std::vector<std::int32_t>{1, 2, 4}));
    EXPECT_EQ(provider->GetAlignmentStartJd(0, 0), today);
    EXPECT_EQ(provider->GetAlignmentPlanetIds(0, 1), (std::vector<std::int32_t>{5, 6, 7}));
    EXPECT_EQ(provider->GetAlignmentStartJd(0, 1), today);
    EXPECT_EQ(provider->GetAlignmentStartJd(0, 2), later.StartJd);
}

TEST_F(AlignmentsProvider, CachesOfOtherYearsOrOfAnotherShapeAreNotUsed) {
    TestSupport::LogCapture log;
    struct Case {
        std::string text;
        bool logged;
    };
    // Today is in 2026. The first two files are well formed but hold just older years, or begin
    // with 2027. The third is cut off and cannot be parsed, which is the one case that is logged.
    // The fourth has no location, and the fifth lacks the altitude and most fields of its
    // alignment.
    const std::vector<Case> cases = {
        {Cache({CacheYear(2024, {}), CacheYear(2025, {})}).dump(), false},
        {Cache({CacheYear(2027, {})}).dump(), false},
        {"{\"Location\": ", true},
        {"{\"Data\": []}", false},
        {Json{{"Location", {{"Latitude", kBerlin.latitude}, {"Longitude", kBerlin.longitude}}},
              {"Data", {{{"Year", 2026}, {"Alignments", {{{"StartJd", 1}}}}}}}}
             .dump(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Rewritten for each case, because the search of the case before has left a usable cache
        // of 2026 in this file.
        std::ofstream(folder_.Path() / PlanetaryAlignmentsProvider::FilePath) << c.text;
        // The captured log grows over the loop, so the lines of one case are counted as a
        // difference.
        const auto before = log.CountStartingWith("PlanetaryAlignmentsProvider.LoadJson: can't load json ");
        FakeSearch search;
        auto provider = Provider(search);
        provider->UpdateData();
        provider->Wait();
        EXPECT_EQ(search.calls.size(), 13u);
        EXPECT_EQ(log.CountStartingWith("PlanetaryAlignmentsProvider.LoadJson: can't load json ") - before,
                  c.logged ? 1u : 0u);
        // An empty year still has its section.
        ASSERT_EQ(provider->AlignmentSectionsCount(), 1);
        EXPECT_EQ(provider->GetAlignmentsCount(0), 0);
    }
}

// The two winter pieces have the same planets and lie 1.6 days apart, from 0.2 on 31 December to
// 0.8 on 1 January, and become one entry. The spring alignment has other planets, so it stays
// apart and gives 2027 a row of its own.
TEST_F(AlignmentsProvider, AnAlignmentOverTheNewYearMergesWithTheNextYearsStart) {
    Now(2026, 12, 20, 12);
    // Night by night: the last piece of 2026 ends on 31 December, the next starts on 1 January.
    const auto december = Alignment(Day(2026, 12, 30) + 0.8, Day(2026, 12, 31) + 0.2);
    const auto january = Alignment(Day(2027, 1, 1) + 0.8, Day(2027, 1, 2) + 0.2);
    const auto spring = Alignment(Day(2027, 3, 1) + 0.8, Day(2027, 3, 2) + 0.2, {1, 2});
    for (bool fromCache : {false, true}) {
        SCOPED_TRACE(fromCache ? "after a cache hit" : "after a computed year");
        // The first round leaves a cache behind, which has to go so that each round starts from
        // the state it names.
        std::filesystem::remove(folder_.Path() / PlanetaryAlignmentsProvider::FilePath);
        if (fromCache) WriteCache(Cache({CacheYear(2026, {december})}));
        FakeSearch search;
        // Portion 12 starts 360 days after 1 January, on 27 December, and so holds the last days
        // of the year. In the cached round it is not asked for.
        search.answers[12] = {december};
        auto provider = Provider(search);
        provider->UpdateData();
        provider->Wait();
        EXPECT_EQ(search.calls.size(), fromCache ? 0u : 13u);
        ASSERT_EQ(provider->AlignmentSectionsCount(), 1);

        // The list's load-more row: the next year, with answers of its own.
        search.calls.clear();
        // The script is switched to 2027 after Wait, when no search reads it. Without the new
        // yearStart, the portions of 2027 would be numbered from 12 on.
        search.yearStart = Day(2027, 1, 1);
        search.answers = {{0, {january}}, {2, {spring}}};
        provider->UpdateData();
        provider->Wait();
        EXPECT_EQ(search.calls.size(), 13u);
        ASSERT_EQ(provider->AlignmentSectionsCount(), 2);
        EXPECT_EQ(provider->GetNextYear(1), 2027);
        // Listed once, under the year it starts in, to its end in January.
        ASSERT_EQ(provider->GetAlignmentsCount(0), 1);
        EXPECT_EQ(provider->GetAlignmentStartJd(0, 0), december.StartJd);
        EXPECT_EQ(provider->GetAlignmentEndJd(0, 0), january.EndJd);
        ASSERT_EQ(provider->GetAlignmentsCount(1), 1);
        EXPECT_EQ(provider->GetAlignmentStartJd(1, 0), spring.StartJd);
    }
}

// Checks that the next year to search is not simply the one after the last section: the first
// search already opens a section for 2027 without having searched that year.
TEST_F(AlignmentsProvider, ASectionOpenedByTheLastNightAfterMidnightDoesNotSkipItsYear) {
    Now(2026, 12, 20, 12);
    // Found by the search of 2026's last night, but starting on 1 January: listed under 2027.
    const auto spill = Alignment(Day(2027, 1, 1) + 0.5 / 24, Day(2027, 1, 1) + 5.0 / 24);
    const auto january = Alignment(Day(2027, 1, 5) + 0.8, Day(2027, 1, 6) + 0.2, {1, 2});
    FakeSearch search;
    search.answers[12] = {spill};
    auto provider = Provider(search);
    provider->UpdateData();
    provider->Wait();
    // 2026 has its section although nothing is listed in it, and the spilled alignment opens the
    // second.
    ASSERT_EQ(provider->AlignmentSectionsCount(), 2);
    EXPECT_EQ(provider->GetNextYear(1), 2027);

    search.calls.clear();
    search.yearStart = Day(2027, 1, 1);
    search.answers = {{0, {january}}};
    provider->UpdateData();
    provider->Wait();
    ASSERT_EQ(search.calls.size(), 13u);
    EXPECT_EQ(TimeUtils::StartOfDay(search.calls[0].first, *zone_), Day(2027, 1, 1)); // 2027 is searched, not 2028
    ASSERT_EQ(provider->AlignmentSectionsCount(), 2);
    // The search of 2027 adds to the section that is already there: the spilled alignment stays,
    // followed by the new one.
    ASSERT_EQ(provider->GetAlignmentsCount(1), 2);
    EXPECT_EQ(provider->GetAlignmentStartJd(1, 0), spill.StartJd);
    EXPECT_EQ(provider->GetAlignmentStartJd(1, 1), january.StartJd);
}

// Stops the search inside its second portion, resets, and then lets it go on. The answers are
// dated after today, 10 March, so the clean-up drops none of them; FakeSearch does not tie an
// answer's dates to its portion.
TEST_F(AlignmentsProvider, AResetDuringTheSearchLeavesNoYearAndNoLateEvent) {
    FakeSearch search;
    search.answers[0] = {Alignment(Day(2026, 3, 12) + 0.8, Day(2026, 3, 13) + 0.2)};
    search.answers[1] = {Alignment(Day(2026, 3, 14) + 0.8, Day(2026, 3, 15) + 0.2, {1, 2, 4})};
    search.answers[2] = {Alignment(Day(2026, 3, 20) + 0.8, Day(2026, 3, 21) + 0.2)};
    search.holdAt = 1;
    auto provider = Provider(search);
    provider->UpdateData();
    // Waiting for the hold makes the moment certain: portion 0 has delivered its find and portion
    // 1 has not returned yet.
    ASSERT_TRUE(search.WaitHeld());
    EXPECT_TRUE(provider->IsUpdating());
    provider->UpdateData();                           // nothing while it runs
    EXPECT_EQ(provider->AlignmentSectionsCount(), 1); // the first portion's find is shown
    // Reset has to return while the search is still blocked, since the release comes after it; a
    // Reset that waited for the search would hang here.
    provider->Reset();
    EXPECT_EQ(provider->AlignmentSectionsCount(), 0);
    // The held portion finds something after the reset: it is neither kept nor announced.
    search.Release();
    provider->Wait();
    EXPECT_FALSE(provider->IsUpdating());
    EXPECT_EQ(provider->AlignmentSectionsCount(), 0);
    EXPECT_EQ(Portions(), (std::vector<int>{1}));
    EXPECT_EQ(ended_.load(), 0);
    // Portions 0 and 1 were asked for, and after the reset no third one is started. The abandoned
    // year is not written to the file either.
    EXPECT_EQ(search.CallCount(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / PlanetaryAlignmentsProvider::FilePath));

    // A new update searches the year afresh.
    provider->UpdateData();
    provider->Wait();
    EXPECT_EQ(search.CallCount(), 2u + 13u);
    // One event from before the reset and three from portions 0, 1 and 2 of the second search,
    // which passes the hold because it was released.
    EXPECT_EQ(Portions(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(ended_.load(), 1);
    ASSERT_EQ(provider->AlignmentSectionsCount(), 1);
    EXPECT_EQ(provider->GetAlignmentsCount(0), 3);
}

// Portion 1 starts on 31 January and runs 30 days, through 1 March. The exact results belong to
// the calculator, so the test checks bounds and order instead of fixed dates.
TEST_F(AlignmentsProvider, TheRealSearchOfAPortionFillsTheYear) {
    // One portion of the real calculator (the February 2026 evening planets), the others left empty.
    Now(2026, 1, 15, 12);
    std::atomic<int> searched{0};
    const double yearStart = Day(2026, 1, 1);
    PlanetaryAlignmentsProvider::PortionSearch search = [&](Calculator& calculator, double jd, int days,
                                                            const auto& conditions) -> Calculator::Alignments {
        // The start is turned into a portion index as in FakeSearch, and the other twelve portions
        // return at once, so the calculator runs for one.
        if (std::floor((jd - yearStart) / 30) != 1) return std::vector<Info>{};
        ++searched;
        return calculator.CalculatePlanetaryAlignments(jd, days, PlanetaryAlignmentsProvider::MinAltitude,
                                                       PlanetaryAlignmentsProvider::TimeStep,
                                                       PlanetaryAlignmentsProvider::MinDuration, conditions);
    };
    PlanetaryAlignmentsProvider provider(Sources(), search);
    provider.UpdateData();
    provider.Wait();
    EXPECT_EQ(searched.load(), 1);
    ASSERT_EQ(provider.AlignmentSectionsCount(), 1);
    const int count = provider.GetAlignmentsCount(0);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(provider.GetAlignmentStartJd(0, i), Day(2026, 1, 31));
        // The night that begins on 1 March can end on the 2nd, which the bound of 3 March leaves
        // room for.
        EXPECT_LE(provider.GetAlignmentEndJd(0, i), Day(2026, 3, 3));
        EXPECT_LT(provider.GetAlignmentStartJd(0, i), provider.GetAlignmentEndJd(0, i));
        EXPECT_GE(provider.GetAlignmentPlanetIds(0, i).size(), 3u);
        const double best = provider.GetAlignmentBestDateJd(0, i);
        EXPECT_TRUE(best >= provider.GetAlignmentStartJd(0, i) && best <= provider.GetAlignmentEndJd(0, i));
        if (i > 0) {
            EXPECT_LE(provider.GetAlignmentStartJd(0, i - 1), provider.GetAlignmentStartJd(0, i));
        }
    }
}

} // namespace

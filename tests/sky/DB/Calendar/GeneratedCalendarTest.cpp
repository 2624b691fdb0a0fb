// The packaged calendar seed as the build generates it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "astronomy/AstroDate.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "tests/common/TempDir.h"
#include "tests/sky/DB/Calendar/CalendarDbFixture.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"

namespace {

namespace fs = std::filesystem;
using namespace Morvane::Sky;
using SkyCalculator::CalendarEventType;

// Where the build puts the seed, which is opened in place here and not copied as the app does.
fs::path Generated() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "calendar_events.sqlite"; }

class GeneratedCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from this function only and leaves db_ null. The test body does not run
        // after it, but a derived SetUp goes on unless it checks.
        if (!fs::exists(Generated())) GTEST_SKIP() << "no generated calendar at " << Generated();
        db_ = SQLiteCalendarEventsDB::Create(Generated().string());
    }
    std::unique_ptr<SQLiteCalendarEventsDB> db_;
};

// The kinds computed from the sky catalogue. A seed made without the catalogue
// holds none of them, and only then is there nothing to compare; any one kind
// missing from a seed that has the others is a fault.
class GeneratedComputedEvents : public GeneratedCalendar {
protected:
    void SetUp() override {
        GeneratedCalendar::SetUp();
        // Without this check the query below would go through a null db_ when there is no
        // generated file.
        if (IsSkipped()) return;
        // Counts whatever is not a meteor shower or a shower peak. One such event is enough to run
        // the tests, so a seed that has lost a single kind fails instead of being skipped.
        const auto computed = db_->Connection()->ExecuteScalar<std::int64_t>(
            "SELECT COUNT(*) FROM events WHERE type NOT IN (" +
            std::to_string(static_cast<int>(CalendarEventType::MeteorShower)) + ", " +
            std::to_string(static_cast<int>(CalendarEventType::MeteorShowerPeak)) + ");");
        if (computed == 0) GTEST_SKIP() << "the calendar was generated without the sky catalogue";
    }
};

TEST_F(GeneratedCalendar, TheCursorRowIsThereWithoutACursorAndNoEndIsNull) {
    auto& c = *db_->Connection();
    // The row must exist although its cursor is NULL, and the database must report that NULL as no
    // cursor.
    EXPECT_EQ(
        c.ExecuteScalar<std::int64_t>("SELECT COUNT(*) FROM feed_cursors WHERE name = 'events' AND cursor IS NULL;"),
        1);
    EXPECT_EQ(c.ExecuteScalar<std::int64_t>("SELECT COUNT(*) FROM events WHERE endDate IS NULL;"), 0);
    EXPECT_EQ(c.ExecuteScalar<std::int64_t>("SELECT COUNT(*) FROM events WHERE nameTag IS NULL OR typeTag IS NULL;"),
              0);
    EXPECT_FALSE(db_->GetEventsFeedCursor());
}

TEST_F(GeneratedCalendar, MeteorShowersAndPeaksAtLocalMidnightsOfEveryYear) {
    const auto peak = db_->GetEvent("meteor-shower-peak-perseids-2026");
    ASSERT_TRUE(peak);
    EXPECT_EQ(peak->Type, CalendarEventType::MeteorShowerPeak);
    // A peak is a single moment, so both dates are equal; a shower, like the Quadrantids below,
    // spans a range.
    EXPECT_EQ(peak->StartDate, peak->EndDate);
    const Morvane::Astronomy::AstroDate d(peak->StartDate, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
    EXPECT_EQ(d.month, 8);
    EXPECT_EQ(d.day, 12);
    EXPECT_EQ(d.hour, 0);
    EXPECT_EQ(peak->NameTag, "eventName_MeteorShowerPeak");
    ASSERT_TRUE(peak->Objects);
    EXPECT_EQ(peak->Objects->front().Type(), SkyObjectType::MeteorShower);
    // The Quadrantids start in the December before their peak.
    const auto quadrantids = db_->GetEvent("meteor-shower-quadrantids-2026");
    ASSERT_TRUE(quadrantids);
    const Morvane::Astronomy::AstroDate start(quadrantids->StartDate, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
    EXPECT_EQ(start.year, 2025);
    EXPECT_EQ(start.month, 12);
    EXPECT_LT(quadrantids->StartDate, quadrantids->EndDate);
    // 2045 is the last year with events; the check after the loop finds nothing for 2046.
    for (int year : {2020, 2045}) {
        EXPECT_TRUE(db_->GetEvent("meteor-shower-peak-geminids-" + std::to_string(year))) << year;
    }
    EXPECT_FALSE(db_->GetEvent("meteor-shower-peak-geminids-2046"));
}

constexpr double kFrom = 2461041.5, kTo = 2461406.5; // 2026, UTC
constexpr double kSecond = 1.0 / 86400;

// The events of the kinds in 2026 (or the span), in time order.
std::vector<SkyCalculator::CalendarEvent> EventsOf(SQLiteCalendarEventsDB& db, std::set<CalendarEventType> types,
                                                   double from = kFrom, double to = kTo) {
    std::vector<SkyCalculator::CalendarEvent> events;
    // One query per kind. The set drops repeated kinds, so a caller may name a kind twice without
    // getting its events twice.
    for (auto type : types)
        for (auto& e : db.GetEvents(std::nullopt, type, from, to)) events.push_back(e);
    // The results were appended kind by kind, while the comparisons go by index against references
    // in time order.
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.StartDate < b.StartDate; });
    return events;
}

// Fatal assertions need a function that returns void, so a failed script is only noted here and
// gives an empty list. Callers have to check for that before they index into it.
std::vector<double> EphemReference(const std::string& mode, double from = kFrom, double to = kTo) {
    std::string error;
    auto ref = SolarTestSupport::RunReference("DB/Calendar/ephem_reference.py",
                                              {mode, SolarTestSupport::Num(from), SolarTestSupport::Num(to)}, error);
    EXPECT_FALSE(ref.empty()) << "scripts/setup installs python3-ephem: " << error;
    return ref;
}

// Always covers 2026. The variable in front of the command is set for the Node process alone. As
// above, a failure returns an empty list.
std::vector<double> EngineReference(const std::string& mode) {
    std::string error;
    auto ref =
        SolarTestSupport::RunNumbers("NOCTILO_SKYREF_DIR='" NOCTILO_SKYREF_DIR "' '" NOCTILO_NODE
                                     "' " NOCTILO_SOURCE_DIR "/tests/sky/DB/Calendar/calendar_reference.js " +
                                         mode + " " + SolarTestSupport::Num(kFrom) + " " + SolarTestSupport::Num(kTo),
                                     error);
    EXPECT_FALSE(ref.empty()) << "astronomy-engine script failed (the build installs it): " << error;
    return ref;
}

// What the generator measured at each approach's and eclipse's greatest
// moment, by event id (its report beside the seed).
struct Measured {
    // greatest is a Julian date. value depends on the event: degrees for close approaches and
    // lunar eclipses, Earth radii for solar eclipses.
    double greatest = 0, value = 0;
};
std::map<std::string, Measured> GeneratorReport() {
    std::map<std::string, Measured> report;
    // Each entry is an id, a date and a value separated by white space. If the file cannot be
    // opened the map stays empty, and the tests then fail on the first id they look up.
    std::ifstream in(NOCTILO_CALENDAR_REPORT);
    std::string id;
    Measured m;
    while (in >> id >> m.greatest >> m.value) report[id] = m;
    return report;
}

// Every event of the kinds in 2026 against a reference's "kind jd" list, in
// time order: none missing or extra, each of its kind and within the tolerance.
void CompareWith(SQLiteCalendarEventsDB& db, const std::vector<double>& ref,
                 const std::vector<CalendarEventType>& kinds, double toleranceDays) {
    // An assertion that fails here leaves only this helper; the calling test goes on with its own
    // checks.
    ASSERT_FALSE(ref.empty());
    // kinds is a table for the reference's numbers and may repeat a type. Turned into a set, it
    // asks for each type once: for the seasons that is four events, not eight.
    const auto ours = EventsOf(db, {kinds.begin(), kinds.end()});
    ASSERT_FALSE(ours.empty()) << "no event of these kinds in 2026";
    // Two numbers per event. With the sizes equal, the index 2 * i + 1 below stays inside the
    // reference.
    ASSERT_EQ(ours.size() * 2, ref.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].Type, kinds[static_cast<std::size_t>(ref[2 * i])]) << *ours[i].Id();
        EXPECT_NEAR(ours[i].StartDate, ref[2 * i + 1], toleranceDays) << *ours[i].Id();
        // These kinds are moments without duration.
        EXPECT_EQ(ours[i].EndDate, ours[i].StartDate);
    }
}

TEST_F(GeneratedComputedEvents, MoonQuartersOf2026AgreeWithPyEphem) {
    // The order of the list gives the script's numbers their meaning: 0 is a new moon, 1 a first
    // quarter, 2 a full moon and 3 a last quarter.
    CompareWith(*db_, EphemReference("phases"),
                {CalendarEventType::NewMoon, CalendarEventType::FirstQuarterMoon, CalendarEventType::FullMoon,
                 CalendarEventType::LastQuarterMoon},
                2.0 / 1440);
    auto full = db_->GetEvent("full-moon-2026-03-03");
    ASSERT_TRUE(full && full->Objects);
    EXPECT_EQ(*full->Objects,
              std::vector<SkyCalculator::CalendarEventObject>{SkyCalculator::CalendarEventObject::Moon});
    EXPECT_EQ(full->NameTag, "eventName_FullMoon");
}

TEST_F(GeneratedComputedEvents, SeasonsOf2026AgreeWithPyEphem) {
    // The list runs through the year from March to December. Both equinoxes share one type and so
    // do both solstices, so only the id tells which is meant, as june-solstice-2026 does below.
    CompareWith(*db_, EphemReference("seasons"),
                {CalendarEventType::Equinox, CalendarEventType::Solstice, CalendarEventType::Equinox,
                 CalendarEventType::Solstice},
                2.0 / 1440);
    auto june = db_->GetEvent("june-solstice-2026");
    ASSERT_TRUE(june && june->Objects);
    EXPECT_EQ(june->Type, CalendarEventType::Solstice);
    EXPECT_EQ(june->Objects->front(), SkyCalculator::CalendarEventObject::Sun);
}

// The planets' events of 2026 of one kind against a reference whose kinds are planet numbers.
void ComparePlanetEvents(SQLiteCalendarEventsDB& db, const std::vector<double>& ref, CalendarEventType type) {
    ASSERT_FALSE(ref.empty());
    const auto ours = EventsOf(db, {type});
    ASSERT_FALSE(ours.empty()) << "no event of these kinds in 2026";
    ASSERT_EQ(ours.size() * 2, ref.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // Checked before front() is used, because an event may come without objects.
        ASSERT_TRUE(ours[i].Objects && ours[i].Objects->size() == 1) << *ours[i].Id();
        // Here the first number of a pair is the planet itself, not an index into a list of kinds.
        EXPECT_EQ(ours[i].Objects->front(),
                  SkyCalculator::CalendarEventObject(SkyObjectType::Planet, static_cast<std::int32_t>(ref[2 * i])))
            << *ours[i].Id();
        // Ten minutes are allowed, against two for the Moon's quarters and the seasons.
        EXPECT_NEAR(ours[i].StartDate, ref[2 * i + 1], 10.0 / 1440) << *ours[i].Id();
    }
}

TEST_F(GeneratedComputedEvents, OppositionsOf2026AgreeWithAstronomyEngine) {
    ComparePlanetEvents(*db_, EngineReference("oppositions"), CalendarEventType::Opposition);
}

TEST_F(GeneratedComputedEvents, GreatestElongationsOf2026AgreeWithAstronomyEngine) {
    // Near its greatest value the angle hardly changes, so a tiny difference between two theories
    // moves the moment by minutes.
    ComparePlanetEvents(*db_, EngineReference("elongations"), CalendarEventType::Elongation);
}

TEST_F(GeneratedComputedEvents, CloseApproachesOf2026AgreeWithAstronomyEngine) {
    const auto ref = EngineReference("approaches"); // a b jd degrees
    ASSERT_FALSE(ref.empty());
    const auto ours = EventsOf(*db_, {CalendarEventType::Conjunction, CalendarEventType::MoonCloseToPlanet});
    ASSERT_FALSE(ours.empty()) << "no event of these kinds in 2026";
    // Four numbers per approach: event 5 uses ref[20] to ref[23].
    ASSERT_EQ(ours.size() * 4, ref.size());
    const auto report = GeneratorReport();
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const auto a = static_cast<std::int32_t>(ref[4 * i]), b = static_cast<std::int32_t>(ref[4 * i + 1]);
        ASSERT_TRUE(ours[i].Objects) << *ours[i].Id();
        // The order of the pair counts, since whole lists are compared.
        EXPECT_EQ(*ours[i].Objects, (std::vector<SkyCalculator::CalendarEventObject>{{SkyObjectType::Planet, a},
                                                                                     {SkyObjectType::Planet, b}}))
            << *ours[i].Id();
        // The Moon is number 31 among the planets and comes first in its pairs, so the first
        // number decides the type.
        EXPECT_EQ(ours[i].Type, a == 31 ? CalendarEventType::MoonCloseToPlanet : CalendarEventType::Conjunction);
        EXPECT_NEAR(ours[i].StartDate, ref[4 * i + 2], 10.0 / 1440) << *ours[i].Id();
        const auto measured = report.find(*ours[i].Id());
        ASSERT_NE(measured, report.end()) << *ours[i].Id() << " is not in " << NOCTILO_CALENDAR_REPORT;
        // The event's date must be the moment the generator measured: 1e-6 day is less than a
        // tenth of a second. This ties the report to the seed, so that the separation checked next
        // belongs to this event.
        EXPECT_NEAR(measured->second.greatest, ours[i].StartDate, 1e-6) << *ours[i].Id();
        EXPECT_NEAR(measured->second.value, ref[4 * i + 3], 0.01) << *ours[i].Id();
    }
}

TEST_F(GeneratedComputedEvents, LunarEclipsesOf2026AgreeWithAstronomyEngineOverTheirPenumbralContacts) {
    const auto ref = EngineReference("lunar"); // kind start end peak
    ASSERT_FALSE(ref.empty());
    const auto ours = EventsOf(*db_, {CalendarEventType::TotalLunarEclipse, CalendarEventType::PartialLunarEclipse,
                                      CalendarEventType::PenumbralLunarEclipse});
    ASSERT_FALSE(ours.empty()) << "no event of these kinds in 2026";
    ASSERT_EQ(ours.size() * 4, ref.size());
    const auto report = GeneratorReport();
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // For eclipses the script gives the value of the event type itself, so it is compared
        // directly and not looked up in a list.
        EXPECT_EQ(static_cast<int>(ours[i].Type), static_cast<int>(ref[4 * i])) << *ours[i].Id();
        const auto measured = report.find(*ours[i].Id());
        ASSERT_NE(measured, report.end()) << *ours[i].Id() << " is not in " << NOCTILO_CALENDAR_REPORT;
        // The peak to seconds: a shadow axis without aberration puts it 40 s late.
        EXPECT_NEAR(measured->second.greatest, ref[4 * i + 3], 15 * kSecond) << *ours[i].Id();
        EXPECT_NEAR(ours[i].StartDate, ref[4 * i + 1], 2.0 / 1440) << *ours[i].Id();
        EXPECT_NEAR(ours[i].EndDate, ref[4 * i + 2], 2.0 / 1440) << *ours[i].Id();
        // The seed stores only the two contacts, not the peak. Their midpoint must lie close to
        // it, which would show a contact that is off on one side.
        EXPECT_NEAR((ours[i].StartDate + ours[i].EndDate) / 2, ref[4 * i + 3], 2.0 / 1440) << *ours[i].Id();
    }
    EXPECT_TRUE(db_->GetEvent("total-lunar-eclipse-2026-03-03"));
}

// The greatest eclipses of 2025 and 2026 against PyEphem's apparent Moon and
// Sun: the Moon closest to the point opposite the Sun, which is where the
// shadow axis points once aberration has turned it.
TEST_F(GeneratedComputedEvents, LunarEclipsePeaksOf2025And2026AgreeWithPyEphemToSeconds) {
    // 2025-01-01 in UTC. The span reaches back a year further than kFrom because two eclipses in
    // one year are few to judge an error of seconds by.
    constexpr double from = 2460676.5, to = kTo;
    const auto ref = EphemReference("lunar", from, to); // jd degrees
    ASSERT_FALSE(ref.empty());
    const auto ours = EventsOf(*db_,
                               {CalendarEventType::TotalLunarEclipse, CalendarEventType::PartialLunarEclipse,
                                CalendarEventType::PenumbralLunarEclipse},
                               from, to);
    // 2025-03-14, 2025-09-07, 2026-03-03 and 2026-08-28.
    ASSERT_EQ(ours.size(), 4u);
    // Two numbers per eclipse: the date of the closest approach and the angle at that moment.
    ASSERT_EQ(ref.size(), 2 * ours.size());
    const auto report = GeneratorReport();
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const auto measured = report.find(*ours[i].Id());
        ASSERT_NE(measured, report.end()) << *ours[i].Id() << " is not in " << NOCTILO_CALENDAR_REPORT;
        EXPECT_NEAR(measured->second.greatest, ref[2 * i], 15 * kSecond) << *ours[i].Id();
        // The angle between the Moon and the point opposite the Sun; 0.002 degrees are about 7
        // seconds of arc.
        EXPECT_NEAR(measured->second.value, ref[2 * i + 1], 0.002) << *ours[i].Id();
    }
}

TEST_F(GeneratedComputedEvents, SolarEclipsesOf2026HoldEveryLocalPartialPhaseOfAGridOfPlaces) {
    const auto ref = EngineReference("solar"); // kind peak begin end distance
    ASSERT_FALSE(ref.empty());
    const auto ours = EventsOf(*db_, {CalendarEventType::TotalSolarEclipse, CalendarEventType::PartialSolarEclipse,
                                      CalendarEventType::AnnularSolarEclipse});
    ASSERT_FALSE(ours.empty()) << "no event of these kinds in 2026";
    ASSERT_EQ(ours.size() * 5, ref.size());
    const auto report = GeneratorReport();
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // Start of this eclipse's five numbers, so r[0] is the kind, r[1] the peak, r[2] and r[3]
        // the begin and end, and r[4] the distance. The size check above keeps r[4] in range.
        const double* r = &ref[5 * i];
        EXPECT_EQ(static_cast<int>(ours[i].Type), static_cast<int>(r[0])) << *ours[i].Id();
        const auto measured = report.find(*ours[i].Id());
        ASSERT_NE(measured, report.end()) << *ours[i].Id() << " is not in " << NOCTILO_CALENDAR_REPORT;
        EXPECT_NEAR(measured->second.greatest, r[1], 2.0 / 1440) << *ours[i].Id();
        // The shadow axis's distance from the Earth's centre, in Earth radii.
        EXPECT_NEAR(measured->second.value, r[4] / 6378.137, 0.005) << *ours[i].Id();
        // From the penumbra's first touch of the Earth to its last.
        EXPECT_LE(ours[i].StartDate, r[2]) << *ours[i].Id();
        // The reference sees the eclipse only from the places of a grid, so its first begin cannot
        // precede the true first touch and its last end cannot follow the true last one. The event
        // therefore has to enclose the span, and the five minutes below keep it from being much
        // too long.
        EXPECT_GE(ours[i].EndDate, r[3]) << *ours[i].Id();
        EXPECT_NEAR(ours[i].StartDate, r[2], 5.0 / 1440) << *ours[i].Id();
        EXPECT_NEAR(ours[i].EndDate, r[3], 5.0 / 1440) << *ours[i].Id();
        ASSERT_TRUE(ours[i].Objects);
        // Sun first, then Moon; the comparison depends on that order.
        EXPECT_EQ(*ours[i].Objects,
                  (std::vector<SkyCalculator::CalendarEventObject>{SkyCalculator::CalendarEventObject::Sun,
                                                                   SkyCalculator::CalendarEventObject::Moon}));
    }
    EXPECT_TRUE(db_->GetEvent("total-solar-eclipse-2026-08-12"));
}

// The distance turns slowly there, so the theories' few kilometres move the time by minutes.
TEST_F(GeneratedComputedEvents, PerigeesAndApogeesOf2026AgreeWithAstronomyEngine) {
    CompareWith(*db_, EngineReference("apsides"), {CalendarEventType::MoonAtPerigee, CalendarEventType::MoonAtApogee},
                10.0 / 1440);
}

TEST_F(GeneratedCalendar, TwoRunsWriteTheSameBytes) {
    TestSupport::TempDir temp;
    // Written to its own folder, so the seed of the build that the other tests read is left alone.
    const auto again = temp.Path() / "calendar_events.sqlite";
    const std::string command = std::string(NOCTILO_CALENDAR_GENERATOR) +
                                " --schema " NOCTILO_SOURCE_DIR
                                "/sky/DB/Calendar/CalendarEventsSchema.sql --meteors " NOCTILO_SOURCE_DIR
                                "/tools/catalogs/data/meteor_showers.csv --catalogue " NOCTILO_GENERATED_RESOURCES
                                "/catalogs/sky_objects.sqlite --out " +
                                again.string() + " > /dev/null";
    // The run must succeed before the files are compared; otherwise the read below would find no
    // complete result.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Anything that varies between runs, such as a time stamp or an unordered walk over the
    // events, would show here. Comparing inside EXPECT_TRUE keeps a failure from printing two
    // binary files.
    EXPECT_TRUE(TestSupport::TempDir::Read(again) == TestSupport::TempDir::Read(Generated()));
    // The generator must not leave a partial file next to its result.
    EXPECT_FALSE(fs::exists(again.string() + ".part"));
}

} // namespace

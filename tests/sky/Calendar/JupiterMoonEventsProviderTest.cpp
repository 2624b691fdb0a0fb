/*
 * Checks how the moon events of Jupiter are cut into 15-day blocks, saved as files and found again
 * by id. The first suite feeds the provider scripted events through a fake calculator that counts
 * its calls, which tells a computed block from one read back. Both suites point the persistent
 * data path at a temporary folder before a provider is made and reset it afterwards. The second
 * suite runs the provider's own calculator over two days of Io and compares it with a PyEphem
 * script, after dropping the moments the calendar does not report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Utils/Paths.h"
#include "sky/Calendar/JupiterMoonEventsProvider.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDir.h"
#include "tests/sky/RealSkyFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Morvane::Sky;
using Calendar::JupiterMoonEventsProvider;
using SkyCalculator::CalendarEvent;
using SkyCalculator::CalendarEventObject;
using Type = SkyCalculator::CalendarEventType;

// The number returns in the block file names (Planet_54_...) and is what the name lookup in Make
// goes by.
const CalendarEventObject kIo{SkyObjectType::Planet, 54};
const CalendarEventObject kEuropa{SkyObjectType::Planet, 53};
// 2460915 is 15 * 164061. A whole Julian day number falls at noon UTC, so the block starts on
// 2025-08-27 at 12:00 and kB + 5.2 is 2025-09-01 at 16:48.
constexpr double kB = 2460915; // a block start
constexpr double kMinute = 1.0 / 1440;

// Moon events written per test; every computation is counted.
class JupiterMoonEventsTest : public ::testing::Test {
protected:
    // temp_ is a member, so the folder exists when this body runs, and it is still there when the
    // destructor body resets the path.
    JupiterMoonEventsTest() { Morvane::Paths::PersistentDataPath(temp_.Path().string()); }
    ~JupiterMoonEventsTest() override { Morvane::Paths::ResetForTests(); }

    std::unique_ptr<JupiterMoonEventsProvider> Make() {
        // The lambda captures this, so a provider must not outlive the test object. Providers made
        // by one test share its script and its counter.
        return std::make_unique<JupiterMoonEventsProvider>(
            [this](const CalendarEventObject& moon, double jd, double period) {
                ++computed_;
                std::vector<CalendarEvent> out;
                // The window is a quarter day wider than asked on both sides. The transit from kB
                // + 14.95 to kB + 15.05 therefore comes back for a span that ends at kB + 15 and
                // for one that starts there. Objects can be dereferenced because Script fills it
                // in, with the moon in front.
                for (const auto& e : script_)
                    if ((*e.Objects)[0] == moon && e.EndDate >= jd - 0.25 && e.StartDate <= jd + period + 0.25)
                        out.push_back(e);
                // The optional holds a value even when nothing matched: a span without events is
                // an empty list, not a missing answer.
                return std::optional<std::vector<CalendarEvent>>(out);
            },
            [](const CalendarEventObject& o) -> std::optional<std::string> {
                // Number 77 has no name here, which is how the id test reaches the fallback text
                // planet-77.
                if (o.Number() == 54) return "io";
                if (o.Number() == 53) return "europa";
                if (o.Number() == 5) return "jupiter";
                return std::nullopt;
            });
    }
    void Script(Type type, double start, double end, std::vector<CalendarEventObject> objects = {kIo}) {
        // Jupiter goes last, so the moon stays at index 0, where the fake calculator looks for it.
        objects.push_back(CalendarEventObject::Jupiter);
        script_.emplace_back(type, start, end, objects);
    }

    TestSupport::TempDir temp_;
    std::vector<CalendarEvent> script_;
    int computed_ = 0;
};

TEST_F(JupiterMoonEventsTest, BlockStartsAndFileNames) {
    // 2460920.97 / 15 is about 164061.4; without the fraction, times 15, that is 2460915. A date
    // that is already a block start maps to itself.
    EXPECT_EQ(JupiterMoonEventsProvider::KeyJd(2460920.97), 2460915);
    EXPECT_EQ(JupiterMoonEventsProvider::KeyJd(2460915), 2460915);
    EXPECT_EQ(JupiterMoonEventsProvider::CombineFileName(kIo, 2460915), "Planet_54_2460915_15");
    EXPECT_EQ(fs::path(JupiterMoonEventsProvider::CombineFilePath(kIo, 2460915)),
              temp_.Path() / "JupiterMoonEvents" / "Planet_54_2460915_15");
}

TEST_F(JupiterMoonEventsTest, IdsTagsAndTheManyObjectName) {
    auto provider = Make();
    CalendarEvent transit(Type::PlanetMoonTransit, 2460920.97, 2460921.06,
                          std::vector<CalendarEventObject>{kIo, CalendarEventObject::Jupiter});
    // 2460920.97 lies 1.47 days after 2460919.5, the midnight that opens 2025-09-01 in UTC, so the
    // id says 2025-09-02.
    EXPECT_EQ(provider->CombineId(transit), "planet-moon-transit-io-jupiter-2025-09-02");
    CalendarEvent odd(Type::PlanetMoonShadowedEnd, 2460920.1, 2460920.1,
                      std::vector<CalendarEventObject>{{SkyObjectType::Planet, 77}});
    EXPECT_EQ(provider->CombineId(odd), "planet-moon-shadowed-end-planet-77-2025-09-01");
    // Three ways to get no id: a type that is not a moon event, a start date of zero, and no
    // object list.
    for (auto bad : {CalendarEvent(Type::FullMoon, 2460920.1, 2460920.1, std::vector<CalendarEventObject>{kIo}),
                     CalendarEvent(Type::PlanetMoonTransit, 0, 1, std::vector<CalendarEventObject>{kIo}),
                     CalendarEvent(Type::PlanetMoonTransit, 2460920.1, 2460920.2, std::nullopt)})
        EXPECT_FALSE(provider->CombineId(bad));
    CalendarEvent three(Type::PlanetMoonShadowTransit, 1, 2,
                        std::vector<CalendarEventObject>{kIo, kEuropa, CalendarEventObject::Jupiter});
    JupiterMoonEventsProvider::FillTags(three);
    // Two moons with Jupiter give the suffix 2obj, on the name tag alone. One moon with Jupiter
    // gets the plain tag, as the transit in the border test shows.
    EXPECT_EQ(three.NameTag, "eventName_PlanetMoonShadowTransit_2obj");
    EXPECT_EQ(three.DescriptionTag, "eventDesc_PlanetMoonShadowTransit");
    EXPECT_EQ(three.TypeTag, "eventType_PlanetMoonShadowTransit");
}

TEST_F(JupiterMoonEventsTest, AnEventAcrossABorderIsOneEventInBothBlocks) {
    Script(Type::PlanetMoonTransit, kB + 14.95, kB + 15.05); // crosses into the next block
    Script(Type::PlanetMoonShadowedStart, kB + 14.2, kB + 14.2);
    Script(Type::PlanetMoonOccultationEnd, kB + 16, kB + 16);
    auto provider = Make();
    // Both blocks hold the transit, so joining them has to drop one copy: three events in time
    // order, not four.
    const auto events = provider->GetEvents(kIo, kB + 14, 3); // day 14 of one block to day 2 of the next
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Type, Type::PlanetMoonShadowedStart);
    EXPECT_EQ(events[1].Id(), std::optional<std::string>("planet-moon-transit-io-jupiter-2025-09-11"));
    EXPECT_EQ(events[1].NameTag, "eventName_PlanetMoonTransit");
    // One computation for each block touched. The queries below must be answered from what is
    // already held, so the count is still 2 at the end of the test.
    EXPECT_EQ(computed_, 2);
    // Each block holds it, under the same id.
    EXPECT_EQ(provider->GetEvents(kIo, kB + 14.96, 0.01).size(), 1u);
    // This moment belongs to the second block although the transit began in the first.
    EXPECT_EQ(provider->GetEvents(kIo, kB + 15.01, 0.01).size(), 1u);
    // An event touching the period only at its end instant counts.
    EXPECT_EQ(provider->GetEvents(kIo, kB + 13, 1.2).size(), 1u);
    // Without a moon there is nothing to look up, and nothing is computed either.
    EXPECT_TRUE(provider->GetEvents(std::nullopt, kB, 15).empty());
    EXPECT_EQ(computed_, 2);
}

TEST_F(JupiterMoonEventsTest, SavedBlocksAreFoundAgainByIdWithoutComputing) {
    Script(Type::PlanetMoonTransit, kB + 5.2, kB + 5.3);
    // Same times, another moon, never asked for through GetEvents. If the id lookup below computed
    // absent blocks, it would find this transit.
    Script(Type::PlanetMoonTransit, kB + 5.2, kB + 5.3, {kEuropa});
    const auto first = Make()->GetEvents(kIo, kB + 5, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(fs::exists(JupiterMoonEventsProvider::CombineFilePath(kIo, kB)));
    // The first provider was a temporary and is gone, so only the files can carry its result over.
    // From zero, any new computation shows.
    computed_ = 0;
    auto later = Make(); // a later run of the app
    auto found = later->GetEvent(*first[0].Id());
    ASSERT_TRUE(found);
    // Comparing whole dictionaries also checks that the dates come through the saved text
    // unchanged.
    EXPECT_EQ(found->ToDictionary(), first[0].ToDictionary());
    EXPECT_EQ(later->GetEvents(kIo, kB + 5, 1).front().ToDictionary(), first[0].ToDictionary());
    EXPECT_EQ(computed_, 0);
    // Europa's block of that date was never computed: the id lookup does not compute it.
    EXPECT_FALSE(later->GetEvent("planet-moon-transit-europa-jupiter-2025-09-01"));
    EXPECT_EQ(computed_, 0);
}

TEST_F(JupiterMoonEventsTest, MalformedIdsGiveNothing) {
    Script(Type::PlanetMoonTransit, kB + 5.2, kB + 5.3);
    auto provider = Make();
    // The block with the real transit is stored first. A lenient parser that took 0x1 or +1 for
    // day 1 would then find an event, and the loop would fail.
    provider->GetEvents(kIo, kB + 5, 1);
    computed_ = 0;
    for (const char* id :
         {"", "planet-moon-transit-io-jupiter-2025-09-xx", "planet-moon-transit-jupiter-2025-09-01", "io-2025-09-01",
          "planet-moon-transit-io-jupiter-99999-09-01", "planet-moon-transit-io-jupiter-2025-13-01",
          "planet-moon-transit-io-jupiter-2025-09-0x1", "planet-moon-transit-io-jupiter-2025-09-+1"})
        EXPECT_FALSE(provider->GetEvent(id)) << id;
    // The well-formed id is found, so the refusals above are not caused by an empty store.
    EXPECT_TRUE(provider->GetEvent("planet-moon-transit-io-jupiter-2025-09-01"));
    EXPECT_EQ(computed_, 0);
}

TEST_F(JupiterMoonEventsTest, BadElementsAreSkippedAndAnotherModelVersionClearsTheFolder) {
    // The script holds a transit with the id used below. The last lookup still finds nothing, so
    // clearing the folder does not lead to a computation.
    Script(Type::PlanetMoonTransit, kB + 5.2, kB + 5.3);
    const auto dir = temp_.Path() / "JupiterMoonEvents";
    fs::create_directories(dir);
    // The hand-written block is kept only if this text matches the provider's model version, so it
    // has to be there before the provider is made.
    TestSupport::TempDir::Write(dir / "version", "1");
    auto good = CalendarEvent(std::string("planet-moon-transit-io-jupiter-2025-09-01"), Type::PlanetMoonTransit,
                              kB + 5.2, kB + 5.3, std::vector<CalendarEventObject>{kIo});
    // One whole element and one with a numeric id and no other field: the first must be loaded and
    // the second logged, without giving up the file.
    TestSupport::TempDir::Write(dir / "Planet_54_2460915_15", "[" + good.ToDictionary().dump() + ", {\"id\": 5}]");
    {
        TestSupport::LogCapture log;
        auto provider = Make();
        EXPECT_TRUE(provider->GetEvent(*good.Id()));
        EXPECT_EQ(log.CountStartingWith("JupiterMoonEventsProvider.Load: Bad event data: {\"id\":5}"), 1u);
    }
    // With another version text a new provider drops the saved block and writes its own version
    // back.
    TestSupport::TempDir::Write(dir / "version", "0");
    auto provider = Make();
    EXPECT_FALSE(provider->GetEvent(*good.Id()));
    EXPECT_FALSE(fs::exists(dir / "Planet_54_2460915_15"));
    EXPECT_EQ(TestSupport::TempDir::Read(dir / "version"), JupiterMoonEventsProvider::ModelVersion);
}

// ---- the real calculator against PyEphem

class JupiterMoonEventsRealSky : public SkyTestSupport::RealSky {
protected:
    // The fresh folder holds no saved blocks, so the events come from a computation in this run.
    // TearDown undoes the two steps in the opposite order.
    void SetUp() override {
        RealSky::SetUp();
        Morvane::Paths::PersistentDataPath(temp_.Path().string());
    }
    void TearDown() override {
        Morvane::Paths::ResetForTests();
        RealSky::TearDown();
    }
    TestSupport::TempDir temp_;
};

TEST_F(JupiterMoonEventsRealSky, IoOnTheFirstAndSecondOfSeptember2025) {
    constexpr double from = 2460919.5, to = 2460921.5; // 2025-09-01 and 02, UTC
    std::string error;
    const auto ref = SolarTestSupport::RunReference("Calendar/jupiter_moon_reference.py",
                                                    {"Io", SkyTestSupport::Num(from), SkyTestSupport::Num(to)}, error);
    // Sixteen numbers are eight pairs of kind and date.
    ASSERT_EQ(ref.size(), 16u) << "scripts/setup installs python3-ephem: " << error;
    // kind: 0/1 shadow, 2/3 hidden, 4/5 transit of the centre, 6/7 of the disc; shadowed and hidden at a moment:
    const auto during = [&](int startKind, double jd) {
        // Takes the first start of this kind before jd that has an end listed after it, and tells
        // whether that end is later than jd. No such pair means jd is outside.
        for (std::size_t i = 0; i + 1 < ref.size(); i += 2)
            if (ref[i] == startKind && ref[i + 1] < jd)
                for (std::size_t j = i + 2; j + 1 < ref.size(); j += 2)
                    if (ref[j] == startKind + 1) return ref[j + 1] > jd;
        return false;
    };
    // What the calendar reports: no occultation start inside the shadow, no shadow end while hidden.
    struct Expected {
        Type type;
        double jd;
    };
    std::vector<Expected> expected;
    // Indexed by the script's kinds 0 to 3. The loop below skips kinds from 4 up before it reads
    // this table.
    const Type kinds[] = {Type::PlanetMoonShadowedStart, Type::PlanetMoonShadowedEnd, Type::PlanetMoonOccultationStart,
                          Type::PlanetMoonOccultationEnd};
    double transitStart = 0, transitEnd = 0;
    // Say Io enters the shadow, goes behind the disc, leaves the shadow while hidden and then
    // reappears. Kinds 2 and 1 are dropped, which leaves the shadow start and the occultation end:
    // the two moments expected below.
    for (std::size_t i = 0; i + 1 < ref.size(); i += 2) {
        const int kind = static_cast<int>(ref[i]);
        const double jd = ref[i + 1];
        if (kind == 6) transitStart = jd;
        if (kind == 7) transitEnd = jd;
        if (kind >= 4) continue;
        if (kind == 2 && during(0, jd)) continue;
        if (kind == 1 && during(2, jd)) continue;
        expected.push_back({kinds[kind], jd});
    }
    ASSERT_EQ(expected.size(), 2u);
    JupiterMoonEventsProvider provider;
    const auto events = provider.GetEvents(kIo, from, to - from);
    std::vector<CalendarEvent> moments, transits;
    for (const auto& e : events) {
        if (e.Type == Type::PlanetMoonTransit) transits.push_back(e);
        else if (e.Type != Type::PlanetMoonShadowTransit) moments.push_back(e); // the script has no shadow on the disc
    }
    // Only for the failure message: a wrong count alone would not show which event is extra or
    // absent.
    std::string seen;
    for (const auto& e : events) seen += *e.Id() + " " + SkyTestSupport::Num(e.StartDate) + "\n";
    ASSERT_EQ(moments.size(), expected.size()) << seen;
    // Pairs are matched by index, which relies on both lists being in time order.
    for (std::size_t i = 0; i < moments.size(); ++i) {
        EXPECT_EQ(moments[i].Type, expected[i].type);
        // The calculator marks the first touch of Io's disc on the penumbra, PyEphem the
        // centre entering the shadow: up to Io's radius plus the penumbra apart (about 2.5
        // minutes) on top of the theories' difference.
        const double tolerance = expected[i].type == Type::PlanetMoonShadowedStart ? 6 * kMinute : 3 * kMinute;
        EXPECT_NEAR(moments[i].StartDate, expected[i].jd, tolerance);
    }
    ASSERT_EQ(transits.size(), 1u);
    EXPECT_EQ(transits[0].Id(), std::optional<std::string>("planet-moon-transit-io-jupiter-2025-09-02"));
    // First and last contact of the moon's disc with Jupiter's.
    EXPECT_NEAR(transits[0].StartDate, transitStart, 3 * kMinute);
    EXPECT_NEAR(transits[0].EndDate, transitEnd, 3 * kMinute);
    EXPECT_TRUE(provider.GetEvent(*transits[0].Id()));
}

} // namespace

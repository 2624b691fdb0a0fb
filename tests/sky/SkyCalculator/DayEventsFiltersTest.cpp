/*
 * Checks the fixed tables and the filters that decide which events a day summary may show or
 * notify about. The filters are static functions called directly on small handmade events, so no
 * summary, place or clock is needed. Most tests walk a table of rows, each with an input and the
 * expected verdict. Only the constellation test reads generated data, and it is skipped when that
 * file is absent.
 */
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

#include "common/Utils/JsonHelper.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Special = TodaySpecialEventsCalculator;
using T = CalendarEventType;
using Obj = CalendarEventObject;
using Types = std::optional<std::set<SkyObjectType>>;

// Start and end are the same instant, as the expectations below depend on the type and the objects
// and not on the time.
CalendarEvent Event(T type, std::vector<Obj> objects) { return CalendarEvent(type, 2461000.5, 2461000.5, objects); }

// The rows hold the types with a priority from 5 down to 1, followed by three that have none and
// must give 0.
TEST(SpecialEventsTables, PrioritiesAndNotifiedTypesAsListed) {
    struct Row {
        T type;
        int priority;
    } rows[] = {{T::TotalLunarEclipse, 5},
                {T::PartialLunarEclipse, 5},
                {T::PenumbralLunarEclipse, 5},
                {T::TotalSolarEclipse, 5},
                {T::PartialSolarEclipse, 5},
                {T::AnnularSolarEclipse, 5},
                {T::HybridSolarEclipse, 5},
                {T::MeteorShowerPeak, 4},
                {T::Occultation, 4},
                {T::Conjunction, 4},
                {T::ClosestApproach, 4},
                {T::FarthestApproach, 4},
                {T::Opposition, 3},
                {T::Elongation, 3},
                {T::MoonCloseToPlanet, 3},
                {T::FullMoon, 2},
                {T::PlanetMoonTransit, 2},
                {T::PlanetMoonShadowTransit, 2},
                {T::AboveHorizon, 1},
                {T::MoonAtPerigee, 0},
                {T::Perihelion, 0},
                {T::Rise, 0}};
    for (const auto& r : rows) EXPECT_EQ(Special::SkyTodayPriority(r.type), r.priority) << static_cast<int>(r.type);
    // Only the types with a priority above 0 are stored: 7 with 5, 5 with 4, 3 with 3, 3 with 2
    // and 1 with 1 make 19. A type that is not in the table, such as Perihelion, gets 0 instead of
    // an error.
    EXPECT_EQ(Special::EventTypeToSkyTodayPriority().size(), 19u);

    // Compared as a vector, so the order counts as well as the content. The list is independent of
    // the priorities: Rise has priority 0 and is still notified.
    const std::vector<T> notified = {T::PartialLunarEclipse,
                                     T::PenumbralLunarEclipse,
                                     T::TotalLunarEclipse,
                                     T::AnnularSolarEclipse,
                                     T::HybridSolarEclipse,
                                     T::PartialSolarEclipse,
                                     T::TotalSolarEclipse,
                                     T::Conjunction,
                                     T::Occultation,
                                     T::Elongation,
                                     T::MoonCloseToPlanet,
                                     T::Opposition,
                                     T::FullMoon,
                                     T::MeteorShowerPeak,
                                     T::AboveHorizon,
                                     T::Rise,
                                     T::Set,
                                     T::Culmination};
    EXPECT_EQ(Special::AutoNotificationEventTypes(), notified);
    EXPECT_FALSE(Special::IsAutoNotificationEventType(T::Perihelion));
    EXPECT_TRUE(Special::IsAutoNotificationEventType(T::Culmination));
    // These two types skip the magnitude limit, which is why the shower row in the magnitude test
    // passes.
    EXPECT_EQ(Special::IgnoreMagnitudeEventTypes(), (std::set<T>{T::MeteorShower, T::MeteorShowerPeak}));
    // Uranus, Neptune and Pluto are not in this list, and the naked-eye filter below turns events
    // away for that reason.
    EXPECT_EQ(Special::VisibleToNakedEyeMainObjects(),
              (std::vector<Obj>{Obj::Sun, Obj::Moon, Obj::Mercury, Obj::Venus, Obj::Mars, Obj::Jupiter, Obj::Saturn}));
}

// The constellations are the zodiac and the twenty brightest others of the
// catalogue's own brightness order.
TEST(SpecialEventsTables, ConstellationIdsAreTheZodiacAndTheBrightestOthers) {
    // The expected set is rebuilt from the generated list itself, so it follows the catalogue when
    // the order of brightness changes.
    const auto file = std::filesystem::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "BrightnessOrderedIds.json";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no generated id lists at " << file;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto lists = Morvane::Json::parse(text.str());
    // The twelve zodiac ids belong to the set whatever their brightness, and they do not use up
    // any of the twenty other places.
    const std::set<std::int32_t> zodiac = {17, 73, 18, 81, 82, 86, 79, 19, 76, 87, 7, 80};
    std::set<std::int32_t> expected = zodiac;
    int others = 0;
    for (const auto& id : lists.at("constellations")) {
        const auto value = id.get<std::int32_t>();
        // The list runs from the brightest down, so the first twenty ids outside the zodiac are
        // taken. An id that is already in the set makes insert return false and is not counted.
        if (others < 20 && !zodiac.contains(value) && expected.insert(value).second) ++others;
    }
    EXPECT_EQ(Special::SkyTodayEventConstellationIds(), expected);
    // 12 zodiac ids and 20 others make 32. A list with too few others would fail here even if both
    // sides agreed.
    EXPECT_EQ(expected.size(), 32u);
}

// One object outside the naked-eye list is enough to fail a conjunction, as with the Moon and
// Uranus, while a star beside the Moon does not fail an occultation. Io has the kind Planet, but
// its number 501 is not in the list, so being of that kind does not help it. A closest approach
// passes with an asteroid because its type is not tested at all.
TEST(SpecialEventsFilters, NakedEyeMainObjects) {
    struct Row {
        T type;
        std::vector<Obj> objects;
        bool passes;
    } rows[] = {
        {T::Conjunction, {Obj::Venus, Obj::Jupiter}, true},
        {T::Conjunction, {Obj::Moon, Obj::Uranus}, false},
        {T::Occultation, {Obj::Moon, Obj(SkyObjectType::Star, 2)}, true},
        {T::Opposition, {Obj::Uranus}, false},
        {T::Opposition, {Obj::Neptune}, false},
        {T::Elongation, {Obj::Pluto}, false},
        {T::Elongation, {Obj::Mercury}, true},
        {T::Conjunction, {Obj::Jupiter, Obj(SkyObjectType::Planet, 501)}, false}, // Io
        {T::MoonCloseToPlanet, {Obj::Moon, Obj::Uranus}, true},                   // the test is only for four kinds
        {T::ClosestApproach, {Obj(SkyObjectType::Asteroid, 2000001)}, true},
    };
    for (const auto& r : rows) {
        const auto e = Event(r.type, r.objects);
        EXPECT_EQ(Special::CheckVisibleToNakedEyeMainObjects(&e), r.passes) << static_cast<int>(r.type);
    }
    EXPECT_FALSE(Special::CheckVisibleToNakedEyeMainObjects(nullptr));
}

// An event passes when one of its objects has a wanted kind, with the Moon left out of account as
// soon as it has company. The Moon with star 32262 therefore passes for stars and fails for
// planets. No set of kinds means no restriction, and an event without objects fails when planets
// are asked for.
TEST(SpecialEventsFilters, ObjectKinds) {
    const Types planets = std::set{SkyObjectType::Planet};
    const Types dwarfs = std::set{SkyObjectType::Dwarf};
    const Types stars = std::set{SkyObjectType::Star};
    struct Row {
        std::vector<Obj> objects;
        Types types;
        bool passes;
    } rows[] = {
        {{Obj::Pluto}, dwarfs, true},
        {{Obj::Pluto}, planets, false},
        {{Obj::Mars}, planets, true},
        {{Obj::Moon, Obj::Uranus}, planets, true},
        {{Obj::Moon, Obj::Jupiter}, stars, false}, // the Moon never carries a pair
        {{Obj::Moon}, planets, true},              // alone it counts
        {{Obj::Moon, Obj(SkyObjectType::Star, 32262)}, stars, true},
        {{Obj::Moon, Obj(SkyObjectType::Star, 32262)}, planets, false},
        {{Obj::Mars}, std::nullopt, true},
        {{}, planets, false},
    };
    for (const auto& r : rows) {
        const auto e = Event(T::Conjunction, r.objects);
        EXPECT_EQ(Special::CheckSkyObjectTypes(&e, r.types), r.passes) << r.objects.size();
    }
    // A missing event or object fails even without a restriction. The casts are needed to choose
    // between the overload for events and the one for single objects.
    EXPECT_FALSE(Special::CheckSkyObjectTypes(static_cast<const CalendarEvent*>(nullptr), std::nullopt));
    EXPECT_FALSE(Special::CheckSkyObjectTypes(static_cast<const Obj*>(nullptr), std::nullopt));
    EXPECT_TRUE(Special::CheckSkyObjectTypes(&Obj::Iss, std::nullopt));
    EXPECT_TRUE(Special::CheckSkyObjectTypes(&Obj::Iss, std::set{SkyObjectType::Satellite}));
}

TEST(SpecialEventsFilters, MagnitudePassesAtEqualityAndNeedsBothLimitAndFunction) {
    const auto uranus = Event(T::Opposition, {Obj::Uranus});
    const auto shower = Event(T::MeteorShowerPeak, {Obj(SkyObjectType::MeteorShower, 1)});
    // Always answers 5.7, so the limit in each row alone decides: 6.0 and 5.7 pass, 5.5 does not.
    const std::function<float(const CalendarEvent&)> magnitude = [](const CalendarEvent&) { return 5.7f; };
    // The limit is applied only when both a limit and a magnitude function are given. With 5.5 and
    // no function the event passes, since there is nothing to compare. The shower passes a limit
    // of 1.0 although the function would say 5.7.
    struct Row {
        const CalendarEvent* event;
        std::optional<float> max;
        bool withFunction;
        bool passes;
    } rows[] = {
        {&uranus, 6.0f, true, true},         {&uranus, 5.7f, true, true}, // equal passes
        {&uranus, 5.5f, true, false},        {&uranus, 5.5f, false, true},
        {&uranus, std::nullopt, true, true}, {&shower, 1.0f, true, true}, // never tested for showers
    };
    // An empty function object stands for a missing one. The -1 is only the failure text for a row
    // without a limit.
    for (const auto& r : rows)
        EXPECT_EQ(Special::CheckMagnitude(*r.event, r.max,
                                          r.withFunction ? magnitude : std::function<float(const CalendarEvent&)>()),
                  r.passes)
            << (r.max ? *r.max : -1);
}

TEST(SpecialEventsFilters, ListTools) {
    const std::vector<int> source = {1, 2, 3, 4, 5};
    std::vector<int> target = {0};
    // Matches are appended in source order and what the target already holds stays, so 0 is
    // followed by 1, 3 and 5.
    Special::AddFiltered<int>(&source, &target, [](const int& v) { return v % 2 == 1; });
    EXPECT_EQ(target, (std::vector<int>{0, 1, 3, 5}));
    // Without a predicate everything is taken: 4 elements and 5 more make 9. A null source or a
    // null target then changes nothing.
    Special::AddFiltered<int>(&source, &target);
    EXPECT_EQ(target.size(), 9u);
    Special::AddFiltered<int>(nullptr, &target);
    Special::AddFiltered<int>(&source, nullptr);
    EXPECT_EQ(target.size(), 9u);
    const auto even = [](const int& v) { return v % 2 == 0; };
    EXPECT_EQ(Special::GetFirst<int>(&source, even), 2);
    // The last match is the one nearest the end, 4 and not 2. No match, a null list and an empty
    // list all give an empty result.
    EXPECT_EQ(Special::GetLast<int>(&source, even), 4);
    EXPECT_EQ(Special::GetFirst<int>(&source), 1);
    EXPECT_EQ(Special::GetLast<int>(&source), 5);
    EXPECT_FALSE(Special::GetFirst<int>(&source, [](const int& v) { return v > 9; }));
    EXPECT_FALSE(Special::GetLast<int>(nullptr));
    const std::vector<int> empty;
    EXPECT_FALSE(Special::GetFirst<int>(&empty));
}

TEST(SpecialEventsFilters, DefaultsOfTheParameters) {
    const Special::SkyTodayParams p;
    EXPECT_EQ(p.MaxPassesPerSkyObjectType, 6);
    EXPECT_EQ(p.MaxPassesPerSkyObject, 1);
    EXPECT_FALSE(p.MaxMagnitude);
    EXPECT_FALSE(p.Direction);
    EXPECT_FALSE(p.SkyObjectTypes);
    // A tolerance of zero on both axes is the default and sets no limit on the direction.
    EXPECT_EQ(p.DirectionTolerance, (Special::Direction{0.f, 0.f}));
    // A calculator can be built without a summary as long as only its own settings are read.
    const Special calc(nullptr);
    EXPECT_FALSE(calc.AdditionalNakedEyeObjects);
    EXPECT_EQ(calc.AdditionalNakedEyeObjectsLimit, 0);
}

} // namespace

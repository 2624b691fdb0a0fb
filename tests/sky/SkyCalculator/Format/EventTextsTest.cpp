/*
 * Checks the texts shown for sky events: names, reminder bodies, reminder times and long
 * descriptions. Two formatters are exercised, one for names and reminders and one for
 * descriptions, both taking object titles from a provider that the fixture fills. A lookup with no
 * matching table entry returns its key, so tests without a table see which key was chosen, and
 * tests that write a table see the finished text. Event times are Julian dates in UTC, and clock
 * times in the expected texts are in the zone handed to the formatter.
 */
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "platform/Time/Clock.h"
#include "sky/SkyCalculator/EventVisibility.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/Format/EventFormatter.h"
#include "tests/common/Localization/LocalizationTestSupport.h"
#include "tests/sky/SkyCalculator/Format/TitleProvider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Astronomy::CalendarTime;
using Morvane::Astronomy::DateTimeKind;
using Morvane::Astronomy::TimeUtils;
using Morvane::LocationService::Location;
using Morvane::Notification::LocalNotification;
using Obj = CalendarEventObject;
using T = CalendarEventType;

// Julian dates count days, so an hour is a twenty-fourth.
constexpr double kHour = 1.0 / 24;
constexpr double kMarch3 = 2461102.5; // 2026-03-03 00:00 UTC
constexpr double kJune21 = 2461212.5; // 2026-06-21 00:00 UTC

const Obj kHalley{SkyObjectType::Comet, 1};

// Key choice is read off the lookups of an empty table, which give the key
// back; texts are checked with small tables written per test.
class EventTexts : public LocalizationFixture {
protected:
    // Titles are keyed by object type and number. Objects left out, such as meteor showers and
    // stars, have no title, and several tests depend on that.
    void SetUp() override {
        LocalizationFixture::SetUp();
        titles_.titles = {{{Obj::Moon.Type(), Obj::Moon.Number()}, "Moon"},
                          {{Obj::Venus.Type(), Obj::Venus.Number()}, "Venus"},
                          {{Obj::Mars.Type(), Obj::Mars.Number()}, "Mars"},
                          {{Obj::Jupiter.Type(), Obj::Jupiter.Number()}, "Jupiter"},
                          {{Obj::Saturn.Type(), Obj::Saturn.Number()}, "Saturn"},
                          {{Obj::Iss.Type(), Obj::Iss.Number()}, "ISS"},
                          {{kHalley.Type(), kHalley.Number()}, "Halley"}};
    }
    void TearDown() override {
        // Undoes SetUtcNowMs, so a fixed time cannot leak into the next test.
        Engine::Clock::Reset();
        LocalizationFixture::TearDown();
    }
    static CalendarEvent Event(T type, double start, double end, std::vector<Obj> objects) {
        return CalendarEvent(type, start, end, std::move(objects));
    }
    // On the March dates used below, Berlin is one hour ahead of UTC.
    const AstronomyTimeZoneInfo& Berlin() const {
        return AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
    }
    // Must stay declared before formatter_, which is built with its address: members are
    // constructed in declaration order and destroyed in reverse.
    SkyTestSupport::TitleProvider titles_;
    DataFormatter formatter_{&titles_};
};

// A name is the text of the type tag, then a colon and the object titles. For an occultation or a
// Moon approach the Moon is left out of the list, since the type text already implies it.
TEST_F(EventTexts, NamesUseTheTypeTagAndTheObjectTitles) {
    WriteTable("Resources", "en_event",
               "\"Custom\" = \"Event\"; \"Conjunction\" = \"Conjunction\"; \"Occultation\" = \"Occultation\";"
               "\"MeteorShower\" = \"Meteors\"; \"MoonCloseToPlanet\" = \"Moon near\"; \"FullMoon\" = \"Full\";");
    const Obj geminids{SkyObjectType::MeteorShower, 4};
    struct Case {
        CalendarEvent event;
        std::string name;
    } cases[] = {
        // ClosestApproach has no tag of its own: the "Custom" text names it.
        {Event(T::ClosestApproach, kMarch3, kMarch3, {kHalley}), "Event: Halley"},
        {Event(T::Conjunction, kMarch3, kMarch3, {Obj::Venus, Obj::Jupiter, Obj::Saturn}),
         "Conjunction: Venus, Jupiter, Saturn"},
        {Event(T::Occultation, kMarch3, kMarch3, {Obj::Moon, Obj::Mars}), "Occultation: Mars"},
        {Event(T::MoonCloseToPlanet, kMarch3, kMarch3, {Obj::Moon, Obj::Saturn}), "Moon near: Saturn"},
        {Event(T::MeteorShower, kMarch3, kMarch3, {geminids}), "Meteors"}, // no title: the base alone
        {Event(T::FullMoon, kMarch3, kMarch3, {Obj::Moon}), "Full"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatter_.FormatEventName(&c.event), c.name);
    EXPECT_FALSE(formatter_.FormatEventName(nullptr));
    // The two similar kinds are easy to swap: CloseApproach carries the tag "ClosestApproach",
    // while ClosestApproach itself falls under "Custom".
    EXPECT_EQ(DataFormatter::EventTypeTag(T::CloseApproach), "ClosestApproach");
    EXPECT_EQ(DataFormatter::EventTypeTag(T::ClosestApproach), "Custom");
}

// No table is written here, so the body that comes back is the template key. Three objects in a
// conjunction add the suffix 3 and two add none. A solstice is Long or Short by date and
// hemisphere: June is Long in the north and Short in the south, December the reverse.
TEST_F(EventTexts, ReminderTemplateSuffixes) {
    const Location north(52.52, 13.405, 0), south(-33.87, 151.21, 0);
    const double december21 = 2461395.5;
    struct Case {
        CalendarEvent event;
        const Location* where;
        std::string key;
    } cases[] = {
        {Event(T::Conjunction, kMarch3, kMarch3, {Obj::Venus, Obj::Jupiter, Obj::Saturn}), &north,
         "event_push_alert_Conjunction3"},
        {Event(T::Conjunction, kMarch3, kMarch3, {Obj::Venus, Obj::Jupiter}), &north, "event_push_alert_Conjunction"},
        {Event(T::Solstice, kJune21 + 0.4, kJune21 + 0.4, {Obj::Sun}), &north, "event_push_alert_SolsticeLong"},
        {Event(T::Solstice, kJune21 + 0.4, kJune21 + 0.4, {Obj::Sun}), &south, "event_push_alert_SolsticeShort"},
        {Event(T::Solstice, december21, december21, {Obj::Sun}), &south, "event_push_alert_SolsticeLong"},
        {Event(T::Solstice, december21, december21, {Obj::Sun}), &north, "event_push_alert_SolsticeShort"},
        {Event(T::FullMoon, kMarch3, kMarch3, {Obj::Moon}), &north, "event_push_alert_Default0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatter_.FormatEventAlertBody(&c.event, c.where, AstronomyTimeZoneInfo::Utc()), c.key);
    const auto solstice = Event(T::Solstice, kJune21, kJune21, {Obj::Sun});
    // Without a place the hemisphere is unknown, so a solstice gets no body. The cast selects the
    // overload that takes a place rather than a template name.
    EXPECT_FALSE(formatter_.FormatEventAlertBody(&solstice, static_cast<const Location*>(nullptr),
                                                 AstronomyTimeZoneInfo::Utc()));
    // A kind without a template takes the default by the clock's millisecond.
    const auto custom = Event(T::Dichotomy, kMarch3, kMarch3, {Obj::Venus});
    // The instants differ only in their milliseconds: 0 gives Default0, while 1 and 999 give
    // Default1.
    for (const auto& [ms, key] : {std::pair{1710072000000LL, "event_push_alert_Default0"},
                                  std::pair{1710072000001LL, "event_push_alert_Default1"},
                                  std::pair{1710072000999LL, "event_push_alert_Default1"}}) {
        // The clock has to be set before the call, because the template is chosen while
        // formatting.
        Engine::Clock::SetUtcNowMs(ms);
        EXPECT_EQ(formatter_.FormatEventAlertBody(&custom, &north, AstronomyTimeZoneInfo::Utc()), key) << ms;
    }
}

// The string argument names the template directly, without the "event_push_alert_" prefix, so no
// place is needed.
TEST_F(EventTexts, ReminderPlaceholdersAndDelayWords) {
    WriteTable("Resources", "en_event",
               "\"Conjunction\" = \"Conjunction\";"
               "\"event_push_alert_Conjunction\" = \"%{RT_object1} meets %{RT_object2} at %{RT_TIME}\";"
               "\"event_push_alert_MoonCloseToPlanet\" = \"Moon by %{RT_object}, %{RT_NAME}\";"
               "\"event_push_alert_ISS\" = \"in %%TIME_OFFSET%%\";"
               "\"TIME_OFFSET_5m\" = \"5 min\";");
    // 20:30 UTC, which is 21:30 in Berlin.
    const auto conjunction =
        Event(T::Conjunction, kMarch3 + 20.5 * kHour, kMarch3 + 20.5 * kHour, {Obj::Venus, Obj::Jupiter});
    EXPECT_EQ(formatter_.FormatEventAlertBody(&conjunction, std::string("Conjunction"), Berlin()),
              "Venus meets Jupiter at 21:30");
    // The unnumbered object placeholder yields Mars, not the Moon listed first. The table has no
    // name text for this kind, so its tag appears inside %{RT_NAME}.
    const auto near = Event(T::MoonCloseToPlanet, kMarch3, kMarch3, {Obj::Moon, Obj::Mars});
    EXPECT_EQ(formatter_.FormatEventAlertBody(&near, std::string("MoonCloseToPlanet"), Berlin()),
              "Moon by Mars, MoonCloseToPlanet: Mars");
    const auto pass = Event(T::AboveHorizon, kMarch3, kMarch3, {Obj::Iss});
    // The delay has not been set yet, so this is the initial 300 s, worded by TIME_OFFSET_5m. It
    // has to run before the loop below changes the delay.
    EXPECT_EQ(formatter_.FormatEventAlertBody(&pass, std::string("ISS"), Berlin()), "in 5 min");
    // Only exact delays have a word of their own. 45 s has none, and 300.1 s misses the
    // five-minute entry; both fall back to "0s" instead of the nearest one.
    struct Delay {
        double seconds;
        const char* key;
    } delays[] = {{7200, "2h"}, {3600, "1h"}, {1800, "30m"}, {900, "15m"},
                  {60, "1m"},   {30, "30s"},  {45, "0s"},    {300.1, "0s"}};
    for (const auto& d : delays) {
        formatter_.ShortTimeDelay(d.seconds);
        EXPECT_EQ(formatter_.FormatEventDelay(), std::string("TIME_OFFSET_") + d.key) << d.seconds;
    }
}

TEST_F(EventTexts, FireTimesKeepToTheEvening) {
    const auto& zone = Berlin();
    // Start of 3 March in Berlin, 23:00 UTC the day before. The hours added below are therefore
    // local clock times.
    const double midnight = TimeUtils::StartOfDay(kMarch3 + 0.5, zone);
    const auto fullMoon = Event(T::FullMoon, midnight + 23 * kHour, midnight + 23 * kHour, {Obj::Moon});
    const auto sunsetAt = [](double jd) { return [jd](double) { return jd; }; };
    constexpr double kSecond = 1.0 / 86400;
    // The full moon is at 23:00 and sunset at 19:00; the reminder goes out at sunset.
    EXPECT_NEAR(formatter_.EventFireJd(fullMoon, sunsetAt(midnight + 19 * kHour), zone), midnight + 19 * kHour,
                kSecond);
    formatter_.EveningFireTime(75600); // 21:00 asked, 20:00 is the latest
    // Sunset at 20:30 and the requested 21:00 both lie past the limit, so 20:00 wins.
    EXPECT_NEAR(formatter_.EventFireJd(fullMoon, sunsetAt(midnight + 20.5 * kHour), zone), midnight + 20 * kHour,
                kSecond);
    // The evening of the same day would come after an event at 03:00, so the reminder moves to
    // 20:00 the evening before. The 21:00 setting from above is still in force.
    const auto early = Event(T::FullMoon, midnight + 3 * kHour, midnight + 3 * kHour, {Obj::Moon});
    EXPECT_NEAR(formatter_.EventFireJd(early, sunsetAt(0), zone), midnight - 4 * kHour, kSecond);
    // Short events fire the delay before they start; the equinox at 10:00 or later.
    const auto rise = Event(T::Rise, midnight + 6 * kHour, midnight + 6 * kHour, {Obj::Sun});
    // 06:00 less 300 s is 05:55, with no evening rule applied. Doubles of this size are about
    // 4.7e-10 day apart, so 1e-9 allows only a couple of rounding steps.
    EXPECT_NEAR(formatter_.EventFireJd(rise, sunsetAt(0), zone), midnight + 6 * kHour - 300 * kSecond, 1e-9);
    // 3600 s asks for 01:00, which is raised to 10:00, still ahead of the equinox at 15:00.
    formatter_.MorningFireTime(3600);
    const auto equinox = Event(T::Equinox, midnight + 15 * kHour, midnight + 15 * kHour, {Obj::Sun});
    EXPECT_NEAR(formatter_.EventFireJd(equinox, sunsetAt(0), zone), midnight + 10 * kHour, kSecond);
}

TEST_F(EventTexts, QuietHoursFilterKeepsItsEndsAndSkipsUnreadableDates) {
    const auto& zone = AstronomyTimeZoneInfo::Utc();
    // Builds the date as UTC and then changes only its kind, so the Local entry at 12:00 would
    // pass on its hour and can be missing only because of its kind.
    const auto at = [](int hour, int minute, int second, DateTimeKind kind) {
        LocalNotification n(*CalendarTime::FromFields(2026, 3, 3, hour, minute, second, 0, DateTimeKind::Utc), "", "");
        n.FireDate = n.FireDate.WithKind(kind);
        return n;
    };
    const std::vector<LocalNotification> all = {
        at(9, 59, 59, DateTimeKind::Utc), at(10, 0, 0, DateTimeKind::Utc),   at(20, 0, 0, DateTimeKind::Utc),
        at(20, 0, 1, DateTimeKind::Utc),  at(12, 0, 0, DateTimeKind::Local), // no UTC reading: skipped
    };
    // 36000 s is 10:00 and 72000 s is 20:00. Both ends are kept, and one second beyond either is
    // dropped.
    const auto kept = DataFormatter::FilterByTime(&all, 36000, 72000, zone);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 2u);
    EXPECT_EQ(kept->at(0).FireDate.Hour(), 10);
    EXPECT_EQ(kept->at(1).FireDate.Hour(), 20);
    EXPECT_EQ(kept->at(1).FireDate.Second(), 0);
    // A null list gives no result, as distinct from an empty list.
    EXPECT_FALSE(DataFormatter::FilterByTime(nullptr, 0, 86400, zone));
}

TEST_F(EventTexts, MoonPhaseNameOfNoneLooksUpMinusOne) {
    // None has the index -1, and the key is built from it without a check, so with no such text
    // the key itself comes back.
    EXPECT_EQ(DataFormatter::MoonPhaseName(MoonPhase::None), "MOON_PHASE_-1");
    EXPECT_EQ(DataFormatter::MoonPhaseIndex(MoonPhase::WaningCrescent), 7);
}

TEST_F(EventTexts, DescriptionVariants) {
    // Sunset is at 18:00 and sunrise at 06:00 the next day.
    const double set = kMarch3 + 18 * kHour, rise = kMarch3 + 30 * kHour; // a 12-hour night
    const Obj star{SkyObjectType::Star, 32262};
    // An object already up at sunset is graded by how long it stays: 15 min is 01, 45 min 04, 1.5
    // h 02, 4 h 03, 6.5 h 05. One still up at sunrise is graded by how long before it rose: 15 min
    // is 08, 45 min 11, 1.5 h 09, 4 h 10, 5.5 h 06. The numbers do not follow the durations, so
    // they cannot be put in order by value.
    struct Case {
        double start, end;
        const char* variant;
    } cases[] = {
        {set - 2 * kHour, rise - 3 * kHour, "07"}, // up for all but three hours
        {set - kHour, set + 0.25 * kHour, "01"},   // gone 15 minutes after sunset
        {set - kHour, set + 0.75 * kHour, "04"},   {set - kHour, set + 1.5 * kHour, "02"},
        {set - kHour, set + 6.5 * kHour, "05"}, // about half the night
        {set - kHour, set + 4 * kHour, "03"},      {rise - 0.25 * kHour, rise + kHour, "08"},
        {rise - 0.75 * kHour, rise + kHour, "11"}, {rise - 1.5 * kHour, rise + kHour, "09"},
        {rise - 5.5 * kHour, rise + kHour, "06"},  {rise - 4 * kHour, rise + kHour, "10"},
    };
    for (const auto& c : cases) {
        const auto up = Event(T::AboveHorizon, c.start, c.end, {star});
        EXPECT_EQ(EventFormatter::FormatVariant(up, false, set, rise),
                  std::string("eventShortDesc_AboveHorizon_") + c.variant)
            << c.variant;
    }
    // The ISS has keys of its own, although its event type is the same AboveHorizon.
    EXPECT_EQ(EventFormatter::FormatVariant(Event(T::AboveHorizon, set, rise, {Obj::Iss}), true, set, rise),
              "eventShortDesc_ISSAboveHorizon_01");
    // Kinds that do not depend on the night accept zeros for sunset and sunrise.
    EXPECT_EQ(EventFormatter::FormatVariant(Event(T::FullMoon, set, set, {Obj::Moon}), true, 0, 0),
              "eventShortDesc_FullMoon");
    EXPECT_EQ(EventFormatter::FormatVariant(Event(T::MoonCloseToPlanet, set, set, {Obj::Moon, Obj::Mars, Obj::Venus}),
                                            false, 0, 0),
              "eventShortDesc_MoonCloseToPlanet_3obj");
    // A kind without a description has no variant, which FormatLong reports as its first failed
    // step.
    EXPECT_FALSE(EventFormatter::FormatVariant(Event(T::Equinox, set, set, {Obj::Sun}), false, 0, 0));
}

TEST_F(EventTexts, DescriptionsFillEveryPlaceholderOrLogTheFailedStep) {
    WriteTable("Resources", "en_eventDescriptions",
               "\"eventShortDesc_Conjunction\" = \"%{RT_object1}, %{RT_object2} at %{RT_time}\";"
               "\"eventShortDesc_ClosestApproach\" = \"The %{RT_type} %{RT_object1}\";"
               "\"eventShortDesc_FullMoon\" = \"Full at %{RT_start_time}\";"
               "\"eventShortDesc_SolarEclipse\" = \"From %{RT_start_time}\";"
               "\"eventShortDesc_LunarEclipse\" = \"Greatest at %{RT_time}\";"
               "\"eventShortDesc_MoonAtApogee\" = \"For %{RT_hours} hours\";"
               "\"eventShortDesc_AboveHorizon_07\" = \"%{RT_object1} for %{RT_hours} h\";");
    // The word for %{RT_type} comes from this separate table.
    WriteTable("Resources", "en_astroterms", "\"OBJECT_COMET\" = \"comet\";");
    // The zone is fetched through a callback. The explicit return type matters: without it the
    // lambda would return a copy instead of a reference to the zone.
    EventFormatter formatter(&titles_, [this]() -> const AstronomyTimeZoneInfo& { return Berlin(); });
    const double t = kMarch3 + 21 * kHour; // 22:00 in Berlin
    EXPECT_EQ(formatter.FormatLong(Event(T::Conjunction, t, t, {Obj::Venus, Obj::Jupiter}), false),
              "Venus, Jupiter at 22:00");
    EXPECT_EQ(formatter.FormatLong(Event(T::ClosestApproach, t, t, {kHalley}), false), "The comet Halley");
    const Obj star{SkyObjectType::Star, 32262};
    // Stars have no title in the fixture, and %{RT_object1} cannot be filled without one.
    titles_.titles[{star.Type(), star.Number()}] = "Sirius";
    // The 16 fits the span from t - 0.2 to the event's end at t + 0.5: 0.7 day is 16.8 h, with the
    // fraction dropped.
    EXPECT_EQ(formatter.FormatLong(Event(T::AboveHorizon, t - 0.5, t + 0.5, {star}), false, t - 0.2, t + 0.3),
              "Sirius for 16 h");
    EXPECT_TRUE(errors.empty());

    // Copied into the table below while it has no visibility window, so adding one afterwards does
    // not alter that case.
    auto eclipse = Event(T::PartialSolarEclipse, t, t + kHour, {Obj::Sun, Obj::Moon});
    struct Failure {
        CalendarEvent event;
        const char* line;
    } failures[] = {
        {Event(T::Equinox, t, t, {Obj::Sun}), "EventFormatter: can't receive variant"},
        // The phrase names a second object; the event has one.
        {Event(T::Conjunction, t, t, {Obj::Venus}), "EventFormatter: can't replace objects"},
        // The kind word exists only for comets and asteroids.
        {Event(T::ClosestApproach, t, t, {Obj::Mars}), "EventFormatter: can't replace type"},
        {eclipse, "EventFormatter: can't replace start time"}, // no visibility window
        {Event(T::PenumbralLunarEclipse, t, t, {Obj::Moon}), "EventFormatter: can't replace time"},
        {Event(T::MoonAtApogee, t, t, {Obj::Moon}), "EventFormatter: can't replace hours"},
    };
    for (const auto& f : failures) {
        // Cleared for each case so that the comparison proves exactly one line was logged:
        // formatting stops at the first step that fails and returns nothing rather than a
        // half-filled phrase.
        errors.clear();
        EXPECT_FALSE(formatter.FormatLong(f.event, false)) << f.line;
        EXPECT_EQ(errors, std::vector<std::string>{f.line});
    }
    // With its window the solar eclipse reads; the lunar one needs the culmination too.
    eclipse.AssociatedInfo()[EventVisibility::VisibilityKey] = {{"StartJd", t + 0.5 * kHour}, {"FinishJd", t + kHour}};
    // The window opens at 21:30 UTC, 22:30 in Berlin. The eclipse itself starts at 22:00, so the
    // phrase uses the visible start.
    EXPECT_EQ(formatter.FormatLong(eclipse, false), "From 22:30");
}

TEST_F(EventTexts, AThirdObjectPlaceholderNeedsAThirdObject) {
    WriteTable("Resources", "en_eventDescriptions",
               "\"eventShortDesc_MoonCloseToPlanet\" = \"%{RT_object1} by %{RT_object2} and %{RT_object3}\";");
    EventFormatter formatter(&titles_, []() -> const AstronomyTimeZoneInfo& { return AstronomyTimeZoneInfo::Utc(); });
    // Two objects select the key without the "_3obj" ending, but its phrase asks for a third, so
    // the text is refused instead of showing a raw placeholder.
    EXPECT_FALSE(formatter.FormatLong(Event(T::MoonCloseToPlanet, kMarch3, kMarch3, {Obj::Moon, Obj::Mars}), false));
    EXPECT_EQ(errors, std::vector<std::string>{"EventFormatter: can't replace objects"});
}

TEST_F(EventTexts, FullNamesNumberOnlyTitledObjects) {
    WriteTable("Resources", "en_eventNames",
               "\"eventName_x\" = \"%{RT_object1} and %{RT_object2}\"; \"syn_eventName_e1\" = \"Alias\";");
    // Placed between two titled planets to show how the numbering treats a gap.
    const Obj untitled{SkyObjectType::Star, 5};
    CalendarEvent e(std::string("e1"), T::Conjunction, kMarch3, kMarch3,
                    std::vector<Obj>{Obj::Venus, untitled, Obj::Mars});
    e.NameTag = "eventName_x";
    // Mars is third in the list yet fills %{RT_object2}, because objects without a title are not
    // counted.
    EXPECT_EQ(formatter_.FormatEventFullName(&e), "Venus and Mars");
    // The synonym key is built from the event's id "e1", not from its NameTag.
    EXPECT_EQ(DataFormatter::FormatEventAlternativeName(&e), "Alias");
    e.TypeTag = "Conjunction";
    EXPECT_FALSE(DataFormatter::FormatEventTypeAlternativeName(&e)); // no synonym: the key came back
    // Unlike the synonym lookup above, the plural form passes a missing entry on as its key.
    EXPECT_EQ(DataFormatter::FormatEventTypeNamePlural(&e, true), "Conjunction_PLURAL");
}

} // namespace

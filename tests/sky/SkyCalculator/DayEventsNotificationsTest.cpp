/*
 * Checks what TodaySpecialEventsCalculator offers for notifications and the widget, how it
 * compares periods, which planet events it lists, what it logs and its fixed fake events. The
 * scripted tests share summary_: a test that needs day data recalculates it, may then replace its
 * calendar events, and builds a Special over it to ask for lists. Logged text is read back through
 * a temporary Debug listener. AreEqual and FakeEvents are called on the class itself and need no
 * summary.
 */
#include "platform/Core/Debug.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/sky/SkyCalculator/DayEventsScripted.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Morvane::DoubleRange;
using Obj = CalendarEventObject;
using T = CalendarEventType;

class SpecialEventsNotifications : public SkyTestSupport::SpecialEventsScripted {
protected:
    // Start and end are the same moment, kM + 0.9, so these events differ only in id, type and
    // objects.
    static CalendarEvent Event(const char* id, T type, std::vector<Obj> objects) {
        return CalendarEvent(std::string(id), type, kM + 0.9, kM + 0.9, std::move(objects));
    }
};

TEST_F(SpecialEventsNotifications, CalendarEventsOfTheNotifiedKindsOnly) {
    ASSERT_TRUE(summary_->RecalculateData());
    // Replaced after the recalculation, so the calculator sees just these three; the perihelion is
    // the one that must be left out.
    summary_->CalendarEvents = std::vector<CalendarEvent>{
        Event("full", T::FullMoon, {Obj::Moon}),
        Event("perihelion", T::Perihelion, {Obj::Mars}),
        Event("conjunction", T::Conjunction, {Obj::Mars, Obj::Venus}),
    };
    Special special(summary_);
    // The first flag asks for calendar events, the second for station passes. With both off the
    // result is still a list, only an empty one.
    const auto off = special.LocalNotificationEvents(false, false);
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->empty());
    const auto on = special.LocalNotificationEvents(true, false);
    ASSERT_TRUE(on);
    ASSERT_EQ(on->size(), 2u);
    EXPECT_EQ(*(*on)[0].Id(), "full");
    EXPECT_EQ(*(*on)[1].Id(), "conjunction");
    // No station in the cache: asking for its passes adds nothing.
    EXPECT_EQ(special.LocalNotificationEvents(true, true)->size(), 2u);
    EXPECT_FALSE(special.TodayWidgetEvents());
}

TEST_F(SpecialEventsNotifications, AreEqualWithinTolerance) {
    using P = Special::PeriodOfInterest;
    // DoubleRange takes a start and a length: day runs from kM + 0.25 to kM + 0.75, and night from
    // there to kM + 1.25.
    const DoubleRange day(kM + 0.25, 0.5), night(kM + 0.75, 0.5);
    const DoubleRange nightLater(kM + 0.75 + 0.5 * kSecond, 0.5);
    // A missing part equals only another missing part. A shift of half a kSecond passes the
    // tolerance, one of two does not.
    struct Case {
        P a, b;
        bool equal;
    } cases[] = {
        {{day, night}, {day, nightLater}, true},
        {{day, night}, {std::nullopt, night}, false},
        {{std::nullopt, night}, {std::nullopt, night}, true},
        {{day, std::nullopt}, {day, night}, false},
        {{day, night}, {day, DoubleRange(kM + 0.75 + 2 * kSecond, 0.5)}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Special::AreEqual(c.a, c.b, kSecond), c.equal);
    // Equal starts are not enough: here only the length differs, by twice the tolerance.
    EXPECT_FALSE(Special::AreEqual(day, DoubleRange(day.Low(), day.Length() + 2 * kSecond), kSecond));
}

TEST_F(SpecialEventsNotifications, PlanetEventsAreRisesAndSets) {
    // Mars is up from kM + 0.1 to kM + 0.6, which gives one rise and one set, hence the count of 2
    // below. Other planets may add events, so only those of Mars are counted.
    Hill(Obj::Mars, kM + 0.1, kM + 0.6);
    ASSERT_TRUE(summary_->RecalculateData());
    Special special(summary_);
    const auto events = special.PlanetEvents();
    ASSERT_FALSE(events.empty());
    int mars = 0;
    for (const auto& e : events) {
        EXPECT_TRUE(e.Type == T::Rise || e.Type == T::Set);
        mars += e.Objects->front() == Obj::Mars;
    }
    EXPECT_EQ(mars, 2);
}

TEST_F(SpecialEventsNotifications, PrintEventsMarksLocalAndNotIntended) {
    ASSERT_TRUE(summary_->RecalculateData());
    std::vector<std::string> lines;
    const int listener =
        Engine::Debug::AddListener([&lines](const std::string& m, const std::string&, Engine::LogType) {
            // rfind from position 0 is a prefix test; it keeps unrelated log messages out of the
            // count.
            if (m.rfind("PrintEvents", 0) == 0 || m.rfind("startDate: ", 0) == 0) lines.push_back(m);
        });
    Special special(summary_);
    // The rise is built without an id and must print as [Local]; the conjunction prints its own
    // id.
    std::vector<CalendarEvent> events = {
        CalendarEvent(T::Rise, kM + 0.3, kM + 0.3, std::vector<Obj>{Obj::Mars}),
        Event("Conjunction_1", T::Conjunction, {Obj::Mars, Obj::Venus}),
    };
    // The return type is spelled out because a lambda would otherwise return a copy instead of a
    // reference.
    const Special::TimeZoneCallback utc = []() -> const Morvane::Astronomy::AstronomyTimeZoneInfo& {
        return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
    };
    special.PrintEvents(&events, "Test", nullptr, utc);
    special.PrintEvents(nullptr, "Nothing", nullptr, utc);
    // The listener writes into the local lines, so it has to go before they do.
    Engine::Debug::RemoveListener(listener);
    // Begin, two events and end make four; the null list adds no line with these prefixes.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "PrintEvents BEGIN: Test");
    EXPECT_NE(lines[1].find(" Name: Rise: Planet-4 Id: [Local] \n"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("SkyTodayMessage: [Not intended]\n"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].rfind("startDate: ", 0), 0u);
    EXPECT_NE(lines[2].find(" Name: Conjunction: Planet-4 Planet-2 Id: Conjunction_1 \n"), std::string::npos)
        << lines[2];
    EXPECT_NE(lines[2].find("\nAlertFireDate: "), std::string::npos);
    EXPECT_EQ(lines[3], "PrintEvents END: Test");
}

TEST(SpecialEventsFakeEvents, EightFixedEvents) {
    const auto fake = TodaySpecialEventsCalculator::FakeEvents();
    ASSERT_EQ(fake.size(), 8u);
    EXPECT_EQ(*fake[0].Id(), "Occultation_1");
    EXPECT_EQ(fake[0].Objects, (std::vector<Obj>{Obj::Moon, Obj::Venus}));
    EXPECT_EQ(fake[0].StartDate, 2457987.20111);
    EXPECT_EQ(*fake[7].Id(), "MoonCloseToPlanet_2");
    EXPECT_EQ(fake[7].Objects, (std::vector<Obj>{Obj::Moon, Obj::Jupiter}));
    EXPECT_EQ(fake[4].Objects->front(), Obj(SkyObjectType::Asteroid, 2000089));
}

} // namespace

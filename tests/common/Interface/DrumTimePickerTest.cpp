/*
 * Builds a DrumTimePicker from six bare TextDrum controls and checks how the drums correct one
 * another. The fixture puts the drums into the picker's slots while the node is inactive, then
 * activates it and plays a frame. Most tests set a time or scroll one drum, run frames until the
 * picker comes to rest, and read the outcome from Time() or from a drum's index. The leap-day,
 * hour-label and AM/PM rules are also checked by direct calls, without any animation.
 */
#include "InterfaceFixture.h"

#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/TextDrum.h"

namespace {

using Morvane::Interface::MouseManager;
using Morvane::Interface::Alerts::DrumTimePicker;
using Morvane::Interface::Alerts::TextDrum;

class DrumTimePickerTest : public TestSupport::InterfaceTest {
protected:
    DrumTimePickerTest() {
        Engine::Screen::SetSize(600, 400);
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Picker", root->sceneObject());
        // The node stays inactive until all six slots are filled, so the picker never becomes
        // active with a null drum.
        node->SetActive(false);
        picker = node->AddComponent<DrumTimePicker>();
        picker->forcedScale = 1;
        picker->DesignSize = {600, 200};
        TextDrum** slots[] = {&picker->Year, &picker->Month, &picker->Day, &picker->Hour, &picker->Minute, &picker->Am};
        const char* names[] = {"Year", "Month", "Day", "Hour", "Minute", "Am"};
        for (int i = 0; i < 6; ++i) {
            auto* d = Make<TextDrum>(names[i], node, {80, 200});
            d->itemHeight = 40;
            d->fontSize = 30;
            *slots[i] = d;
        }
        picker->TimeChanged.Subscribe([this] { ++changes; });
        node->SetActive(true);
        Frame();
    }
    // Stops after 600 frames at the latest, so a drum that never comes to rest fails an
    // expectation instead of hanging the run. One further frame is always played, even if nothing
    // was moving.
    void Settle() {
        for (int i = 0; i < 600 && picker->IsAnimating(); ++i) Frame();
        Frame();
    }
    DrumTimePicker* picker = nullptr;
    int changes = 0;
};

TEST_F(DrumTimePickerTest, ADayBeyondTheMonthTurnsToItsLastDay) {
    struct Case {
        int year;
        int day;
    };
    // 1900 divides by 100 but not by 400, so its February has 28 days, while 2000 divides by 400
    // and has 29. Day 31 carried over from January must turn to that last day.
    for (const Case& c : {Case{2023, 28}, Case{2024, 29}, Case{2000, 29}, Case{1900, 28}}) {
        picker->Time({c.year, 1, 31, 10, 30});
        picker->Month->ScrollToIndex(2);
        Settle();
        EXPECT_EQ(std::get<2>(picker->Time()), c.day) << c.year;
        EXPECT_EQ(std::get<1>(picker->Time()), 2);
        EXPECT_FALSE(picker->IsBadDay());
    }
    EXPECT_GT(changes, 0);
}

TEST_F(DrumTimePickerTest, TheDayDrumWrapsForwardAndBackPastTheMonthEnd) {
    // April has no day 31, so the direction of travel decides: from 30 the drum goes on to index
    // 32, which reads as 32 - 31 = day 1, and from 32 it goes back to 30.
    picker->Time({2023, 4, 30, 10, 30});
    picker->Day->ScrollToIndex(31);
    Settle();
    EXPECT_EQ(picker->Day->CurrentIndex(), 32) << "forward onto 31 in April goes on to day 1";
    EXPECT_EQ(std::get<2>(picker->Time()), 1);
    picker->Day->ScrollToIndex(31);
    Settle();
    EXPECT_EQ(picker->Day->CurrentIndex(), 30) << "back onto 31 turns to 30";
}

TEST_F(DrumTimePickerTest, LeapYearsBeforeOneFollowTheGregorianRule) {
    struct Case {
        int year;
        bool leap;
    };
    // Year 0 counts as a year here, so 0, -4 and -400 are leap years and -100 is not. A true
    // result means that the day does not exist, hence the negation.
    for (const Case& c : {Case{0, true}, Case{-4, true}, Case{-1, false}, Case{-100, false}, Case{-400, true},
                          Case{2024, true}, Case{2023, false}, Case{1600, true}}) {
        EXPECT_EQ(!picker->CheckBadDay(c.year, 2, 29, 0, false), c.leap) << c.year;
        EXPECT_TRUE(picker->CheckBadDay(c.year, 2, 30, 0, false)) << c.year;
    }
}

TEST_F(DrumTimePickerTest, YearsBeyondTheCalendarTurnBack) {
    for (int year : {9000, -9000, 12000}) {
        // The last years allowed are 8999 and -8999. The bad state has to be read before Settle(),
        // because the frames played there turn the drum back.
        picker->Time({year, 3, 1, 0, 0});
        EXPECT_TRUE(picker->IsBadDay()) << year;
        Settle();
        EXPECT_EQ(picker->Year->CurrentIndex(), year > 0 ? 8999 : -8999) << year;
    }
    picker->Time({8999, 3, 1, 0, 0});
    EXPECT_FALSE(picker->IsBadDay());
}

TEST_F(DrumTimePickerTest, TwelveHourLabelsAndTheAmPmCoupling) {
    struct Case {
        int index;
        const char* twelve;
        const char* twentyFour;
    };
    // Hour indices run past the ends of the day: -1 reads as 23 and 24 as 0. On the twelve-hour
    // face both 0 and 12 show "12".
    for (const Case& c : {Case{0, "12", "00"}, Case{1, "01", "01"}, Case{12, "12", "12"}, Case{13, "01", "13"},
                          Case{23, "11", "23"}, Case{-1, "11", "23"}, Case{24, "12", "00"}}) {
        EXPECT_EQ(DrumTimePicker::HourLabel(c.index, true), c.twelve) << c.index;
        EXPECT_EQ(DrumTimePicker::HourLabel(c.index, false), c.twentyFour) << c.index;
    }
    EXPECT_EQ(DrumTimePicker::AmIndexByHourIndex(11), 0);
    EXPECT_EQ(DrumTimePicker::AmIndexByHourIndex(12), 1);
    EXPECT_EQ(DrumTimePicker::AmIndexByHourIndex(-1), 1);

    picker->AmPm = true;
    Frame();
    EXPECT_TRUE(picker->Am->sceneObject()->activeSelf());
    EXPECT_EQ(picker->Hour->GetString(13), "01");

    picker->Time({2024, 5, 5, 11, 0});
    picker->Hour->ScrollToIndex(12);
    Settle();
    EXPECT_EQ(picker->Am->CurrentIndex(), 1) << "past 11 the AM/PM drum turns to PM";
    EXPECT_EQ(std::get<3>(picker->Time()), 12);

    picker->Time({2024, 5, 5, 9, 0});
    // With the focus on the AM/PM drum the coupling runs the other way: the hour follows, 9 + 12 =
    // 21.
    MouseManager::SetFocus(picker->Am); // the user turns it
    picker->Am->ScrollToIndex(1);
    Settle();
    EXPECT_EQ(std::get<3>(picker->Time()), 21);
    MouseManager::SetFocus(nullptr);
}

TEST_F(DrumTimePickerTest, MonthIndicesWrapOntoTwelveMonths) {
    struct Case {
        int index, month;
    };
    for (const Case& c : {Case{12, 12}, Case{0, 12}, Case{13, 1}, Case{1, 1}, Case{-1, 11}}) {
        // The index is set without scrolling, so Time() can be read at once; 13 - 12 gives month 1
        // and -1 + 12 gives month 11.
        picker->Month->CurrentIndex(c.index);
        EXPECT_EQ(std::get<1>(picker->Time()), c.month) << c.index;
    }
}

} // namespace

/*
 * Drives a TextClock through real frames and reads back the texts it writes into its cells. The
 * fixture builds the clock on an inactive node, wires the cells by hand and only then activates
 * it. The first test sets a moment and an hour format through Show, which runs a frame before the
 * cells are read. The second calls the static hour and AM/PM functions directly and needs no
 * frame.
 */
#include "../../common/Interface/InterfaceFixture.h"
#include "UtcDate.h"

#include "app/Interface/TextClock.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils/Dispatcher.h"

namespace {

using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Interface::SpriteText;
using Morvane::Interface::TextClock;

constexpr auto Utc = &TestSupport::UtcDate;

class TextClockTest : public TestSupport::InterfaceTest {
protected:
    TextClockTest() {
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Clock", root->sceneObject());
        // Kept inactive until the cells below are assigned, so that activation finds the pointers
        // filled.
        node->SetActive(false);
        clock = node->AddComponent<TextClock>();
        clock->forcedScale = 1;
        SpriteText** cells[] = {&clock->YearText, &clock->MonthText,  &clock->DayText,
                                &clock->HourText, &clock->MinuteText, &clock->AM};
        const char* names[] = {"year", "month", "day", "hour", "minute", "am"};
        // The two arrays pair by index, so their order must match. The width of 40 is the base for
        // the year cell's check.
        for (int i = 0; i < 6; ++i) *cells[i] = Make<SpriteText>(names[i], node, {40, 30});
        node->SetActive(true);
    }
    ~TextClockTest() override { Morvane::Dispatcher::ResetForTests(); }
    void Show(const AstroDate& d, bool amPm) {
        clock->UseAmPm = amPm;
        clock->localTime = d;
        Frame();
    }
    TextClock* clock = nullptr;
};

TEST_F(TextClockTest, CellsShowPlainNumbersAndTheHourInTheDeviceFormat) {
    Show(Utc(2024, 5, 3, 9, 5), false);
    EXPECT_EQ(clock->MonthText->Text(), "5");
    EXPECT_EQ(clock->DayText->Text(), "3");
    EXPECT_EQ(clock->HourText->Text(), "09");
    EXPECT_EQ(clock->MinuteText->Text(), "5");
    EXPECT_EQ(clock->YearText->Text(), "2024");
    EXPECT_FALSE(clock->AM->sceneObject()->activeSelf());
    Show(Utc(2024, 5, 3, 13, 5), true);
    EXPECT_EQ(clock->HourText->Text(), "01");
    EXPECT_EQ(clock->AM->Text(), "PM");
    EXPECT_TRUE(clock->AM->sceneObject()->activeSelf());
    // Hour 0 reads as 12 AM, and the minus sign makes the year cell grow from 40 to 40 * 1.5 = 60.
    Show(Utc(-99, 5, 3, 0, 5), true);
    EXPECT_EQ(clock->YearText->Text(), "-99");
    EXPECT_FLOAT_EQ(clock->YearText->DesignSize.x, 60) << "widened by half to the left";
    EXPECT_EQ(clock->HourText->Text(), "12");
    EXPECT_EQ(clock->AM->Text(), "AM");
}

TEST_F(TextClockTest, TwelveHourTextsRunFromTwelveAmToElevenPm) {
    struct Case {
        int hour;
        std::string shown;
        std::optional<std::string> am;
    };
    for (const Case& c : {Case{0, "12", "AM"}, Case{11, "11", "AM"}, Case{12, "12", "PM"}, Case{23, "11", "PM"}}) {
        const AstroDate d = Utc(2024, 5, 3, c.hour, 0);
        EXPECT_EQ(TextClock::Hour(d, true), c.shown);
        EXPECT_EQ(TextClock::AmPmText(d, true), c.am);
        // With the 24-hour format there is no AM/PM text at all, rather than an empty one.
        EXPECT_FALSE(TextClock::AmPmText(d, false).has_value());
    }
}

} // namespace

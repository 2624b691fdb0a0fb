/*
 * Checks the time picker's formatting functions and the behaviour of a picker built from a node
 * tree like its template. The formatters are called directly. The other tests go through
 * MakePicker, then set the moment or raise clicks, and run frames so that cells, hands and the
 * opening animation catch up before they are read. The resource path, the language and the
 * device's hour format are global, so tests that change them take care to put them back or set
 * them afresh.
 */
#include "../../../common/Interface/InterfaceFixture.h"
#include "../UtcDate.h"

#include "app/Interface/TimeMachine/TimePicker.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/AssetLocations.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Localization/Localization.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Scene/Transform.h"

namespace {

using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Interface::Button;
using Morvane::Interface::CheckBox;
using Morvane::Interface::SpriteText;
using Morvane::Interface::TabControl;
using Morvane::Noctilo::TimePicker;

double Utc(int y, int mo, int d, int h, int mi) {
    return AstroDate(y, mo, d, h, mi, 0, AstronomyTimeZoneInfo::Utc()).jd;
}

// The picker's node tree as its template lays it out, with no time provider:
// the clock then reads in UTC.
class TimePickerTest : public TestSupport::InterfaceTest {
protected:
    // The years' era words come from the shipped tables.
    TimePickerTest() : resources_(Morvane::AssetLocations::ResourcesPath()) {
        // The path comes before the language, since the words are read from the tables under it.
        Morvane::AssetLocations::SetResourcesPath(NOCTILO_SOURCE_DIR "/resources/Resources");
        Morvane::Localization::activeLanguage("en");
    }
    ~TimePickerTest() override { Morvane::AssetLocations::SetResourcesPath(resources_); }
    // Filled in the initializer list, before the constructor's body replaces the path, so the
    // destructor can restore the earlier value.
    const std::string resources_;
    // Builds the picker by node names alone. Nothing here assigns its fields, yet the tests read
    // them, so the names and the nesting must match what the picker looks up.
    TimePicker* MakePicker() {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("TimePicker", root->sceneObject());
        node->SetActive(false);
        Make("normal", node, {60, 60});
        Make("pressed", node, {60, 60});
        auto* clock = Make<Button>("clock", node, {60, 60});
        Make("hourArrow", clock->sceneObject(), {4, 20});
        Make("minuteArrow", clock->sceneObject(), {2, 28});
        Make<Button>("now", node, {60, 60});
        auto* switcher = Make<TabControl>("switcher", node, {300, 60});
        for (const char* tab : {"year", "month", "day", "hour", "minute"}) {
            // The year tab is 80 wide and the others 50; the tests of the widened year tab count
            // from that 80.
            auto* box = Make<CheckBox>(tab, switcher->sceneObject(), {tab == std::string("year") ? 80.0f : 50.0f, 60});
            Make<SpriteText>("text", box->sceneObject(), {50, 40});
        }
        Make<SpriteText>("am", switcher->sceneObject(), {40, 40});
        auto* picker = node->AddComponent<TimePicker>();
        picker->forcedScale = 1;
        picker->DesignSize = {60, 60};
        // Activated only when the whole tree stands, so the picker finds its children when it
        // starts.
        node->SetActive(true);
        Frame();
        return picker;
    }
    // Gives a signed turn about z. A rotation may come back as a positive angle about an axis
    // pointing the other way: 90 degrees about -z is returned as -90, which is clockwise for a
    // clock hand.
    static float ZAngle(Engine::SceneObject* hand) {
        float angle = 0;
        Engine::Vector3 axis;
        hand->transform()->localRotation().ToAngleAxis(angle, axis);
        return axis.z < 0 ? -angle : angle;
    }
};

// Year 0 is 1 BC, so a year of zero or below shows as 1 minus the year: -99 gives 1 + 99 = 100 BC.
// The era word stops after 100, so 101 is a bare number.
TEST_F(TimePickerTest, YearsUpToAHundredCarryTheEraAndEarlierOnesCountBackFromOneBC) {
    struct Case {
        int year;
        std::string shown;
    };
    for (const Case& c : {Case{2024, "2024"}, Case{101, "101"}, Case{100, "100 AD"}, Case{1, "1 AD"}, Case{0, "1 BC"},
                          Case{-99, "100 BC"}, Case{-98, "99 BC"}}) {
        EXPECT_EQ(TimePicker::format_year(c.year), c.shown) << c.year;
    }
    // Where the era leads, it leads in the drum too.
    Morvane::Localization::activeLanguage("zh_CN");
    EXPECT_EQ(TimePicker::format_year(50), "\u516C\u5143"
                                           "50\u5E74");
    EXPECT_EQ(TimePicker::format_year(-49), "\u516C\u5143\u524D"
                                            "50\u5E74");
    // The language is global and outlives this block, so English is put back here.
    Morvane::Localization::activeLanguage("en");
    EXPECT_EQ(TimePicker::date_int(7), "07");
    EXPECT_EQ(TimePicker::date_int(12), "12");
}

TEST_F(TimePickerTest, TwelveHourCellsRunFromTwelveAmToElevenPm) {
    struct Case {
        int hour;
        std::string hourText, am;
    };
    // The cases sit on the edges of the two halves of the day. Hours 0 and 12 both read 12, and 13
    // gives 13 - 12 = 1, padded to "01".
    for (const Case& c : {Case{0, "12", "AM"}, Case{11, "11", "AM"}, Case{12, "12", "PM"}, Case{13, "01", "PM"},
                          Case{23, "11", "PM"}}) {
        const auto [hourText, am] = TimePicker::HourCells(c.hour, true);
        EXPECT_EQ(hourText, c.hourText) << c.hour;
        EXPECT_EQ(am, c.am) << c.hour;
    }
    // In the 24-hour format midnight stays "00" and is not turned into 12.
    EXPECT_EQ(TimePicker::HourCells(0, false).first, "00");
    EXPECT_EQ(TimePicker::HourCells(23, false).first, "23");
}

TEST_F(TimePickerTest, TheOpenRowShowsTheCellsAndTheYearTabWidensForFarBcYears) {
    auto* p = MakePicker();
    p->AmPm = true;
    p->OpenImmediately(true);
    const std::string bc = " BC";
    struct Case {
        double jd;
        std::string year, month, day, hour, minute, am;
        float yearWidth;
    };
    // Midnight, the last minute before noon, noon and the last minute of the day cover the AM/PM
    // changes. The two BC years sit on either side of the widening: "100 BC" needs 88, while "99
    // BC", one character shorter, still fits 80.
    for (const Case& c : {Case{Utc(2024, 3, 7, 0, 0), "2024", "03", "07", "12", "00", "AM", 80},
                          Case{Utc(2024, 3, 7, 11, 59), "2024", "03", "07", "11", "59", "AM", 80},
                          Case{Utc(2024, 3, 7, 12, 0), "2024", "03", "07", "12", "00", "PM", 80},
                          Case{Utc(2024, 3, 7, 23, 59), "2024", "03", "07", "11", "59", "PM", 80},
                          Case{Utc(-99, 6, 1, 10, 5), "100" + bc, "06", "01", "10", "05", "AM", 88},
                          Case{Utc(-98, 6, 1, 10, 5), "99" + bc, "06", "01", "10", "05", "AM", 80}}) {
        p->JD = c.jd;
        // The cells are rewritten during a frame and not when JD is set.
        Frame();
        EXPECT_EQ(p->YearText->Text(), c.year);
        EXPECT_EQ(p->MonthText->Text(), c.month);
        EXPECT_EQ(p->DayText->Text(), c.day);
        EXPECT_EQ(p->HourText->Text(), c.hour) << c.year << " " << c.hour;
        EXPECT_EQ(p->MinuteText->Text(), c.minute);
        EXPECT_EQ(p->AM->Text(), c.am);
        EXPECT_FLOAT_EQ(p->Year->DesignSize.x, c.yearWidth) << c.year;
        // For the wide tab the left border is 80 - 88 = -8, so the extra 8 goes out on the left
        // and the right edge stays put.
        EXPECT_FLOAT_EQ(p->Year->BorderMin.x, 80 - c.yearWidth) << "the tab grows to the left";
    }
}

TEST_F(TimePickerTest, HandsFollowWholeHoursAndMinutesWhileTheClosedCellsKeepTheirTexts) {
    auto* p = MakePicker();
    p->OpenImmediately(true);
    p->JD = Utc(2024, 3, 7, 9, 20);
    // This frame runs with the row open, so the cells take 7 March 09:20 as the values they must
    // keep once closed.
    Frame();
    p->OpenImmediately(false);
    p->JD = Utc(2024, 5, 3, 3, 25);
    Frame();
    // Three whole hours at 30 degrees each make 90. The 25 minutes do not push the hour hand on;
    // if they did, it would stand at -102.5.
    EXPECT_NEAR(ZAngle(p->HourArrow), -90, 1e-3);
    // 25 minutes at 6 degrees each.
    EXPECT_NEAR(ZAngle(p->MinuteArrow), -150, 1e-3);
    EXPECT_EQ(p->MonthText->Text(), "03") << "closed cells keep their last values";
    EXPECT_EQ(p->HourText->Text(), "09");
    p->OpenImmediately(true);
    Frame();
    EXPECT_EQ(p->MonthText->Text(), "05");
    EXPECT_EQ(p->DayText->Text(), "03");
}

// Modes 0 to 4 run from year to minute. An index out of range selects the minute tab, and having
// no tab selected also reads as 4, so only SelectedMode can tell those two apart.
TEST_F(TimePickerTest, ModeIsTheTabIndexWithMinuteOrNoTabGivingFour) {
    auto* p = MakePicker();
    std::vector<int> raised;
    p->OnModeChanged.Subscribe([&](TimePicker*, int mode) { raised.push_back(mode); });
    EXPECT_EQ(p->SelectedMode(), "minute");
    EXPECT_EQ(p->GetSelectedMode(), 4);
    for (int mode : {0, 1, 2, 3}) {
        p->SetSelectedMode(mode);
        EXPECT_EQ(p->GetSelectedMode(), mode);
    }
    p->SetSelectedMode(9);
    EXPECT_EQ(p->SelectedMode(), "minute");
    EXPECT_TRUE(raised.empty()) << "selections made in code raise nothing";
    // This is the path a tap takes, and unlike SetSelectedMode it raises the event, with 0 for the
    // year tab.
    p->Switcher->OnButtonClick(p->Year);
    EXPECT_EQ(raised, std::vector<int>{0});
    p->Switcher->Selected.clear();
    EXPECT_EQ(p->GetSelectedMode(), 4);
    EXPECT_FALSE(p->SelectedMode().has_value());
}

TEST_F(TimePickerTest, ButtonClicksCarryTheNodeNamesAndTheClockTogglesTheRow) {
    auto* p = MakePicker();
    std::vector<std::string> ids;
    p->OnButtonClick.Subscribe([&](TimePicker*, const std::string& id) { ids.push_back(id); });
    p->Clock->OnButtonClick.Raise(p->Clock);
    // Opened changes with the click itself, while the row takes the following frames to slide out.
    EXPECT_TRUE(p->Opened());
    for (int i = 0; i < 40; ++i) Frame(); // past the 0.5 s opening
    EXPECT_FALSE(p->IsClosed());
    EXPECT_TRUE(p->Switcher->sceneObject()->activeSelf());
    // A click on "now" reports its name but leaves the row open, as the next clock click then
    // closes it.
    p->Now->OnButtonClick.Raise(p->Now);
    p->Clock->OnButtonClick.Raise(p->Clock);
    EXPECT_EQ(ids, (std::vector<std::string>{"clock", "now", "clock"}));
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_TRUE(p->IsClosed());
    // The tabs are switched off once the row has closed, not merely moved out of view.
    EXPECT_FALSE(p->Switcher->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(p->DesignSize.x, p->ClosedSize());
}

TEST_F(TimePickerTest, TheAmCellFollowsTheDeviceSettingWhenTheAppComesBack) {
    // Forced before the picker is made, because the picker takes its hour format from the device
    // when it starts.
    Engine::Android::StandInSettings::SetIs24HourFormat(true);
    auto* p = MakePicker();
    EXPECT_FALSE(p->AmPm);
    EXPECT_FALSE(p->AM->sceneObject()->activeSelf());
    Engine::Android::StandInSettings::SetIs24HourFormat(false);
    // False means the app is resuming. The changed setting is picked up here, with no frame run.
    p->OnApplicationPause(false);
    EXPECT_TRUE(p->AmPm);
    EXPECT_TRUE(p->AM->sceneObject()->activeSelf());
    // Clears the forced setting, which is global and would otherwise reach later tests.
    Engine::Android::StandInSettings::SetIs24HourFormat(std::nullopt);
}

} // namespace

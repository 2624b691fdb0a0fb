/*
 * Checks the arithmetic behind a quiet-hours range slider: an hour counted from midnight, between
 * -2 and 10, is rounded, mapped to a slider position, turned into clock text and placed as a
 * label. The first four tests call the static functions of DoNotDisturbHelper with plain numbers;
 * the last lays out a DoNotDisturbListItem and reads the texts it wrote. The fixture sets a
 * process-wide culture and 12-hour switch that the expected texts depend on, and undoes both
 * afterwards.
 */
#include <gtest/gtest.h>

#include "common/Formatters/DateTimeFormatter/DefaultDateTimeFormatterPattern.h"
#include "common/Interface/Controls/RangeSlider.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/QuietHours/DoNotDisturbHelper.h"
#include "common/Interface/Menu/QuietHours/DoNotDisturbListItem.h"
#include "common/Localization/Localization.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace {

using Morvane::Interface::Menu::DoNotDisturbHelper;
using Morvane::Interface::Menu::DoNotDisturbListItem;

class QuietHoursTest : public TestSupport::InterfaceTest {
protected:
    QuietHoursTest() {
        Morvane::Localization::ResetForTests();
        Engine::DateTimeFormatInfo info = Engine::DateTimeFormatInfo::Invariant();
        info.ShortTimePattern = "HH:mm";
        Morvane::Localization::OverrideRegionCulture(Engine::CultureInfo("test", info));
        // The source is a callback that reads the member on demand, so a test can flip twelve
        // halfway through and the next formatted hour follows. It captures this, so the destructor
        // has to unregister it before the fixture goes.
        Morvane::Formatters::DefaultDateTimeFormatterPattern::SetIs12HourFormatSource([this] { return twelve; });
    }
    ~QuietHoursTest() override {
        Morvane::Formatters::DefaultDateTimeFormatterPattern::SetIs12HourFormatSource(nullptr);
        Morvane::Localization::ResetForTests();
    }
    bool twelve = false;
};

TEST_F(QuietHoursTest, HoursRoundToTheHalfHourAwayFromZeroAndStayInRange) {
    struct Case {
        float hour, filtered;
    };
    // Counted in half hours, -1.25 is -2.5 and goes to -3, which is -1.5; -1.24 is -2.48 and goes
    // to -2, which is -1. Past the ends the range wins: 10.25 would round to 10.5 but is held at
    // 10, and -2.25 is held at -2.
    for (auto c : std::vector<Case>{{-1.25f, -1.5f},
                                    {-1.24f, -1},
                                    {7.74f, 7.5f},
                                    {7.75f, 8},
                                    {9.8f, 10},
                                    {10.3f, 10},
                                    {-2.3f, -2},
                                    {-2.25f, -2},
                                    {10.25f, 10},
                                    {8.2f, 8},
                                    {-0.75f, -1},
                                    {0.25f, 0.5f},
                                    {0, 0},
                                    {-2, -2},
                                    {10, 10}})
        EXPECT_FLOAT_EQ(DoNotDisturbHelper::FilterHour(c.hour), c.filtered) << c.hour;
}

TEST_F(QuietHoursTest, NormalizationMapsTheQuietRangeOntoTheSlider) {
    EXPECT_FLOAT_EQ(DoNotDisturbHelper::HourToNormalized(-2), 0);
    // The range starts at -2 and is 12 hours long, so the position is (hour + 2) / 12, here 10 /
    // 12.
    EXPECT_NEAR(DoNotDisturbHelper::HourToNormalized(8), 0.8333333f, 1e-6);
    EXPECT_FLOAT_EQ(DoNotDisturbHelper::HourToNormalized(10), 1);
    EXPECT_FLOAT_EQ(DoNotDisturbHelper::NormalizedToHour(0), -2);
    EXPECT_FLOAT_EQ(DoNotDisturbHelper::NormalizedToHour(0.5f), 4);
    EXPECT_FLOAT_EQ(DoNotDisturbHelper::NormalizedToHour(1), 10);
    // 12 * 1.5 - 2 = 16, so keeping the hour in range is left to FilterHour or the caller.
    EXPECT_FLOAT_EQ(DoNotDisturbHelper::NormalizedToHour(1.5f), 16); // no clamping
}

TEST_F(QuietHoursTest, HourTextsKeepTheHalfHours) {
    struct Case {
        float hour;
        const char* text;
    };
    // Negative hours belong to the evening before: -0.5 is 24 - 0.5 = 23.5, shown as 23:30.
    for (auto c : std::vector<Case>{{-2, "22:00"}, {-0.5f, "23:30"}, {9.5f, "09:30"}, {0, "00:00"}, {10, "10:00"}})
        EXPECT_EQ(DoNotDisturbHelper::FormatHour(c.hour), c.text) << c.hour;
    twelve = true;
    // Compares the five leading characters, the digits; whatever follows them in the 12-hour form
    // is left unchecked.
    EXPECT_EQ(DoNotDisturbHelper::FormatHour(-0.5f).substr(0, 5), "11:30");
}

TEST_F(QuietHoursTest, LabelsCentreUnderThumbsAndArePushedApartToTheGap) {
    // A 300 wide parent, insets 20 and 20 (track 260), labels 40 wide.
    using Place = DoNotDisturbHelper::LabelPlace;
    auto place = [](float low, float high) {
        return DoNotDisturbHelper::PlaceLabels(300, 20, 20, 40, 40, low, high, DoNotDisturbListItem::LowHighGap);
    };
    struct Case {
        float low, high;
        Place expected;
    };
    // Before pushing, a label's left edge is 260 p, and two labels 40 wide with a gap of 8 need
    // left edges 48 apart. At 0.3 and 0.35 the edges 78 and 91 are too close, so they move to 24
    // on either side of their middle 84.5. At 0 and 0 that would give -24 and 24, and the pair is
    // shifted right until the low label stands at 20.
    std::vector<Case> cases = {
        {0.25f, 0.75f, {65, 195}}, // apart: centred under the thumbs (20 - 20 + 260 p)
        {0.5f, 0.5f, {106, 154}},  // together: pushed apart symmetrically, 8 between them
        {0, 0, {20, 68}},          // at the left end: the low label starts at the left inset
        {1, 1, {192, 240}},        // at the right end: the high label ends at the right inset
        {0.3f, 0.35f, {60.5f, 108.5f}},
    };
    for (auto& c : cases) {
        Place got = place(c.low, c.high);
        EXPECT_FLOAT_EQ(got.low, c.expected.low) << c.low << " " << c.high;
        EXPECT_FLOAT_EQ(got.high, c.expected.high) << c.low << " " << c.high;
        // Labels collide when the thumbs are closer than 48 / 260, about 0.185 of the track, so
        // 0.2 parts the pushed cases from the one that is 0.5 apart.
        if (c.high - c.low < 0.2f) {
            EXPECT_FLOAT_EQ(got.high - (got.low + 40), 8);
        }
    }
}

TEST_F(QuietHoursTest, TheCellWritesTheChosenHoursUnderTheThumbs) {
    auto* parent = Make<Morvane::Interface::Control>("Cell", nullptr, {300, 60});
    auto* cell = parent->sceneObject()->AddComponent<DoNotDisturbListItem>();
    cell->forcedScale = 1;
    cell->_slider = Make<Morvane::Interface::RangeSlider>("Slider", parent->sceneObject(), {260, 20});
    cell->_slider->BorderMin.x = 20;
    cell->_slider->BorderMax.x = 20;
    for (auto* slot : {&cell->_min, &cell->_max, &cell->_low, &cell->_high}) {
        *slot = Make<Morvane::Interface::SpriteText>("Label", parent->sceneObject(), {40, 14});
        (*slot)->Text("");
    }
    // The second number is a length, not an end: the thumbs stand at 0.5 and 0.75, which are the
    // hours 4 and 7.
    cell->_slider->Progress = Morvane::FloatRange(0.5f, 0.25f);
    parent->Layout(nullptr);
    cell->OnLayout();
    EXPECT_EQ(cell->_low->Text(), "04:00");
    EXPECT_EQ(cell->_high->Text(), "07:00");
    EXPECT_EQ(cell->_min->Text(), "22:00");
    EXPECT_EQ(cell->_max->Text(), "10:00");
    // A marker text reveals whether the next OnLayout writes the label again.
    cell->_low->Text("untouched");
    cell->OnLayout(); // nothing changed: no new layout
    EXPECT_EQ(cell->_low->Text(), "untouched");
}

} // namespace

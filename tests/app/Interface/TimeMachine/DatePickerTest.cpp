/*
 * Checks how a DatePicker formats, steps, resets and asks for a date, using a fixed clock and an
 * alert that waits for the test's answer. The fixture registers both as services, builds the
 * picker with its buttons and records each DateChanged event as a moment and a now flag. Tests put
 * the picker on a known moment with SetState, raise button clicks by hand and compare the recorded
 * events with the text and the now button's state.
 */
#include "../../../common/Interface/InterfaceFixture.h"
#include "../UtcDate.h"

#include "app/Interface/Alerts/IDateTimeAlert.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils/Dispatcher.h"
#include "sky/ITimeProvider.h"

namespace {

using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Interface::Button;
using Morvane::Interface::ButtonDisabled;
using Morvane::Interface::SpriteText;
using Morvane::Noctilo::DatePicker;
using Morvane::Noctilo::DrumMode;
using Morvane::Noctilo::IDateTimeAlert;

double Utc(int y, int mo, int d, int h, int mi) {
    return AstroDate(y, mo, d, h, mi, 0, AstronomyTimeZoneInfo::Utc()).jd;
}

// A UTC sky clock whose "now" is 7 March 2024, 10:30.
class UtcClock : public Morvane::Sky::ITimeProvider {
public:
    double jd = Utc(2024, 3, 7, 10, 30);
    double Jd() const override { return jd; }
    void Jd(double v) override { jd = v; }
    // Fixed, and independent of jd: moving the clock does not move the present, so 7 March 2024
    // stays "today" in each test.
    double NowJd() const override { return Utc(2024, 3, 7, 10, 30); }
    bool Now() const override { return true; }
    void Now(bool) override {}
    double StartOfDay() const override { return 0; }
    const AstronomyTimeZoneInfo& TimeZone() const override { return AstronomyTimeZoneInfo::Utc(); }
    // The alert test reads these limits back as the years 2000 and 2001 of the range handed to the
    // alert.
    double MinJd() const override { return Utc(2000, 1, 1, 0, 0); }
    void MinJd(double) override {}
    double MaxJd() const override { return Utc(2001, 1, 1, 0, 0); }
    void MaxJd(double) override {}
    void ResetMinMaxJd() override {}
    bool InRange(double) const override { return true; }
    const Morvane::Sky::ITimeData& TimeData() const override { throw std::logic_error("unused"); }
    void Stop() override {}
    // Both events share one handler object, so raising it would reach the subscribers of either.
    Morvane::Sky::TimeChangedEventHandler& TimeChanged() override { return changed; }
    Morvane::Sky::TimeChangedEventHandler& DayChanged() override { return changed; }
    Morvane::Sky::TimeChangedEventHandler changed;
};

// Keeps the request; the test answers it.
class HeldAlert : public IDateTimeAlert {
public:
    // Returns without answering. The completion stays stored and may be called more than once,
    // which lets one test cancel and then confirm the same request.
    void SetTime(const Morvane::Sky::SkyParams& p, const AstroDate& lower, const AstroDate& upper, DrumMode m,
                 Morvane::Noctilo::DateTimeAlertCompletion c) override {
        params = p, low = lower, high = upper, mode = m, completion = std::move(c);
    }
    Morvane::Sky::SkyParams params;
    AstroDate low, high;
    DrumMode mode = DrumMode::DateAndTime;
    Morvane::Noctilo::DateTimeAlertCompletion completion;
};

class DatePickerTest : public TestSupport::InterfaceTest {
protected:
    DatePickerTest() {
        // The dispatcher is global, so it is made afresh before the picker exists and dropped
        // again in the destructor.
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        // Registered by address: the clock and the alert stay members of the fixture, and both are
        // in place before the picker's node is activated.
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ITimeProvider>(&clock);
        Morvane::ServiceInitializer::RegisterInstance<IDateTimeAlert>(&alert);
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("DatePicker", root->sceneObject());
        node->SetActive(false);
        picker = node->AddComponent<DatePicker>();
        picker->_dateText = Make<SpriteText>("date", node, {200, 40});
        picker->_alertButton = Make<Button>("alert", node, {200, 40});
        picker->_nowButton = Make<ButtonDisabled>("now", node, {40, 40});
        Make("disabled", picker->_nowButton->sceneObject(), {40, 40});
        picker->_prevButton = Make<Button>("prev", node, {40, 40});
        picker->_nextButton = Make<Button>("next", node, {40, 40});
        // Subscribed before activation, so an event raised while the picker starts up would be
        // recorded too and break the checks that expect an empty list.
        picker->DateChanged.Subscribe([this](double jd, bool now) { changes.push_back({jd, now}); });
        node->SetActive(true);
        Frame();
    }
    ~DatePickerTest() override { Morvane::Dispatcher::ResetForTests(); }
    UtcClock clock;
    HeldAlert alert;
    DatePicker* picker = nullptr;
    std::vector<std::pair<double, bool>> changes;
};

TEST_F(DatePickerTest, TheDateReadsYearMonthDayJoinedByPoints) {
    EXPECT_EQ(DatePicker::FormatDate(Utc(2024, 3, 7, 15, 40), AstronomyTimeZoneInfo::Utc()), "2024.03.07");
    // A year this early carries an era word, so the expected text is built with the time picker's
    // own year formatter instead of a literal.
    EXPECT_EQ(DatePicker::FormatDate(Utc(44, 12, 25, 0, 0), AstronomyTimeZoneInfo::Utc()),
              Morvane::Noctilo::TimePicker::format_year(44) + ".12.25");
    // The 9th is not the clock's today, the 7th, so the now button must be usable.
    picker->SetState(Utc(2024, 3, 9, 8, 0));
    EXPECT_EQ(picker->_dateText->Text(), "2024.03.09");
    EXPECT_TRUE(picker->_nowButton->Enabled());
    EXPECT_TRUE(changes.empty()) << "SetState raises nothing";
}

TEST_F(DatePickerTest, NowGivesLocalMidnightAndDaysStepByTwentyFourHours) {
    const double midnight = Utc(2024, 3, 7, 0, 0);
    // Starts on another day, so that pressing "now" is a real change and the button is enabled
    // beforehand.
    picker->SetState(Utc(2023, 1, 1, 12, 0));
    picker->_nowButton->OnButtonClick.Raise(picker->_nowButton);
    ASSERT_EQ(changes.size(), 1u);
    // The present is 10:30 but the event carries 00:00 of that day. Doubles near 2.46 million lie
    // about 4.7e-10 apart, so 1e-9 of a day allows only a couple of rounding steps.
    EXPECT_NEAR(changes[0].first, midnight, 1e-9);
    EXPECT_TRUE(changes[0].second);
    EXPECT_FALSE(picker->_nowButton->Enabled());
    // Today's date at a time other than the present 10:30. Stepping forward gives 8 March 18:15
    // with the now flag off. Stepping back gives 7 March 18:15 with the flag on, which shows that
    // the flag compares days and not moments.
    picker->SetState(Utc(2024, 3, 7, 18, 15));
    picker->_nextButton->OnButtonClick.Raise(picker->_nextButton);
    EXPECT_NEAR(changes.back().first, Utc(2024, 3, 8, 18, 15), 1e-9);
    EXPECT_FALSE(changes.back().second);
    EXPECT_TRUE(picker->_nowButton->Enabled());
    picker->_prevButton->OnButtonClick.Raise(picker->_prevButton);
    EXPECT_NEAR(changes.back().first, Utc(2024, 3, 7, 18, 15), 1e-9) << "the time of day stays";
    EXPECT_TRUE(changes.back().second);
    EXPECT_EQ(picker->_dateText->Text(), "2024.03.07");
}

TEST_F(DatePickerTest, APickBecomesThatDaysMidnightAndACancelChangesNothing) {
    picker->SetState(Utc(2024, 3, 7, 9, 0));
    // The click hands the request to the held alert at once, so its fields can be read on the next
    // lines without running a frame.
    picker->_alertButton->OnButtonClick.Raise(picker->_alertButton);
    ASSERT_TRUE(alert.completion);
    EXPECT_EQ(alert.mode, DrumMode::Date);
    EXPECT_EQ(alert.low.year, 2000);
    EXPECT_EQ(alert.high.year, 2001);
    EXPECT_NEAR(alert.params.Jd, Utc(2024, 3, 7, 9, 0), 1e-9);
    // Copies the request and changes only its moment, as an alert returning a different choice
    // would.
    auto picked = alert.params;
    picked.Jd = Utc(2024, 5, 1, 15, 40);
    // The answer is told apart by the button's name: a cancel must ignore the new moment that
    // comes with it.
    alert.completion("ButtonCancel", picked);
    EXPECT_TRUE(changes.empty());
    EXPECT_NEAR(picker->Jd(), Utc(2024, 3, 7, 9, 0), 1e-9);
    alert.completion("ButtonOk", picked);
    ASSERT_EQ(changes.size(), 1u);
    // The picked 15:40 is cut to 00:00 of 1 May, unlike the day steps, which keep the time of day.
    EXPECT_NEAR(changes[0].first, Utc(2024, 5, 1, 0, 0), 1e-9);
    EXPECT_FALSE(changes[0].second);
    EXPECT_EQ(picker->_dateText->Text(), "2024.05.01");
}

} // namespace

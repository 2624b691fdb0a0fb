// The calendar panel and its event card, built from their templates on a
// headless screen, over a calendar the test holds and recorders in place of
// the reminders, the alerts, the navigation stack and the share sheet.
#include "app/Interface/Calendar/CalendarPanel.h"

#include <memory>
#include <string>
#include <vector>

#include "app/Interface/Calendar/CalendarDetail.h"
#include "app/Interface/Calendar/CalendarDetailBanner.h"
#include "app/Interface/Calendar/CalendarList.h"
#include "app/Interface/Calendar/CalendarListItem.h"
#include "app/Interface/Calendar/CalendarPanelState.h"
#include "astronomy/AstroDate.h"
#include "common/Analytics/Analytics.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"
#include "tests/sky/SkyCalculator/Format/TitleProvider.h"

namespace {

namespace Cal = Morvane::Noctilo::Calendar;
using Cal::CalendarPanel;
using Cal::CalendarPanelState;
using Morvane::Sky::SkyCalculator::CalendarEvent;
using Morvane::Sky::SkyCalculator::CalendarEventObject;
using T = Morvane::Sky::SkyCalculator::CalendarEventType;

// 2026-08-12 00:00 UTC.
constexpr double kAug12 = 2461264.5;

class FakeCalendar : public Morvane::Sky::Calendar::ICalendarDataProvider {
public:
    std::vector<CalendarEvent> events;
    void Update() override {}
    std::vector<CalendarEvent> GetEvents() override { return events; }
    std::optional<CalendarEvent> GetEvent(const std::string& id) override {
        for (auto& e : events)
            if (e.Id() == id) return e;
        return std::nullopt;
    }
    std::vector<CalendarEvent> GetEvents(double, bool) override { return {}; }
    std::vector<CalendarEvent> GetEvents(double, double, bool) override { return {}; }
    std::vector<CalendarEvent> GetEvents(const std::optional<CalendarEventObject>&, double, double, bool) override {
        return {};
    }
    std::vector<CalendarEvent> GetJupiterMoonEvents(const std::optional<CalendarEventObject>&, double,
                                                    double) override {
        return {};
    }
    const Morvane::Astronomy::AstronomyTimeZoneInfo* TimeZone() const override { return nullptr; }
    void TimeZone(const Morvane::Astronomy::AstronomyTimeZoneInfo*) override {}
};

CalendarEvent Event(const std::string& id, T type, double start, double end, std::vector<CalendarEventObject> objects,
                    std::optional<std::string> description = std::nullopt) {
    CalendarEvent e(id, type, start, end, std::move(objects));
    e.DescriptionTag = std::move(description);
    return e;
}

class CalendarPanelTest : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        CalendarPanel::RegisterComponentType();
        Engine::Screen::SetSize(360, 640);
        root = Root();
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::Metrics::Analytics::Instance();
        Morvane::Metrics::Analytics::AddAnalytics(analytics);
        titles.titles = {{{Morvane::Sky::SkyObjectType::Planet, CalendarEventObject::Mars.Number()}, "Mars"}};
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ISkyObjectsInfoProvider>(&titles);
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::Calendar::ICalendarDataProvider>(&calendar);
        calendar.events = {
            Event("eclipse", T::TotalSolarEclipse, kAug12 + 0.73, kAug12 + 0.81,
                  {CalendarEventObject::Sun, CalendarEventObject::Moon}, "eventShortDesc_SolarEclipse"),
            Event("mars", T::MoonCloseToPlanet, kAug12 + 0.9, kAug12 + 0.9,
                  {CalendarEventObject::Moon, CalendarEventObject::Mars}),
            Event("peak", T::MeteorShowerPeak, kAug12 + 1, kAug12 + 2, {}),
        };
        auto& h = CalendarPanel::Hooks();
        h = {};
        h.getNotificationEvents = [this] { return reminders; };
        h.canAddNotification = [this](const CalendarEvent&) { return canAdd; };
        h.hasNotification = [this](const CalendarEvent& e) {
            for (auto& r : reminders)
                if (r.Id() == e.Id()) return true;
            return false;
        };
        h.addNotification = [this](const CalendarEvent& e) {
            calls.push_back("add " + *e.Id());
            reminders.push_back(e);
        };
        h.cancelNotification = [this](const CalendarEvent& e) {
            calls.push_back("cancel " + *e.Id());
            std::erase_if(reminders, [&e](const CalendarEvent& r) { return r.Id() == e.Id(); });
        };
        h.updateUserNotificationState = [this](const CalendarEvent& e, bool had) {
            calls.push_back("user " + *e.Id() + (had ? " had" : " had not"));
        };
        h.isRegisteredNotifications = [this] { return registered; };
        h.isAskedForRegistration = [this] { return asked; };
        h.canOpenSettings = [] { return true; };
        h.registerForNotifications = [this] { calls.push_back("register"); };
        h.openSettings = [this] { calls.push_back("settings"); };
        h.requestNotificationPermission = [this](std::function<void(const std::string&)> answer) {
            calls.push_back("alert");
            alertAnswer = std::move(answer);
        };
        h.back = [this] { calls.push_back("back"); };
        h.backToMainScreen = [this] { calls.push_back("main"); };
        h.minimizeTopPanel = [this](std::function<void()> done) {
            calls.push_back("minimize");
            done();
        };
        h.selectEvent = [this](const CalendarEvent& e, std::function<void(std::function<void()>)> before) {
            before([this, e] { calls.push_back("select " + *e.Id()); });
        };
        h.share = [this](const std::string& message, const std::string& subject) {
            shared = message + " | " + subject;
        };
    }
    void TearDown() override {
        if (panel) Engine::Object::DestroyImmediate(panel->sceneObject());
        CalendarPanel::Hooks() = {};
        Morvane::Metrics::Analytics::ResetForTests();
    }
    CalendarPanel* MakePanel() {
        auto original = Engine::Template::Load(CalendarPanel::kTemplatePath);
        if (!original) return nullptr;
        panel = Engine::Instantiate(original, root->transform())->GetComponent<CalendarPanel>();
        if (panel) panel->ForcedScaleRecursive(1);
        return panel;
    }
    // Sets the state and opens the panel as the stack does.
    void Open(std::shared_ptr<CalendarPanelState> state) {
        panel->SetState(std::move(state), nullptr);
        panel->WillOpen();
        Frames(3);
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void SettleSlide() {
        for (int i = 0; i < 60 && panel->IsSliding(); ++i) Frame();
        Frame();
    }
    Cal::CalendarDetailBanner* Banner() { return panel->_detail ? panel->_detail->_detailBanner : nullptr; }
    std::shared_ptr<CalendarPanelState> StateAt(std::optional<std::string> id, bool external) {
        auto state = std::make_shared<CalendarPanelState>(std::move(id), external);
        state->SetTime(kAug12 + 0.5, false);
        return state;
    }

    TestSupport::PackagedInterface packaged;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    CalendarPanel* panel = nullptr;
    FakeCalendar calendar;
    SkyTestSupport::TitleProvider titles;
    std::shared_ptr<TestSupport::AnalyticsRecorder> analytics = std::make_shared<TestSupport::AnalyticsRecorder>();
    std::vector<CalendarEvent> reminders;
    bool canAdd = true, registered = true, asked = false;
    std::vector<std::string> calls;
    std::function<void(const std::string&)> alertAnswer;
    std::string shared;
};

} // namespace

// A reminder state of none hides the box, false shows it unticked, true ticked; a reminder
// without the permission shows unticked, and a permission granted later ticks nothing new.
TEST_F(CalendarPanelTest, TheReminderBoxFollowsTheStateAndThePermission) {
    ASSERT_NE(MakePanel(), nullptr);
    Open(StateAt(std::nullopt, false));
    auto* box = Banner()->_timeButton;
    ASSERT_NE(box, nullptr);
    const CalendarEvent eclipse = calendar.events[0];
    struct Case {
        bool canAdd, has, registered, shown, on;
    };
    const Case cases[] = {
        {false, true, true, false, false},
        {true, false, true, true, false},
        {true, true, true, true, true},
        {true, true, false, true, false},
    };
    for (const auto& c : cases) {
        canAdd = c.canAdd;
        registered = c.registered;
        reminders = c.has ? std::vector<CalendarEvent>{eclipse} : std::vector<CalendarEvent>{};
        panel->OpenItem(eclipse, true);
        Frame();
        EXPECT_EQ(box->sceneObject()->activeSelf(), c.shown) << c.canAdd << c.has << c.registered;
        EXPECT_EQ(box->GetOn(), c.on) << c.canAdd << c.has << c.registered;
    }
    // The last card: a reminder without the permission. Granting it ticks the box; an event
    // that had none stays unticked.
    registered = true;
    Banner()->OnNotificationPermissionChanged();
    EXPECT_FALSE(box->GetOn()) << "the card's state had no reminder";
    reminders.clear();
    panel->OpenItem(eclipse, true);
    Banner()->OnNotificationPermissionChanged();
    EXPECT_FALSE(box->GetOn());
}

// The tapped box asks the panel: with the permission it adds, then cancels, records the user's
// choice and lists the reminder; without it the alert comes and its OK registers, or, once
// asked, opens the settings, each logged.
TEST_F(CalendarPanelTest, TheReminderToggleAndThePermissionAlert) {
    ASSERT_NE(MakePanel(), nullptr);
    Open(StateAt(std::nullopt, false));
    panel->_tab->SelectElement("1", false);
    panel->SwitchTab();
    const CalendarEvent eclipse = calendar.events[0];
    panel->OpenItem(eclipse, true);
    auto* box = Banner()->_timeButton;
    box->OnButtonClick.Raise(box);
    EXPECT_TRUE(box->GetOn());
    EXPECT_EQ(panel->_list->Sections().SectionCount(), 1u) << "the reminders tab lists it";
    box->OnButtonClick.Raise(box);
    EXPECT_FALSE(box->GetOn());
    EXPECT_EQ(panel->_list->Sections().SectionCount(), 0u);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"add eclipse", "user eclipse had not", "cancel eclipse", "user eclipse had"}));

    calls.clear();
    registered = false;
    box->OnButtonClick.Raise(box);
    EXPECT_FALSE(box->GetOn());
    ASSERT_TRUE(alertAnswer);
    alertAnswer("ButtonCancel");
    alertAnswer("ButtonOk");
    asked = true;
    alertAnswer("ButtonOk");
    EXPECT_EQ(calls, (std::vector<std::string>{"alert", "register", "settings"}));
    const auto settings = analytics->Named("Settings");
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].Get("Id"), "NotificationsRegister");
    EXPECT_EQ(settings[1].Get("Id"), "NotificationsSettings");
    EXPECT_EQ(settings[1].Get("Status"), "Calendar");
}

// Tall portrait with a short description: the buttons float below the content; a short
// screen takes them into the list as its last row; turning the device puts them into the
// title row and scrolls the card back to the top.
TEST_F(CalendarPanelTest, TheCardsButtonsAndATurnOfTheDevice) {
    ASSERT_NE(MakePanel(), nullptr);
    Open(StateAt(std::nullopt, false));
    auto* banner = Banner();
    panel->OpenItem(calendar.events[0], true);
    Frames(2);
    EXPECT_EQ(banner->BlockSlots(), 1u) << "the eclipse's description is one block";
    EXPECT_FALSE(banner->AreButtonsInList());
    EXPECT_EQ(banner->ItemCount(0), 3);
    EXPECT_TRUE(banner->_buttons->sceneObject()->activeSelf());

    Engine::Screen::SetSize(360, 400);
    Frames(2);
    EXPECT_TRUE(banner->AreButtonsInList());
    EXPECT_EQ(banner->ItemCount(0), 4);

    // A tag without a translation leaves no description once the card was emptied.
    panel->_detail->InfoClosed();
    panel->OpenItem(Event("bare", T::FullMoon, kAug12, kAug12, {CalendarEventObject::Moon}, "eventDesc_NoSuchTag"),
                    true);
    Frames(2);
    EXPECT_EQ(banner->BlockSlots(), 0u);
    EXPECT_EQ(banner->ItemCount(0), 2 + (banner->AreButtonsInList() ? 1 : 0));
    panel->_detail->InfoClosed();
    panel->OpenItem(calendar.events[0], true);
    Frames(2);

    banner->scrollPosition = 40;
    Engine::Screen::SetSize(640, 360);
    Frames(2);
    EXPECT_FALSE(banner->AreButtonsInList());
    EXPECT_EQ(banner->_buttons->sceneObject()->transform()->parent(), banner->_viewControl->sceneObject()->transform());
    EXPECT_FLOAT_EQ(banner->scrollPosition, 0);
}

// An unknown id from outside waits five seconds once, then gives up with its id logged; an
// event that arrives within the wait still opens; from inside the app it gives up at once.
TEST_F(CalendarPanelTest, AnUnknownIdWaitsOnlyWhenItCameFromOutside) {
    ASSERT_NE(MakePanel(), nullptr);
    TestSupport::LogCapture log;
    Open(StateAt(std::string("later"), true));
    EXPECT_TRUE(panel->IsWaitingForItem());
    EXPECT_TRUE(panel->State()->IdToOpen.has_value());
    Frames(30, 0.2); // six seconds
    EXPECT_FALSE(panel->IsWaitingForItem());
    EXPECT_FALSE(panel->State()->IdToOpen.has_value());
    EXPECT_FALSE(panel->State()->IsExternalLaunch);
    EXPECT_FALSE(panel->IsItemOpened());
    EXPECT_EQ(log.CountStartingWith("CalendarPanel.OpenCustomItem: no event later"), 1u);

    Open(StateAt(std::string("later"), true));
    Frames(10, 0.2);
    calendar.events.push_back(Event("later", T::FullMoon, kAug12 + 3, kAug12 + 3, {CalendarEventObject::Moon}));
    Frames(20, 0.2);
    EXPECT_TRUE(panel->IsItemOpened());
    EXPECT_EQ(panel->_detail->CurrentEventId(), std::optional<std::string>("later"));

    // A card opened from outside at once follows a calendar update of its event.
    Open(StateAt(std::string("mars"), true));
    calendar.events[1].EndDate = kAug12 + 1.5;
    const std::string before = Banner()->_time->Text();
    calendar.CalendarDataUpdated.Raise(&calendar, true, false);
    EXPECT_NE(Banner()->_time->Text(), before);

    Open(StateAt(std::string("nowhere"), false));
    EXPECT_FALSE(panel->IsWaitingForItem());
    EXPECT_FALSE(panel->State()->IdToOpen.has_value());
    EXPECT_EQ(log.CountStartingWith("CalendarPanel.OpenCustomItem: no event nowhere"), 1u);
}

// Back from a card opened by id closes the panel; from a card opened on the list it slides
// back to the list; the card's close returns to the main screen.
TEST_F(CalendarPanelTest, BackFromACardDependsOnHowItWasOpened) {
    ASSERT_NE(MakePanel(), nullptr);
    Open(StateAt(std::string("mars"), false));
    EXPECT_TRUE(panel->IsItemOpened());
    EXPECT_FLOAT_EQ(panel->Shift(), 1);
    panel->OnBackButtonPressed();
    EXPECT_EQ(calls, (std::vector<std::string>{"back"}));

    calls.clear();
    Open(StateAt(std::nullopt, false));
    EXPECT_FALSE(panel->IsItemOpened());
    panel->OnOpenItem(calendar.events[1]);
    SettleSlide();
    EXPECT_FLOAT_EQ(panel->Shift(), 1);
    EXPECT_FALSE(panel->_list->sceneObject()->activeSelf()) << "the list rests under the card";
    panel->OnBackButtonPressed();
    SettleSlide();
    EXPECT_FLOAT_EQ(panel->Shift(), 0);
    EXPECT_FALSE(panel->_detail->sceneObject()->activeSelf());
    EXPECT_FALSE(panel->_detail->CurrentEventId().has_value()) << "the closed card forgets its event";
    EXPECT_TRUE(calls.empty());
    panel->OpenItem(calendar.events[1], true);
    panel->_detail->CloseClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"main"}));
}

// In-sky from the card minimizes the panel, then selects; the state keeps the tab and the card,
// so the panel comes back as it was, scroll included. A row's tap keeps no card.
TEST_F(CalendarPanelTest, MinimizeAndRestoreKeepTabScrollAndCard) {
    // A month of days, so the list can scroll.
    for (int day = 3; day < 33; ++day)
        calendar.events.push_back(
            Event("day" + std::to_string(day), T::FullMoon, kAug12 + day, kAug12 + day, {CalendarEventObject::Moon}));
    ASSERT_NE(MakePanel(), nullptr);
    auto state = StateAt(std::nullopt, false);
    Open(state);
    Frames(2);
    panel->_list->scrollPosition = 30;
    panel->OpenItem(calendar.events[1], true);
    Banner()->_inSkyButton->OnButtonClick.Raise(Banner()->_inSkyButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"minimize", "select mars"}));
    EXPECT_EQ(state->IdToOpen, std::optional<std::string>("mars"));
    EXPECT_EQ(state->TabName, std::optional<std::string>("0"));
    ASSERT_EQ(analytics->Named("Calendar").size(), 1u);
    EXPECT_EQ(analytics->Named("Calendar")[0].action, "EventInfoInSky");

    panel->WillOpen();
    Frames(2);
    EXPECT_TRUE(panel->IsItemOpened());
    EXPECT_EQ(panel->_detail->CurrentEventId(), std::optional<std::string>("mars"));
    EXPECT_FLOAT_EQ(panel->_list->scrollPosition, 30) << "no reset on the way back";

    panel->OnSelectItem(calendar.events[0], false);
    EXPECT_FALSE(state->IdToOpen.has_value());
}

// The share text names the event with its object, its date and time and the app; the rows read
// type and objects over the time text, one section per local date.
TEST_F(CalendarPanelTest, RowsAndTheShareText) {
    ASSERT_NE(MakePanel(), nullptr);
    Open(StateAt(std::nullopt, false));
    Frames(3);
    EXPECT_EQ(panel->_list->Sections().SectionCount(), 2u);
    auto* row = dynamic_cast<Cal::CalendarListItem*>(panel->_list->GetItem(0, 1));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->Title().find(": Mars"), std::string::npos) << row->Title();
    const auto& utc = Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
    EXPECT_EQ(row->Comment(), Cal::FormatEventTime(calendar.events[1], utc));
    ASSERT_NE(row->_openButton, nullptr);
    row->OnButtonClick.Raise(row);
    EXPECT_EQ(calls, (std::vector<std::string>{"minimize", "select mars"})) << "a row's tap shows the event in the sky";
    row->_openButton->OnButtonClick.Raise(row->_openButton);
    SettleSlide();
    EXPECT_EQ(panel->_detail->CurrentEventId(), std::optional<std::string>("mars"));
    std::vector<std::string> logged;
    for (const auto& e : analytics->Named("Calendar")) logged.push_back(e.action + " " + e.Get("Id"));
    EXPECT_EQ(logged, (std::vector<std::string>{"EventInSky mars", "EventInfo mars"}));

    panel->OnShareClick(calendar.events[1]);
    EXPECT_NE(shared.find(": Mars"), std::string::npos) << shared;
    using Formatter = Morvane::Sky::Formatters::AstroDateFormatter;
    const Morvane::Astronomy::AstroDate start(calendar.events[1].StartDate, utc);
    EXPECT_NE(shared.find(Formatter::FormatDate(start, Formatter::Style::Long)), std::string::npos) << shared;
    EXPECT_NE(shared.find(Formatter::FormatTime(start, Formatter::Style::Short)), std::string::npos) << shared;
    EXPECT_EQ(shared.find("%{"), std::string::npos) << shared;
}

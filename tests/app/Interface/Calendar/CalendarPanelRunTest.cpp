// The calendar panel in the shipped app, started in process at Berlin with the
// clock on 12 August 2026 and opened from the menu: the events tab over the generated calendar, the
// reminders tab, and the total solar eclipse's card in portrait and landscape.
// The pictures are looked at by eye; the checks read measured features.
#include "app/Calendar/CalendarManager.h"
#include "app/Interface/Calendar/CalendarDetail.h"
#include "app/Interface/Calendar/CalendarDetailBanner.h"
#include "app/Interface/Calendar/CalendarList.h"
#include "app/Interface/Calendar/CalendarPanel.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/MainScreenMenu.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Interface/ScreenshotShare.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "astronomy/TimeUtils.h"
#include "common/Analytics/Analytics.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Localization/Localization.h"
#include "common/LocationService/Location.h"
#include "common/NotificationScript.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Sdk/DesktopNotifications.h"
#include "platform/Sdk/LocalNotifications.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/SkyObject.h"
#include "tests/app/InProcessApp.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/platform/Sdk/FakeNotificationServer.h"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Calendar::CalendarPanel;
using T = Morvane::Sky::SkyCalculator::CalendarEventType;
using AppTestSupport::FrameScript;

// Portrait size. The landscape run passes the two swapped.
constexpr int kWidth = 360, kHeight = 640;
// 2026-08-12 08:00 UTC, 10:00 in Berlin.
constexpr int64_t kMorningMs = 1786521600000;

// Runs the app inside the test process, in a folder named after the process id so that test
// processes running at once do not share files. The clock is set in the constructor, so it already
// stands at the chosen morning when the test body starts the player.
class CalendarPanelRun : public AppTestSupport::InProcessAppTest {
protected:
    CalendarPanelRun() : InProcessAppTest("noctilo-calendar-panel-" + std::to_string(getpid())) {
        Engine::Clock::SetUtcNowMs(kMorningMs);
    }
    // Looked up again on each frame and null while no panel exists, so every step checks the
    // result before using it.
    static CalendarPanel* Panel() { return Engine::SceneObject::FindObjectOfType<CalendarPanel>(); }
    static Morvane::Sky::ILocationProvider* Places() {
        return Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>();
    }
    // Share of the pictures's pixels (rows top to bottom, y0 to y1) close to a colour.
    static double ShareNear(const AppTestSupport::Picture& p, int y0, int y1, int r, int g, int b, int tolerance) {
        // Counts the pixels whose red, green and blue each differ from the wanted colour by at
        // most the tolerance.
        int near = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < p.width; ++x, ++all) {
                // Four bytes a pixel in the order alpha, red, green, blue, so the colour starts at
                // i + 1.
                const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 4;
                if (std::abs(p.argb[i + 1] - r) <= tolerance && std::abs(p.argb[i + 2] - g) <= tolerance &&
                    std::abs(p.argb[i + 3] - b) <= tolerance)
                    ++near;
            }
        // An empty range gives 0 instead of a division by zero. A caller that tests for a small
        // share must therefore make sure that the picture has pixels.
        return all ? static_cast<double>(near) / all : 0;
    }
};

} // namespace

// One long scenario in a single player: each part replaces the script's step, runs a number of
// frames and writes a picture. The steps mostly collect values in the locals declared here, and
// most checks wait until the player has quit. The order matters, as later parts use the eclipse
// found in the first run, the permission granted midway and the card left open by the run before.
TEST_F(CalendarPanelRun, TheEventsOfTheDayTheRemindersTabAndTheEclipsesCard) {
    // 0 means not yet. That is unambiguous because the place is set after frame 30 at the
    // earliest.
    int placedAt = 0, openedAt = 0;
    std::set<T> today;
    std::string emptyText;
    bool emptyShown = false, resetDisabled = false, cardShown = false, buttonsFloat = false, buttonsInTitle = false;
    std::string cardTitle, cardTime;
    std::optional<Morvane::Sky::SkyCalculator::CalendarEvent> eclipse;
    auto analytics = std::make_shared<TestSupport::AnalyticsRecorder>();

    // The build's share host; only written into the shared text, never asked.
    const std::string keptHost = Morvane::Noctilo::ScreenshotShare::shareLinkHost;
    // A static that outlives this test, so the old value is put back once the shared text has been
    // read.
    Morvane::Noctilo::ScreenshotShare::shareLinkHost = "127.0.0.1";
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    // The script's node has to outlive scene changes, since the same script drives every run.
    auto* node = Engine::SceneObject::Create("CalendarScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        // The place first: the calendar moves its shower dates into the new zone on the next frames.
        if (!placedAt && frame > 30 && InterfaceScript::Panels().OpenCalendar && Places()) {
            using Morvane::LocationService::Location;
            Places()->CurrentLocation(
                std::make_shared<Location>(52.52, 13.405, 34, std::string("Europe/Berlin"), Location::Type::User));
            // Remembers the frame so that the opening waits five more, which gives the calendar
            // time to move its dates into the Berlin zone.
            placedAt = frame;
            return;
        }
        if (placedAt && !openedAt && frame == placedAt + 5) {
            // As the menu's row opens it.
            if (auto* menu = InterfaceScript::Instance() ? InterfaceScript::Instance()->Menu() : nullptr)
                menu->Controller().PerformAction("OpenCalendar", std::nullopt);
            openedAt = frame;
            return;
        }
        auto* panel = Panel();
        // Reads once, 36 frames after the opening. At the earliest the place is set at frame 31,
        // the panel opens at 36 and the lists are read at 72, within the 76 given to this run.
        if (!openedAt || !panel || !panel->IsOpened() || frame != openedAt + 36) return;
        auto* list = panel->_list;
        const auto& zone = Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
        // Headers are Julian dates in floating point, so the day is matched within 1e-5 of a day,
        // a little under a second, and not by equality.
        const double midnight = Morvane::Astronomy::TimeUtils::StartOfDay(2026, 8, 12, zone);
        const auto& sections = list->Sections();
        for (std::size_t s = 0; s < sections.SectionCount(); ++s)
            if (std::abs(sections.Headers()[s] - midnight) < 1e-5)
                for (const auto& e : sections.Items()[s]) {
                    today.insert(e.Type);
                    // Copies the event, because later runs need it after the list has been built
                    // again for another tab. If none is found, the later steps that use it return
                    // early.
                    if (e.Type == T::TotalSolarEclipse) eclipse = e;
                }
        resetDisabled = !panel->ResetButtonEnabled();
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 76, "calendar-events.png")));
    ASSERT_GT(openedAt, 0) << "the panel never opened";

    // The reminders tab of a user who has not allowed notifications.
    int base = 0;
    // The script's frames run on across the runs: each later step counts from its own first frame.
    auto local = [&base](int frame) {
        // The first call of a run sets the base: if the script is at frame 77, base becomes 76 and
        // the result is 1. Each run therefore needs base set back to 0 beforehand, and its step
        // must call this before any early return.
        if (!base) base = frame - 1;
        return frame - base;
    };
    script->step = [&](int frame) {
        frame = local(frame);
        auto* panel = Panel();
        if (!panel) return;
        if (frame == 1) {
            // "1" is the reminders tab and "0" the events tab. Selecting the element is followed
            // by SwitchTab, which makes the panel show the chosen list.
            panel->_tab->SelectElement("1", false);
            panel->SwitchTab();
        }
        // Some frames after the switch, so that the list has had time to settle. If there is no
        // description control, emptyShown stays false and its check fails.
        if (frame == 10 && panel->_list->_emptyDescription) {
            emptyShown = panel->_list->_emptyDescription->sceneObject()->activeSelf();
            emptyText = panel->_list->_emptyDescription->Text();
        }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 12, "calendar-reminders.png")));

    base = 0;
    script->step = [&](int frame) {
        frame = local(frame);
        auto* panel = Panel();
        if (!panel || !eclipse) return;
        if (frame == 1) {
            panel->_tab->SelectElement("0", false);
            panel->SwitchTab();
            // Opens the card with the event copied in the first run.
            panel->OnOpenItem(*eclipse);
        }
        if (frame == 30) {
            auto* banner = panel->_detail->_detailBanner;
            // Shift must have reached exactly 1, so a card still sliding in would not count. That
            // is why the reading waits until frame 30.
            cardShown = panel->IsItemOpened() && panel->Shift() == 1;
            cardTitle = banner->_title->Text();
            cardTime = banner->_time->Text();
            buttonsFloat = !banner->AreButtonsInList() && banner->_buttons->sceneObject()->activeInHierarchy();
            // The card's share button, through the system share sheet (the stand-in's outbox).
            Morvane::Metrics::Analytics::AddAnalytics(analytics);
            // Raises the button's own click event, so the handlers connected to it do the sharing.
            // The recorder was added just before, so it holds what is logged from this click on.
            banner->_shareButton->OnButtonClick.Raise(banner->_shareButton);
        }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 32, "calendar-card.png")));
    base = 0;
    // The card is still open from the run before, so this step just waits for the layout to follow
    // the swapped size.
    script->step = [&](int frame) {
        frame = local(frame);
        auto* panel = Panel();
        if (!panel || frame != 8) return;
        auto* banner = panel->_detail->_detailBanner;
        // The parent tells where the buttons are: in landscape they have to hang directly under
        // the view control.
        buttonsInTitle =
            banner->_buttons->sceneObject()->transform()->parent() == banner->_viewControl->sceneObject()->transform();
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kHeight, kWidth, 10, "calendar-card-landscape.png")));

    // The user allows notifications (back from the system's settings); the next reschedule sets
    // the eclipse's reminder and the reminders tab lists it.
    using Morvane::Noctilo::Calendar::CalendarManager;
    // Looks at what the list shows now, not at what is scheduled, so the reminders tab must be
    // selected first. An event without an id never matches.
    auto listed = [](CalendarPanel* panel, const std::string& id) {
        for (const auto& section : panel->_list->Sections().Items())
            for (const auto& e : section)
                if (e.Id() == id) return true;
        return false;
    };
    const std::string eclipseId = eclipse ? eclipse->Id().value_or("") : "";
    // keptOff starts true and can only be lowered, so on its own it would pass without being
    // tested. The checks on otherAt and reschedules show that the frames behind it were reached.
    bool listedAfterAllowing = false, boxShownTicked = false, keptOff = true, unlistedAfterUntick = false;
    int rescheduledAt = 0, reschedules = 0, received = -1;
    base = 0;
    script->step = [&](int frame) {
        frame = local(frame);
        auto* panel = Panel();
        if (!panel || !eclipse) return;
        if (frame == 1) {
            // The card is closed and the permission set before the registration and the reschedule
            // are asked for, so both find notifications allowed.
            panel->CloseItem(true);
            Engine::Sdk::LocalNotifications::SetPermissionStatus(
                Engine::Sdk::LocalNotifications::PermissionStatus::Allowed);
            Morvane::NotificationScript::Instance()->UpdateRegisterNotifications(false);
            panel->_tab->SelectElement("1", false);
            panel->SwitchTab();
            CalendarManager::Instance()->UpdateCalendarNotifications(true);
        }
        // The reschedule need not be finished in the frame that asks for it, so the list is asked
        // on each later frame until the eclipse appears. It has to do so early enough for two more
        // frames to fit into this run's 16.
        if (!rescheduledAt && frame > 1 && listed(panel, eclipseId)) rescheduledAt = frame;
        if (rescheduledAt && frame == rescheduledAt + 2) listedAfterAllowing = true;
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 16, "calendar-reminders-allowed.png")));

    // The eclipse's card has its box ticked.
    base = 0;
    int cardAt = 0;
    script->step = [&](int frame) {
        frame = local(frame);
        auto* panel = Panel();
        if (!panel || !eclipse) return;
        if (frame == 1) panel->OpenItem(*eclipse, true);
        // Reads the box once, on the first frame on which the card counts as opened.
        if (cardAt || !panel->IsItemOpened()) return;
        cardAt = frame;
        auto* box = panel->_detail->_detailBanner->_timeButton;
        boxShownTicked = box->sceneObject()->activeSelf() && box->GetOn();
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 40, "calendar-card-ticked.png")));

    // At the reminder's fire time the desktop shows it; its click shows the Sun in the sky at the
    // eclipse's start.
    using Engine::Sdk::LocalNotifications;
    // Declared before the server so that it is destroyed after it: the server is connected to this
    // bus.
    std::unique_ptr<TestSupport::PrivateSessionBus> bus;
    std::unique_ptr<TestSupport::FakeNotificationServer> desktop;
    // Without dbus-daemon this part cannot run; with it, a server that is not up is a fault.
    if (TestSupport::PrivateSessionBus::Installed()) {
        bus = std::make_unique<TestSupport::PrivateSessionBus>();
        ASSERT_FALSE(bus->address.empty()) << "dbus-daemon did not start";
        desktop = std::make_unique<TestSupport::FakeNotificationServer>(bus->address);
        ASSERT_TRUE(desktop->ok) << "the fake notification server is not on the private bus";
    }
    const bool haveDesktop = desktop != nullptr;
    // A fireJd of 0 means that no scheduled reminder for the eclipse was found.
    double fireJd = 0, skyJd = 0;
    int fired = -1;
    TestSupport::FakeNotificationServer::Call shown;
    std::string selectedName;
    bool sunSelected = false;
    base = 0;
    script->step = [&](int frame) {
        frame = local(frame);
        if (!haveDesktop || !eclipse) return;
        if (frame == 1) {
            // Finds the eclipse's reminder by the event id inside its user info. Unix milliseconds
            // become a Julian date by adding 2440587.5, the date of 1 January 1970 00:00 UTC: this
            // test's starting clock, 1786521600000, gives about 2461264.8333.
            for (const auto& n : Morvane::NotificationScript::Instance()->ScheduledLocalNotifications())
                for (const auto& [key, value] : n.UserInfo)
                    if (key == "CalendarEvent_v2" && value.find(eclipseId) != std::string::npos)
                        fireJd = 2440587.5 + static_cast<double>(n.FireDate.UnixMs()) / 86400000.0;
            if (fireJd == 0) return;
            // The delivery is set before CheckDue, so that the reminder falling due goes to the
            // desktop server.
            LocalNotifications::SetDelivery(Engine::Sdk::DesktopNotifications::Connect({}));
            // Rounded and not cut off: a double holds a Julian date to some 40 microseconds, so
            // cutting could end one millisecond before the fire time, with the reminder not yet
            // due.
            Engine::Clock::SetUtcNowMs(std::llround((fireJd - 2440587.5) * 86400000.0));
            fired = LocalNotifications::CheckDue();
            const auto calls = desktop->Calls();
            if (calls.empty()) return;
            shown = calls.back();
            // The answer to the click is looked for from the next frame on, which is why the part
            // below skips frame 1.
            desktop->Click(shown.id);
        }
        auto* screen = InterfaceScript::Instance();
        auto* selection = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::SelectionScript>();
        // Asks until the Sun is the selected object and then stops, so skyJd keeps the sky's time
        // from that frame.
        if (frame > 1 && screen && selection && !sunSelected)
            if (auto object = selection->SelectedObject()) {
                using Morvane::Sky::SkyCalculator::CalendarEventObject;
                sunSelected = object->type() == CalendarEventObject::Sun.Type() &&
                              object->id() == CalendarEventObject::Sun.Number();
                if (auto* clock = Morvane::ServiceInitializer::Instance<Morvane::Sky::ITimeProvider>())
                    skyJd = clock->Jd();
            }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 70, "calendar-reminder-sky.png")));

    // Another reminder, unticked on its card: the choice is stored, the next reschedule keeps it off
    // and at its time nothing comes.
    std::optional<Morvane::Sky::SkyCalculator::CalendarEvent> other;
    // Takes the first reminder that starts after the eclipse has ended. Moving the clock to its
    // start later on therefore goes forward in time.
    if (auto reminders = CalendarManager::Instance()->GetNotificationEvents())
        for (const auto& e : *reminders)
            if (!other && eclipse && e.Id() != eclipse->Id() && e.StartDate > eclipse->EndDate) other = e;
    ASSERT_TRUE(other.has_value()) << "a later reminder";
    const std::string otherId = other->Id().value_or("");
    bool otherTicked = false;
    std::size_t callsBefore = desktop ? desktop->Calls().size() : 0, callsAfter = callsBefore;
    int otherAt = 0;
    base = 0;
    script->step = [&](int frame) {
        frame = local(frame);
        // The sky is up after the reminder's click: the panel opens again, with this event's card.
        if (frame == 1 && InterfaceScript::Panels().OpenCalendar)
            InterfaceScript::Panels().OpenCalendar(otherId, false);
        auto* panel = Panel();
        if (!panel) return;
        auto* box = panel->_detail->_detailBanner->_timeButton;
        // Waits for this event's id, since the panel could be open with some other card.
        if (!otherAt && panel->IsOpened() && panel->IsItemOpened() && panel->_detail->CurrentEventId() == otherId)
            otherAt = frame;
        if (!otherAt) return;
        if (frame == otherAt) {
            // Read before the click below, which turns the box off.
            otherTicked = box->sceneObject()->activeSelf() && box->GetOn();
            box->OnButtonClick.Raise(box);
            // The panel came back on its events tab; the reminders tab no longer lists the event.
            panel->_tab->SelectElement("1", false);
            panel->SwitchTab();
            // Checked in the same frame, before any reschedule is asked for, so the list has to
            // drop the event at once. The section count rules out a list that lacks the event
            // merely because it is empty.
            unlistedAfterUntick = !listed(panel, otherId) && panel->_list->Sections().SectionCount() > 0;
        }
        if (frame == otherAt + 1) {
            // Subscribed before the reschedule is asked for, so that its completion cannot be
            // missed.
            received = CalendarManager::Instance()->CalendarNotificationsReceived.Subscribe([&] { ++reschedules; });
            CalendarManager::Instance()->UpdateCalendarNotifications(true);
        }
        // Tested on every remaining frame, so a reminder that comes back for a moment also counts.
        if (frame > otherAt + 1) keptOff = keptOff && !CalendarManager::Instance()->HasNotification(*other);
        if (frame == otherAt + 20 && haveDesktop) {
            // Counted again right before the clock moves, so the difference comes from this
            // CheckDue alone. Twenty frames have passed for the reschedule to finish.
            callsBefore = desktop->Calls().size();
            Engine::Clock::SetUtcNowMs(std::llround((other->StartDate - 2440587.5) * 86400000.0));
            LocalNotifications::CheckDue();
            callsAfter = desktop->Calls().size();
        }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 60, "calendar-card-unticked.png")));
    // Drops the delivery while the private bus and its server still exist.
    LocalNotifications::SetDelivery(nullptr);
    // The handler holds a reference to a local counter, so it must not outlive this function. -1
    // means that it was never subscribed.
    if (received >= 0) CalendarManager::Instance()->CalendarNotificationsReceived.Unsubscribe(received);
    std::string choices;
    // Read before the player quits, so the choice must have been stored by the untick or the
    // reschedule and not just on leaving.
    if (std::ifstream in(Engine::Application::persistentDataPath() + "/user_notifications.json"); in)
        choices.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    player.Quit();

    std::string sharedText;
    // The share leaves a JSON file in the outbox whose name starts with openSharePanel, and its
    // whole content is searched as text.
    for (const auto& entry : std::filesystem::directory_iterator(home_ / "data" / "outbox"))
        if (entry.path().filename().string().rfind("openSharePanel", 0) == 0 && entry.path().extension() == ".json")
            if (std::ifstream in(entry.path()); in)
                sharedText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_NE(sharedText.find("Total solar eclipse"), std::string::npos) << sharedText;
    EXPECT_NE(sharedText.find("August 12, 2026"), std::string::npos) << sharedText;
    // A "%{" left in the text would mean that a placeholder was not filled in.
    EXPECT_EQ(sharedText.find("%{"), std::string::npos) << sharedText;
    Morvane::Noctilo::ScreenshotShare::shareLinkHost = keptHost;
    EXPECT_NE(sharedText.find("#skywatching #astronomyapp https://127.0.0.1/share"), std::string::npos)
        << "the main screen's tags and link end the card's share: " << sharedText;
    std::vector<std::string> shares;
    for (const auto& e : analytics->Named("Calendar"))
        if (e.action == "EventShare") shares.push_back(e.Get("Id"));
    // Comparing the whole list also shows that one click logged exactly one share.
    EXPECT_EQ(shares, std::vector<std::string>{eclipseId});

    // These values exist only if the private bus could be started, so without it they are not
    // checked.
    if (haveDesktop) {
        EXPECT_EQ(fired, 1) << "the eclipse's reminder at " << fireJd;
        EXPECT_GT(fireJd, eclipse->StartDate) << "Berlin sees the eclipse begin after its first contact";
        EXPECT_LT(fireJd, eclipse->EndDate);
        EXPECT_NE(shown.summary.find(':'), std::string::npos) << "the title is a clock time: " << shown.summary;
        EXPECT_NE(shown.body.find("eclipse"), std::string::npos) << shown.body;
        EXPECT_EQ(callsAfter, callsBefore) << "the unticked reminder brings nothing";
        EXPECT_TRUE(sunSelected) << "the reminder's click selects the Sun";
        // The clock was moved to the fire time, which is later than the eclipse's start. Being
        // within 1/1440 of a day, one minute, of that start shows that the click set the sky's
        // time.
        EXPECT_NEAR(skyJd, eclipse->StartDate, 1.0 / 1440) << "at the eclipse's start";
    }
    EXPECT_TRUE(cardAt > 0) << "the eclipse's card opened";
    EXPECT_TRUE(otherAt > 0) << "the card opened by id";
    EXPECT_TRUE(otherTicked) << otherId;
    EXPECT_TRUE(listedAfterAllowing) << "the reschedule after the permission lists the eclipse";
    EXPECT_TRUE(boxShownTicked);
    EXPECT_TRUE(unlistedAfterUntick);
    EXPECT_GT(reschedules, 0) << "a reschedule ran after the untick";
    EXPECT_TRUE(keptOff) << "the next reschedule keeps the user's choice";
    // The stored choice is the event's id with the value false, searched as exact text, so a space
    // after the colon would not match.
    EXPECT_NE(choices.find("\"" + otherId + "\":false"), std::string::npos) << choices;

    EXPECT_TRUE(today.count(T::TotalSolarEclipse)) << "the eclipse under the day's header";
    EXPECT_TRUE(today.count(T::NewMoon));
    EXPECT_TRUE(today.count(T::MeteorShowerPeak)) << "the Perseids' peak";
    EXPECT_TRUE(resetDisabled) << "the day's header is on screen after the opening's reset";
    EXPECT_TRUE(emptyShown);
    EXPECT_EQ(emptyText, Morvane::Localization::Localize("CALENDAR_EMPTY_NOTIFICATION_LIST_DESCRIPTION", "main"));
    EXPECT_TRUE(cardShown);
    EXPECT_EQ(cardTitle.find("%{"), std::string::npos) << cardTitle;
    EXPECT_NE(cardTime.find("2026"), std::string::npos) << cardTime;
    EXPECT_TRUE(buttonsFloat) << "a short description leaves room below the picture in portrait";
    EXPECT_TRUE(buttonsInTitle) << "landscape puts the buttons into the title row";

    // The panel covers the sky: hardly a pixel of the day sky's blue is left in the events tab.
    const auto events = AppTestSupport::ReadPicture(home_ / "calendar-events.png");
    // Must hold before the next check, because a picture without pixels has a share of 0 and would
    // pass it.
    ASSERT_EQ(events.width, kWidth);
    // With the tolerance of 30 this counts red 40 to 100, green 100 to 160 and blue 190 to 250. Of
    // the 230400 pixels, fewer than 2304 may match.
    EXPECT_LT(ShareNear(events, 0, kHeight, 70, 130, 220, 30), 0.01);
}

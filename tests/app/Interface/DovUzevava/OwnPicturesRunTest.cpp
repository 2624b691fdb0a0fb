// The shipped app with no configuration, so no media server: the night's grid
// and the calendar's rows and event card show pictures Noctilo draws itself
// (the Vuv Oved bodies at the event's date, else the object's icon) and the
// grid's bell for an event with a reminder. The pictures are looked at by eye;
// the checks measure each picture's box on the rendered screen.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"
#include "tests/app/PictureMeasure.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Calendar/CalendarManager.h"
#include "app/Interface/Calendar/CalendarDetail.h"
#include "app/Interface/Calendar/CalendarDetailBanner.h"
#include "app/Interface/Calendar/CalendarList.h"
#include "app/Interface/Calendar/CalendarPanel.h"
#include "app/Interface/DovUzevava/DovUzevavaItem.h"
#include "app/Interface/DovUzevava/DovUzevavaPanel.h"
#include "app/Interface/DovUzevava/DovUzevavaVList.h"
#include "app/Interface/DovUzevava/DovUzevavaView.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/MainScreenMenu.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Interface/Vuvoved/ObjectPhoto/EventBodiesPicture.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/LocationService/Location.h"
#include "common/NotificationScript.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Sdk/LocalNotifications.h"
#include "sky/ILocationProvider.h"

namespace {

using AppTestSupport::FrameScript;
using AppTestSupport::Picture;
using AppTestSupport::PictureBox;
using Morvane::Noctilo::DovUzevavaPanel;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::VuvOved::EventBodiesPicture;

// BoxOf turns control coordinates into pixels with these numbers, so each RunUntil call has to
// render at this size; the width checks after ReadPicture stop a test before it measures a picture
// of another width.
constexpr int kWidth = 360, kHeight = 640;

class OwnPicturesRun : public AppTestSupport::InProcessAppTest {
protected:
    OwnPicturesRun() : InProcessAppTest("noctilo-own-pictures") {}

    // Looked up on each call and not kept, since the provider may not exist during the first
    // frames; the steps treat null as "not ready yet".
    static Morvane::Sky::ILocationProvider* Places() {
        return Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>();
    }
    // Dereferences Places() unchecked, so callers test it first. A fixed place keeps the events
    // from depending on the machine's own location.
    static void AtBerlin() {
        using Morvane::LocationService::Location;
        Places()->CurrentLocation(
            std::make_shared<Location>(52.52, 13.405, 34, std::string("Europe/Berlin"), Location::Type::User));
    }
};

// The screen box of a control: its centre is measured from the screen's centre, y up.
PictureBox BoxOf(const Morvane::Interface::Control& c) {
    // A 60 by 60 control at (-100, 200) gives left 180 - 100 - 30 = 50 and top 320 - 200 - 30 =
    // 90, so the box is 50, 90, 110, 150. The y term is subtracted because picture rows count
    // downwards.
    const int left = static_cast<int>(kWidth / 2.0f + c.position.x - c.size.x / 2);
    const int top = static_cast<int>(kHeight / 2.0f - c.position.y - c.size.y / 2);
    return {left, top, left + static_cast<int>(c.size.x), top + static_cast<int>(c.size.y)};
}

// What a picture box shows: the share of the plain placeholder colour, of the night backdrop's black
// and of pixels that are neither (a body, an icon, a figure).
struct BoxLook {
    // The defaults are the worst result: a box with no area on the picture comes back as all
    // placeholder with nothing drawn, and so fails the checks instead of passing them.
    double placeholder = 1, night = 0, drawn = 0;
};

BoxLook Look(const Picture& p, PictureBox box, AppTestSupport::Rgb placeholder) {
    // Clipping comes before the area is taken, so the shares refer to the pixels that can really
    // be counted. A box wholly off the picture leaves through the area test, which also prevents a
    // division by zero.
    box = AppTestSupport::Clipped(p, box);
    const double area = double(box.right - box.left) * (box.bottom - box.top);
    if (area <= 0) return {};
    const auto flat = AppTestSupport::Near(placeholder, 4);
    const auto black = AppTestSupport::Near({0, 0, 0}, 12);
    BoxLook look;
    look.placeholder = AppTestSupport::CountPixels(p, box, flat) / area;
    look.night = AppTestSupport::CountPixels(p, box, black) / area;
    look.drawn =
        AppTestSupport::CountPixels(p, box, [&](AppTestSupport::Rgb c) { return !flat(c) && !black(c); }) / area;
    return look;
}

void WaitABit() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

} // namespace

// Two stages share one player and one script node. The first opens the grid for the current night
// and measures its cells; the second swaps the script's step, moves the same panel to another
// night, adds a reminder and waits for the rebuilt grid.
TEST_F(OwnPicturesRun, TheNightsGridDrawsEveryCellAndRingsTheBell) {
    // Set before the scene loads, so the app finds notifications allowed from its first frame.
    Engine::Sdk::LocalNotifications::SetPermissionStatus(Engine::Sdk::LocalNotifications::PermissionStatus::Allowed);
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("OwnPicturesScript");
    // The node has to survive scene changes, or the step would stop running halfway through the
    // test.
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    int openedAt = 0, waits = 0;
    Morvane::Noctilo::DovUzevavaVList* list = nullptr;
    // Searched anew on each call, so it yields null until the panel exists and no old pointer is
    // kept.
    auto panel = [] { return Engine::SceneObject::FindObjectOfType<DovUzevavaPanel>(); };
    script->step = [&](int frame) {
        // Runs once, as openedAt stays 0 until then. The opening callback and the location
        // provider must both exist, and Berlin is set before the panel opens so that the first
        // grid is already built for it.
        if (!openedAt && frame > 12 && InterfaceScript::Panels().OpenDovUzevava && Places()) {
            AtBerlin();
            InterfaceScript::Panels().OpenDovUzevava();
            openedAt = frame;
            return;
        }
        auto* p = panel();
        auto* view = p ? p->View() : nullptr;
        list = view ? view->list.get() : nullptr;
        // Only frames where the view is hidden or animating count as waits. At most 399 of them
        // sleep 5 ms each, about two seconds of real time in all; later frames go on without a
        // pause.
        if (view && (!view->Shown() || view->IsAnimating()) && ++waits < 400) WaitABit();
    };
    // Every cell's bodies drawn: their surfaces load over some frames.
    auto allDrawn = [&] {
        // An empty grid counts as not drawn, since the loop over its cells would otherwise pass
        // with nothing checked.
        auto* p = panel();
        if (!p || !p->View() || !p->View()->Shown() || p->View()->IsAnimating() || !list || list->Items().empty())
            return false;
        for (const auto& [k, cell] : list->Items()) {
            if (!cell || !cell->ownPicture) return false;
            // Compares drawn photos with the bodies the cell wants: 1 of 2 keeps the test waiting.
            // A cell without bodies compares 0 with 0 and does not hold up the others; its icon is
            // checked later.
            if (cell->ownPicture->PhotosShown() < static_cast<int>(cell->ownPicture->ShownBodies().size()))
                return false;
        }
        return true;
    };
    const bool drawnAll = RunUntil(player, kWidth, kHeight, 20, allDrawn, "dovuzevava-own.png");
    ASSERT_TRUE(drawnAll) << "the grid's bodies were never all drawn";
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->Events().has_value());
    const auto events = *list->Events();

    // Plain copies of what each cell reports straight after the shot. No frame runs in between, so
    // the boxes match the saved picture.
    struct Cell {
        PictureBox box;
        int bodies = 0, photos = 0;
        bool icon = false, shows = false;
        std::string title;
    };
    std::vector<Cell> cells;
    for (const auto& [k, cell] : list->Items()) {
        ASSERT_TRUE(cell && cell->pictureControl);
        Cell c;
        c.box = BoxOf(*cell->pictureControl);
        c.bodies = static_cast<int>(cell->ownPicture->ShownBodies().size());
        c.photos = cell->ownPicture->PhotosShown();
        c.icon = cell->ownPicture->IconShown();
        c.shows = cell->ShowsPicture();
        c.title = cell->Text();
        cells.push_back(c);
    }
    const auto shot = AppTestSupport::ReadPicture(home_ / "dovuzevava-own.png");
    ASSERT_EQ(shot.width, kWidth);
    int withBodies = 0;
    for (const auto& c : cells) {
        SCOPED_TRACE(c.title);
        EXPECT_TRUE(c.shows);
        // Bodies and icon exclude each other: an event with two bodies needs two photos and no
        // icon, one with none needs the icon.
        if (c.bodies > 0) {
            ++withBodies;
            EXPECT_EQ(c.photos, c.bodies) << "each of the event's bodies is drawn";
            EXPECT_FALSE(c.icon) << "the drawn bodies replace the icon";
        } else {
            EXPECT_TRUE(c.icon) << "an object the photo service does not draw shows its icon";
        }
        // Only cells fully on screen are measured.
        if (c.box.top < 0 || c.box.bottom > kHeight) continue;
        const BoxLook look = Look(shot, c.box, {20, 28, 48});
        // For a 60 by 60 box of 3600 pixels, these limits mean fewer than 180 pixels of
        // placeholder and more than 36 drawn ones.
        EXPECT_LT(look.placeholder, 0.05) << "the placeholder shows through";
        EXPECT_GT(look.drawn, 0.01) << "nothing is drawn over the night backdrop";
    }
    // Without this a night made up only of icon cells would pass and leave the body branch
    // untested.
    EXPECT_GT(withBodies, 0) << "the night has an event of the Moon or a planet";

    // The night of the February full moon, ahead of the clock: its event takes a reminder, and with one
    // set its cell rings the bell when the grid is built again.
    using Morvane::Noctilo::Calendar::CalendarManager;
    const double fullMoonNight = 2461072.5; // 2026-02-01 00:00 UTC
    std::optional<Morvane::Sky::SkyCalculator::CalendarEvent> reminded;
    bool requested = false, reRequested = false;
    // This step replaces the first one, so list is no longer refreshed and keeps the pointer found
    // in the first stage; the panel has to stay open until the end.
    script->step = [&](int) {
        auto* p = panel();
        if (!p) return;
        if (!requested) {
            // Asked for once, at noon UTC of 1 February. Returning here leaves the search for
            // events to a later frame.
            p->SetPanelJd(fullMoonNight + 0.5);
            requested = true;
            return;
        }
        // The night must lie beyond 2461071.5, so the events of an earlier night still in the list
        // are not searched. The test on reminded inside the loop stops after the first event that
        // accepts a reminder, so exactly one is set.
        if (!reminded && list->IsEventsReceived() && list->RequestedNight() > fullMoonNight - 1)
            for (const auto& e : *list->Events())
                if (!reminded && e.Id() && CalendarManager::Instance()->CanAddNotification(e)) {
                    reminded = e;
                    CalendarManager::Instance()->AddNotification(e);
                }
        if (reminded && !reRequested) {
            // Setting the date the panel already has makes it build the grid again, this time with
            // the reminder in place. refilled accepts nothing before this has happened.
            p->SetPanelJd(p->PanelJd());
            reRequested = true;
        }
    };
    int bells = 0, bellOnReminded = 0;
    auto refilled = [&] {
        if (!reRequested || !allDrawn()) return false;
        // The predicate runs again and again until it holds, so the counts start from zero each
        // time; otherwise bells of earlier calls would add up.
        bells = bellOnReminded = 0;
        for (const auto& [k, cell] : list->Items()) {
            // A cell may own a bell that is switched off, so only an active one counts.
            const bool ringing = cell->bell && cell->bell->sceneObject()->activeSelf();
            bells += ringing ? 1 : 0;
            // The cell's key serves as an index into the events and is checked against their size
            // first. Comparing with the saved copy ties the bell to the event itself.
            if (ringing && k < static_cast<int>(list->Events()->size()) && (*list->Events())[k] == *reminded)
                ++bellOnReminded;
        }
        // One bell is enough to end the wait; whether there is exactly one, on the right cell, is
        // checked after the run.
        return bells > 0;
    };
    ASSERT_TRUE(RunUntil(player, kWidth, kHeight, 20, refilled, "dovuzevava-own-bell.png"))
        << "no bell after the reminder";
    player.Quit();
    ASSERT_TRUE(reminded.has_value()) << "no event of the full moon's night takes a reminder";
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(bellOnReminded, 1) << "the bell is on the reminded event's cell";
}

// The calendar is opened through the menu's action. Its rows are measured first, then the card of
// one event is opened twice, without and with a timer.
TEST_F(OwnPicturesRun, TheCalendarsRowsAndEventCardDrawTheirPictures) {
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("OwnPicturesScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    using Morvane::Noctilo::Calendar::CalendarPanel;
    auto panel = [] { return Engine::SceneObject::FindObjectOfType<CalendarPanel>(); };
    int placedAt = 0, openedAt = 0;
    script->step = [&](int frame) {
        if (!placedAt && frame > 30 && InterfaceScript::Panels().OpenCalendar && Places()) {
            AtBerlin();
            placedAt = frame;
            return;
        }
        // Five frames separate the place from the opening: with Berlin set on frame 31, the action
        // is performed on frame 36.
        if (placedAt && !openedAt && frame == placedAt + 5) {
            if (auto* menu = InterfaceScript::Instance() ? InterfaceScript::Instance()->Menu() : nullptr)
                menu->Controller().PerformAction("OpenCalendar", std::nullopt);
            openedAt = frame;
        }
    };
    // The rows on screen, each with its picture drawn.
    std::vector<EventBodiesPicture*> rows;
    auto rowsDrawn = [&] {
        auto* p = panel();
        if (!p || !p->IsOpened()) return false;
        // Cleared on each call, because a row still loading makes the predicate return early and
        // leaves the vector partly filled.
        rows.clear();
        for (auto* own : p->_list->sceneObject()->GetComponentsInChildren<EventBodiesPicture>(false)) {
            if (own->PhotosShown() < static_cast<int>(own->ShownBodies().size())) return false;
            rows.push_back(own);
        }
        // Fewer than three rows are taken as a list that is still filling.
        return rows.size() >= 3;
    };
    ASSERT_TRUE(RunUntil(player, kWidth, kHeight, 20, rowsDrawn, "calendar-own-rows.png"))
        << "the calendar's rows never drew their pictures";
    struct Row {
        PictureBox box;
        bool shows = false, bodiesDrawn = false;
    };
    std::vector<Row> measured;
    // Boxes and states are copied before another frame can move the rows away from where the
    // picture shows them.
    for (auto* own : rows) measured.push_back({BoxOf(*own), own->HasPicture(), own->PhotosShown() > 0});
    const auto listShot = AppTestSupport::ReadPicture(home_ / "calendar-own-rows.png");
    ASSERT_EQ(listShot.width, kWidth);
    for (const auto& r : measured) {
        EXPECT_TRUE(r.shows);
        if (r.box.top < 0 || r.box.bottom > kHeight) continue;
        // The row's own picture covers the placeholder: night black and what is drawn on it, nothing else.
        const BoxLook look = Look(listShot, r.box, {0, 0, 0});
        EXPECT_GT(look.night + look.drawn, 0.97) << "the placeholder shows through";
        // A new moon is a dark disc on black: only an icon must show ink.
        if (!r.bodiesDrawn) {
            EXPECT_GT(look.drawn, 0.01) << "a row's icon is not drawn";
        }
    }

    // Cards of an event ahead: its picture, and its reminder box with the note that reminders need the app
    // open where nothing wakes a closed app (a test run has no timer) and without it where a timer is set.
    std::optional<Morvane::Sky::SkyCalculator::CalendarEvent> ahead;
    // Takes the first event in list order that starts after 2461057.5 and has bodies. One without
    // bodies would keep PhotosShown at 0, and cardDrawn below would never hold.
    for (const auto& section : panel()->_list->Sections().Items())
        for (const auto& e : section)
            if (!ahead && e.StartDate > 2461056.5 + 1 && !EventBodiesPicture::Bodies(e).empty()) ahead = e;
    ASSERT_TRUE(ahead.has_value());
    struct Case {
        bool timer;
        const char* picture;
    };
    // Accepts each request and schedules nothing, which is enough for the app to see a timer in
    // place.
    class StandInTimer : public Engine::Sdk::NotificationTimer {
    public:
        bool Arm(const std::vector<int64_t>&) override { return true; }
    };
    for (const Case c : {Case{false, "calendar-own-card.png"}, Case{true, "calendar-own-card-timer.png"}}) {
        SCOPED_TRACE(c.picture);
        // Set before the card opens, so that its reminder text is made with this case's timer, or
        // with none.
        Engine::Sdk::LocalNotifications::SetTimer(c.timer ? std::make_shared<StandInTimer>() : nullptr);
        bool opened = false;
        // The step refers to this case's own locals, so each case installs its own step before it
        // runs a frame.
        script->step = [&](int) {
            if (!opened && panel()) {
                panel()->OnOpenItem(*ahead);
                opened = true;
            }
        };
        EventBodiesPicture* card = nullptr;
        auto cardDrawn = [&] {
            auto* p = panel();
            // The id is compared as well, so a card that is open for some other event is not
            // accepted.
            if (!opened || !p || !p->IsItemOpened() || p->_detail->CurrentEventId() != ahead->Id()) return false;
            card = p->_detail->_detailBanner->_ownPicture;
            // More than zero photos are required, since a card that has not chosen its bodies yet
            // would match as 0 of 0.
            return card && card->sceneObject()->activeInHierarchy() && card->PhotosShown() > 0 &&
                   card->PhotosShown() == static_cast<int>(card->ShownBodies().size());
        };
        ASSERT_TRUE(RunUntil(player, kWidth, kHeight, 20, cardDrawn, c.picture))
            << "the event card never drew its picture";
        auto* banner = panel()->_detail->_detailBanner;
        const PictureBox cardBox = BoxOf(*card);
        const bool boxShown = banner->_timeButton->sceneObject()->activeSelf();
        const std::string time = banner->_time->Text();
        const auto cardShot = AppTestSupport::ReadPicture(home_ / c.picture);
        ASSERT_EQ(cardShot.width, kWidth);
        const BoxLook look = Look(cardShot, cardBox, {0, 0, 0});
        EXPECT_GT(look.night + look.drawn, 0.97) << "the card's placeholder shows through";
        EXPECT_GT(look.drawn, 0.01) << "the card's picture is empty";
        EXPECT_TRUE(boxShown) << "an event ahead takes a reminder";
        const std::string note = Morvane::Noctilo::Calendar::CalendarDetailBanner::ReminderNeedsAppOpenText();
        // An untranslated key would come back as its own name; ruling that out first gives the
        // search for the note below a meaning.
        EXPECT_NE(note, "CALENDAR_REMINDERS_NEED_APP_OPEN") << "the note has its text";
        // Both directions are checked: without a timer the text must contain the note, with one it
        // must not.
        EXPECT_EQ(time.find(note) != std::string::npos, !c.timer) << time;
        // Closes the card so that the second case opens it afresh under the other timer setting.
        panel()->CloseItem(true);
    }
    Engine::Sdk::LocalNotifications::SetTimer(nullptr);
    player.Quit();
}

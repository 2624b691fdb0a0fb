// The shipped app off screen with the night's screen opened through the
// menu's hook at Berlin: the calendar service's answer fills the grid with
// titled cells and the first event's details, another picture changes the
// details and is logged, the next day is asked for and shown, and the
// in-sky button minimises the panel and selects the object in the sky.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Interface/DovUzevava/DovUzevavaItem.h"
#include "app/Interface/DovUzevava/DovUzevavaPanel.h"
#include "app/Interface/DovUzevava/DovUzevavaVList.h"
#include "app/Interface/DovUzevava/DovUzevavaView.h"
#include "app/Interface/DovUzevava/PlotControl.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/LocationService/Location.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/ILocationProvider.h"

namespace {

using Morvane::Noctilo::DovUzevavaPanel;
using Morvane::Noctilo::InterfaceScript;

// Width below height makes this a portrait screen, where the grid puts three pictures in a row;
// the limit of nine cells checked at the end is three such rows.
constexpr int kWidth = 360, kHeight = 640;

using AppTestSupport::FrameScript;

class DovUzevavaPanelRun : public AppTestSupport::InProcessAppTest {
protected:
    DovUzevavaPanelRun() : InProcessAppTest("noctilo-dovuzevava-panel") {}

    // Null until the panel exists, so the step functions look it up again on each frame and return
    // early while it is missing.
    static DovUzevavaPanel* Panel() { return Engine::SceneObject::FindObjectOfType<DovUzevavaPanel>(); }
    static Morvane::Sky::ILocationProvider* Places() {
        return Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>();
    }
};

// The answer is computed on a pool thread: frames wait a little for it instead of running past it.
void WaitABit() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

} // namespace

TEST_F(DovUzevavaPanelRun, TheNightsEventsAtBerlinAnotherPictureAnotherDayAndTheSky) {
    // The frame numbers double as the script's state: zero means the stage has not happened yet.
    // Opening needs a frame above 12, so a recorded frame can't be mistaken for zero. The stages
    // run in the order opened, shown, clicked, next day, refilled.
    int openedAt = 0, shownAt = 0, clickedAt = 0, nextDayAt = 0, refilledAt = 0;
    int cells = 0, titled = 0, withPicture = 0, waits = 0;
    double firstNight = 0, secondNight = 0, pickerJd = 0;
    std::string firstTitle, firstDescription, secondTitle, refilledTitle;
    bool plotShown = false, secondPlot = false;
    float alphaShown = 0, alphaAfterRefill = 0;
    std::vector<std::string> logged;
    int eventsCount = 0, refilledCount = 0;
    std::size_t loggedAtClick = 0;

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("DovUzevavaScript");
    // The script's node has to survive scene loads, or the steps would stop as soon as the app
    // replaced scene 0.
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        // The hook and the location provider appear at some point during startup, so both are
        // polled. The place is set before the hook is called, so that the first request is already
        // made for Berlin.
        if (!openedAt && frame > 12 && InterfaceScript::Panels().OpenDovUzevava && Places()) {
            using Morvane::LocationService::Location;
            Places()->CurrentLocation(
                std::make_shared<Location>(52.52, 13.405, 34, std::string("Europe/Berlin"), Location::Type::User));
            InterfaceScript::Panels().OpenDovUzevava();
            openedAt = frame;
            return;
        }
        auto* panel = Panel();
        auto* view = panel ? panel->View() : nullptr;
        if (!openedAt || !view || !view->list) return;
        // Shorter fades after the first: fewer frames to run.
        view->_animationTime = 0.2f;
        auto* list = view->list.get();
        if (!shownAt) {
            // An event is shown before its fade-in ends, so the fade is awaited too; otherwise
            // alpha would be read somewhere below 1.
            if (!view->Shown() || view->IsAnimating()) {
                // The sleeping is capped at 199 waits of 5 ms, about one second. After that the
                // frames run on without sleeping, and a missing answer ends in the assertion on
                // shownAt instead of a hang.
                if (++waits < 200) WaitABit();
                return;
            }
            shownAt = frame;
            // Logged from here on: the first details are the automatic selection.
            view->services.logSelect = [&logged](const std::string& id) { logged.push_back(id); };
            firstNight = list->RequestedNight();
            eventsCount = list->Events() ? static_cast<int>(list->Events()->size()) : 0;
            // Items is keyed by event index and may hold empty entries, so only cells that were
            // really built are counted.
            for (const auto& [index, cell] : list->Items()) {
                if (!cell) continue;
                ++cells;
                if (!cell->Text().empty()) ++titled;
                if (cell->HasPicture()) ++withPicture;
            }
            firstTitle = view->title ? view->title->Text() : "";
            firstDescription = view->description ? view->description->Text() : "";
            plotShown = view->plotControl && view->plotControl->SelectedObject() != nullptr;
            alphaShown = view->alpha;
            return;
        }
        // Comparing with one exact frame makes the click happen once. The click reaches the view
        // within the call, so the details, the plot and the log can be read on the lines right
        // after it.
        if (frame == shownAt + 2 && eventsCount > 1) {
            list->PictureClicked(1);
            secondTitle = view->title ? view->title->Text() : "";
            secondPlot = view->plotControl && view->plotControl->SelectedObject() != nullptr;
            loggedAtClick = logged.size();
            clickedAt = frame;
        }
        // Two frames after the click, so the two actions stay apart. OnNext changes the requested
        // night at once, while the answer comes later; without a picker nextDayAt stays 0 and the
        // refill stage is never entered.
        if (frame == shownAt + 4 && panel->Picker()) {
            panel->Picker()->OnNext();
            secondNight = list->RequestedNight();
            pickerJd = panel->PanelJd();
            nextDayAt = frame;
        }
        if (nextDayAt && !refilledAt && frame > nextDayAt) {
            // The new answer must be in, the fades over and an event on show before anything is
            // read, or the values could belong to the moment between the two nights.
            if (!list->IsEventsReceived() || view->IsAnimating() || !view->Shown()) {
                // The counter goes on from the first wait, so both stages together sleep at most
                // 399 times, about two seconds.
                if (++waits < 400) WaitABit();
                return;
            }
            refilledAt = frame;
            refilledCount = static_cast<int>(list->Events()->size());
            refilledTitle = view->title ? view->title->Text() : "";
            alphaAfterRefill = view->alpha;
        }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 80, "dovuzevava-panel.png")));
    ASSERT_GT(openedAt, 0) << "the menu's hook was never installed";
    ASSERT_GT(shownAt, 0) << "no answer reached the screen";

    bool minimized = false, selected = false, wasSelected = false;
    int skyAt = 0;
    Engine::Ref<DovUzevavaPanel> clicked;
    // The second run uses the same player and replaces the step, so it begins with the panel as
    // the first run left it, still open.
    script->step = [&](int frame) {
        auto* panel = Panel();
        if (!skyAt && panel && panel->View() && panel->View()->inSkyButton) {
            // Read before the button is raised, so that a selection found later can be put down to
            // the button.
            wasSelected = InterfaceScript::Instance() && InterfaceScript::Instance()->HasSelection();
            auto* button = panel->View()->inSkyButton.get();
            clicked = panel;
            // The event is raised directly with the button as its sender; no touch is simulated.
            button->OnButtonClick.Raise(button);
            skyAt = frame;
        }
        // A minimised panel is out of the scene's search: the one clicked is asked.
        if (skyAt && clicked && clicked->IsMinimized()) minimized = true;
        // Overwritten on each late frame, so the last frame decides. The 28 frames give the
        // selection time to arrive after the panel has stepped aside.
        if (skyAt && frame > skyAt + 28) {
            selected = InterfaceScript::Instance() && InterfaceScript::Instance()->HasSelection();
        }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 34, "dovuzevava-sky.png")));
    player.Quit();

    EXPECT_GT(eventsCount, 0);
    // With 5 events 5 cells are expected, with 20 events 9, because rows further down are not
    // built until needed.
    EXPECT_EQ(cells, std::min(eventsCount, 9)) << "every event in the first rows has a cell";
    EXPECT_EQ(titled, cells) << "each cell shows its title";
    EXPECT_EQ(withPicture, 0) << "the sky media provider serves no night pictures yet";
    EXPECT_FALSE(firstTitle.empty());
    EXPECT_FALSE(firstDescription.empty());
    EXPECT_TRUE(plotShown) << "the first event's object is plotted";
    EXPECT_FLOAT_EQ(alphaShown, 1.0f) << "faded in once the answer was shown";
    // A night with a single event has no second picture to click, so these checks would fail
    // without cause.
    if (eventsCount > 1) {
        EXPECT_GT(clickedAt, 0);
        EXPECT_TRUE(secondPlot);
        ASSERT_EQ(loggedAtClick, 1u) << "a user's pick is logged, the automatic first one is not";
        EXPECT_FALSE(logged[0].empty());
    }
    // Nights are Julian days, so 1.0 is one day and the tolerance of 1e-6 is about 0.09 seconds.
    EXPECT_NEAR(secondNight - firstNight, 1.0, 1e-6) << "the picker's next day";
    EXPECT_NEAR(pickerJd, secondNight, 1e-6);
    ASSERT_GT(refilledAt, 0) << "the next day's answer never filled the grid";
    EXPECT_GT(refilledCount, 0);
    EXPECT_FALSE(refilledTitle.empty());
    EXPECT_FLOAT_EQ(alphaAfterRefill, 1.0f);
    EXPECT_FALSE(wasSelected);
    EXPECT_TRUE(minimized) << "the panel steps aside for the sky";
    EXPECT_TRUE(selected) << "the event's object is selected in the sky";
}

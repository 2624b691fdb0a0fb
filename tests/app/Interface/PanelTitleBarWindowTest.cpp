// The shipped app in a real window: each panel whose bar sits over a scrolling
// list, opened the way a user opens it, scrolled down with the wheel, comes back
// to its top with a click on the bar's title. Every event is a real SDL event.
#include "tests/app/InProcessApp.h"
#include "tests/app/Interface/NXKVideos/LessonServers.h"
#include "tests/app/Interface/PlanetsPanel/FakeAlignmentsProvider.h"
#include "tests/app/WindowPicture.h"
#include "tests/app/WindowStepScript.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Location/LocationList.h"
#include "app/Interface/Location/LocationListPanel.h"
#include "app/Interface/NXKVideos/NXKVideosList.h"
#include "app/Interface/NXKVideos/NXKVideosView.h"
#include "app/Interface/Navigation/DI2NavigationBar.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/PlanetsPanel/PlanetaryAlignmentsControl.h"
#include "app/Interface/PlanetsPanel/PlanetsControl.h"
#include "app/Interface/PlanetsPanel/PlanetsList.h"
#include "app/Interface/PlanetsPanel/PlanetsPanel.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/NavigationBar.h"
#include "common/LocationService/Location.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Scene/SceneManager.h"
#include "sky/ILocationProvider.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::ListControl;
using Morvane::Interface::NavigationBar;
using Morvane::Noctilo::DI2NavigationBar;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Menu::LocationListPanel;
using Morvane::Noctilo::NXKVideos::NXKVideosView;
using Morvane::Noctilo::PlanetsPanel::PlanetsPanel;
using TestSupport::WindowStepScript;
namespace Nav = Morvane::Noctilo::Navigation;

constexpr int kW = 640, kH = 800;

// Control positions are measured from the middle of the screen, so half the screen size is added
// to get pixels from the lower left corner. On a 640 by 800 screen a control at (0, 0) gives (320,
// 400). The result's y counts upwards, which matters to callers that hand it to a window event.
Engine::Vector2 Centre(const Control* c) {
    return Engine::Vector2(c->position.x + Engine::Screen::width() / 2.0f,
                           c->position.y + Engine::Screen::height() / 2.0f);
}

Nav::NavigationManager* Navigation() { return Morvane::ServiceInitializer::Instance<Nav::NavigationManager>(); }

// The frame floor comes first, and the two pointers must both exist because the opening steps use
// them without a further check.
bool SkyUp(const WindowStepScript* s) { return s->frame >= 20 && InterfaceScript::Instance() && Navigation(); }

// A panel's list and the bar over it, once the panel is open and at rest.
struct Shown {
    // Both pointers are borrowed from the open panel and are null until the panel is ready, so
    // callers test them before use.
    ListControl* list = nullptr;
    NavigationBar* bar = nullptr;
};

// What the walk keeps between a case's steps.
struct Walk {
    // Shared with the planets panel as its provider, while the walk keeps its own reference to
    // watch for the search and to answer it.
    std::shared_ptr<TestSupport::FakeAlignments> alignments = std::make_shared<TestSupport::FakeAlignments>();
    // Filled in by a step once the planets panel is at rest, and read later by the click. It has
    // no useful value while the steps are being queued.
    Engine::Vector2 buttonAt;
    std::unique_ptr<TestSupport::LessonServers> lessons;
};

// One row of the walk. The open function only queues steps on the script, and shown is asked again
// and again while the app runs, returning an empty Shown until the panel can be used.
struct PanelCase {
    const char* name;
    std::function<void(Walk&, const std::filesystem::path& home)> serve; // before the app starts; may be empty
    std::function<void(WindowStepScript*, Walk&)> open;                  // the steps a user takes to it
    std::function<Shown()> shown;
};

// GoogleTest finds this overload by the argument's type and prints the panel's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

// The places list, from the menu's hook.
void OpenPlaces(WindowStepScript* s, Walk&) {
    s->Then(
        "the sky up", [s] { return SkyUp(s); }, 600, [] { InterfaceScript::Panels().OpenLocationList(); });
}

Shown ShownPlaces() {
    auto* navigation = Navigation();
    // The cast gives null while some other panel is on top, which counts as not shown yet, just
    // like a panel still in transit.
    auto* panel = navigation ? dynamic_cast<LocationListPanel*>(navigation->TopPanel()) : nullptr;
    if (!panel || !panel->IsOpened() || navigation->IsTransitInProgress()) return {};
    return {panel->List(), panel->Bar()};
}

PlanetsPanel* Planets() { return Engine::SceneObject::FindObjectOfType<PlanetsPanel>(); }

// The alignments page: the planets panel from the menu's hook, then a click on its alignments button;
// the year's search is answered by hand with enough alignments to scroll.
void OpenAlignments(WindowStepScript* s, Walk& walk) {
    // The wait includes the location provider because the action calls it without a null check.
    // The place is handed over before the panel is opened.
    s->Then(
        "the sky up",
        [s] { return SkyUp(s) && Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>(); }, 600,
        [] {
            using Morvane::LocationService::Location;
            Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>()->CurrentLocation(
                std::make_shared<Location>(52.52, 13.405, 34, std::string("Europe/Berlin"), Location::Type::User));
            InterfaceScript::Panels().OpenPlanets(2461066.5);
        });
    // The fake provider goes in as soon as the panel has its state and its planets control, before
    // the alignments button is clicked, so the click's search reaches the fake.
    s->Then(
        "the planets panel", [] { return Planets() && Planets()->State() && Planets()->Planets(); }, 600,
        [&walk] { Planets()->UseAlignmentsProvider(walk.alignments); });
    // A first item shows that the list has been filled, and the end of the transit shows that the
    // panel has stopped moving. A button centre measured earlier could be out of date by the time
    // of the click.
    s->Then(
        "the planets at rest",
        [] {
            return Planets()->IsOpened() && Planets()->Planets()->List()->GetItem(0, 0) &&
                   !Navigation()->IsTransitInProgress();
        },
        600, [&walk] { walk.buttonAt = Centre(Planets()->Planets()->AlignmentsButton()); });
    s->After(10, nullptr);
    // The position is passed as a function because buttonAt is still unset when this line queues
    // the click; it is read when the step runs.
    s->Click([&walk] { return walk.buttonAt; });
    // The fake's updating flag shows that the click has started a search. Finishing before that
    // would answer a request nobody had made.
    s->Then(
        "the year's search", [&walk] { return walk.alignments->updating; }, 300,
        [&walk] {
            TestSupport::AlignmentYear year{2026, {}};
            // Thirty rows start 11 days apart and last 6 days, so they do not overlap. Row 0 runs
            // from 2461045.5 to 2461051.5 with 2461048.5 as its third value, and row 29 starts at
            // 2461364.5. The fourth value cycles from 20 to 34.
            for (int i = 0; i < 30; ++i) {
                const double start = 2461045.5 + 11.0 * i;
                year.rows.push_back({start, start + 6, start + 3, 20.0 + i % 15, {1, 4, 5, 6}});
            }
            walk.alignments->Finish(year);
        });
}

Shown ShownAlignments() {
    auto* panel = Planets();
    // This page opens inside the planets panel, so readiness is read from the panel's own shift
    // animation and not from the navigation manager.
    if (!panel || !panel->IsPlanetaryAlignmentsOpened() || panel->IsShiftAnimating() || !panel->Alignments()) return {};
    return {panel->Alignments()->List(), panel->Alignments()->Bar()};
}

// The video lessons, from the main screen, with more lessons served than fit on the screen.
void ServeLessons(Walk& walk, const std::filesystem::path& home) {
    walk.lessons = std::make_unique<TestSupport::LessonServers>(home, 45);
}

void OpenLessons(WindowStepScript* s, Walk&) {
    // Besides the sky, the wait asks for the OpenMenu hook to be set, so the lessons are not
    // opened before the main screen has installed its hooks.
    s->Then(
        "the sky up", [s] { return SkyUp(s) && InterfaceScript::Panels().OpenMenu; }, 600,
        [] { InterfaceScript::Instance()->OpenNXKVideos(); });
}

Shown ShownLessons() {
    auto* navigation = Navigation();
    auto* panel = Engine::SceneObject::FindObjectOfType<NXKVideosView>();
    if (!panel || !panel->IsOpened() || navigation->IsTransitInProgress()) return {};
    return {panel->list.get(), panel->bar.get()};
}

// The columns are name, serve, open and shown. A new row adds a test case, and its name goes into
// both the test's name and the picture's file name, so it should keep to letters and digits.
const PanelCase kPanels[] = {
    {"Places", nullptr, OpenPlaces, ShownPlaces},
    {"Alignments", nullptr, OpenAlignments, ShownAlignments},
    {"VideoLessons", ServeLessons, OpenLessons, ShownLessons},
};

class PanelTitleBarWindow : public AppTestSupport::InProcessAppTest, public ::testing::WithParamInterface<PanelCase> {
protected:
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    PanelTitleBarWindow() : InProcessAppTest("noctilo-title-bar-" + std::to_string(getpid())) {}
    // The panel hooks are shared state that outlives a test, so they are emptied here and the next
    // app does not start with hooks from this one.
    ~PanelTitleBarWindow() override { InterfaceScript::Panels() = {}; }
};

// Everything up to RunToTheEnd only queues steps, which then run in the order they were added. The
// lambdas hold references to the locals here, so those must stay alive until the run is over.
TEST_P(PanelTitleBarWindow, AClickOnTheTitleScrollsTheListBackToTheTop) {
    NOCTILO_NEEDS_DISPLAY();
    const PanelCase& panel = GetParam();
    // Declared before the player, so it is destroyed after it: the lesson servers and the fake
    // provider outlast the app that uses them.
    Walk walk;
    if (panel.serve) panel.serve(walk, home_);
    Engine::Player player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("TitleBarScript");
    // The script's node must survive scene changes, or the remaining steps would vanish with the
    // old scene.
    Engine::Object::DontDestroyOnLoad(node);
    auto* s = node->AddComponent<WindowStepScript>();
    bool appBar = false, titled = false;
    // These carry results out of the steps. In the timeout message, -1 for the length or the
    // scroll means that the list was not there when last looked for.
    float space = -1, scrolled = 0, afterTap = -1;
    Engine::Vector2 listAt, titleAt;
    // Looks the list up afresh on each call and gives null whenever the panel is not open and at
    // rest, so the steps check it before reading.
    auto list = [&panel] { return panel.shown().list; };
    panel.open(s, walk);
    s->Then(
        "the panel's list",
        [&] {
            // At least a screen more than it shows, so the wheel has somewhere to go.
            space = list() ? list()->totalSpace : -1;
            return list() && space > 2 * list()->InsetedSize();
        },
        600,
        [&] {
            // What is learnt about the bar is only noted here and checked after the run, so a
            // wrong bar does not cut the steps short. Without a title button, titleAt keeps its
            // default.
            auto* bar = dynamic_cast<DI2NavigationBar*>(panel.shown().bar);
            appBar = bar != nullptr;
            titled = bar && bar->Title() && bar->Title()->_button;
            listAt = Centre(list());
            if (titled) titleAt = Centre(bar->Title()->_button.get());
        });
    // The wheel's glide is shorter when frames come slowly (a loaded machine, the sanitizers):
    // turn until the list is well down.
    for (int i = 0; i < 40; ++i)
        s->Then("the wheel", nullptr, 0, [&] {
            // Turns stop at 150, a margin over the 100 that the next step needs, and the remaining
            // queued steps then do nothing. SDL counts y down from the top, so a list centre at y
            // 400 is sent as 800 - 1 - 400 = 399.
            if (list() && list()->scrollPosition <= 150)
                TestSupport::PushWheel(int(listAt.x), kH - 1 - int(listAt.y), -3);
        });
    // The list may still be gliding after the last turn, so the position is polled instead of
    // being read once.
    s->Then(
        "scrolled down",
        [&] {
            scrolled = list() ? list()->scrollPosition : -1;
            return scrolled > 100;
        },
        300, nullptr);
    s->After(20, nullptr);
    s->Click([&] { return titleAt; });
    s->Then(
        "back at the top", [&] { return list() && list()->scrollPosition <= 0.5f; }, 300,
        [&] { afterTap = list()->scrollPosition; });
    s->After(5, [&panel] {
        TestSupport::KeepPicture(TestSupport::CaptureWindow(), std::string("title-tap-") + panel.name);
    });
    // Returns the name of the step that waited too long, or an empty string when all of them ran.
    std::string timedOut = s->RunToTheEnd(player, kW, kH, 2000);
    player.Quit();
    EXPECT_TRUE(appBar) << "the panel's bar is the app bar";
    EXPECT_TRUE(titled) << "its title has a tap area";
    // Comes after the two bar checks so that a missing title is reported as such, and not only as
    // a timeout while waiting for the top.
    ASSERT_EQ(timedOut, "") << "the run waited too long for this; the list's length was " << space << ", scrolled to "
                            << scrolled;
    EXPECT_GT(scrolled, 100);
    EXPECT_LE(afterTap, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelTitleBarWindow, ::testing::ValuesIn(kPanels),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

} // namespace

// The shipped app in a real window, used with the mouse and keyboard as a desktop
// user does: clicks on the search button, a text field and a result row, typing,
// the wheel over the menu, Escape in a focused field. Every event is a real SDL
// event on the window's queue; each run checks the resulting state and the
// picture the virtual display shows. Without a display the test runs itself
// again under a virtual X server.
#include "tests/app/InProcessApp.h"
#include "tests/app/WindowPicture.h"
#include "tests/app/WindowStepScript.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/SearchView/NoctiloSearchItem.h"
#include "app/Interface/SearchView/NoctiloSearchView.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/Interface/MouseManager.h"
#include "common/Interface/Search/SearchList.h"
#include "common/Interface/Search/SearchSection.h"
#include "common/Interface/Search/SearchTab.h"
#include "common/Interface/Search/SearchTabView.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Scene/SceneManager.h"
#include "sky/Objects/SkyObject.h"
#include "tests/app/Interface/WindowPanels.h"

namespace {

using AppTestSupport::Navigation;
using AppTestSupport::ScreenCentre;
using Morvane::Interface::Control;
using Morvane::Interface::MouseManager;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::NoctiloSearchView;
using TestSupport::WindowStepScript;
namespace Nav = Morvane::Noctilo::Navigation;

// The window's size in pixels. The clicks on the sky and the boxes compared in the pictures are
// derived from it, so a change here moves them too.
constexpr int kW = 1024, kH = 640;

// Null when there is no navigation yet and also when the top panel is of another type, so a
// waiting step can call it in any frame.
template <class Panel>
Panel* Top() {
    auto* navigation = Navigation();
    return navigation ? dynamic_cast<Panel*>(navigation->TopPanel()) : nullptr;
}

bool Settled() {
    auto* navigation = Navigation();
    return navigation && !navigation->IsTransitInProgress();
}

// The checks run from left to right and stop at the first failure, so the members of the screen
// are read only once it exists. A panel still closing or a transit under way also counts as not
// free.
bool SkyFree() {
    auto* screen = InterfaceScript::Instance();
    return screen && screen->sky && screen->viewer && !screen->IsAnyOpenedOrAnimating() && Settled();
}

// Gives the panel only when it is fully open and at rest. While it slides in or out the result is
// null, which keeps a waiting step waiting and keeps clicks off moving controls.
NoctiloSearchView* OpenSearch() {
    auto* panel = Top<NoctiloSearchView>();
    return panel && panel->IsOpened() && !panel->IsMinimized() && Settled() ? panel : nullptr;
}

Morvane::Interface::EditText* SearchField() {
    auto* panel = OpenSearch();
    return panel && panel->CurrentTab() ? panel->CurrentTab()->EditField() : nullptr;
}

// The selected object's name; empty without one.
std::string Selected() {
    auto* selection = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::ISelection>();
    auto object = selection ? selection->SelectedObject() : nullptr;
    return object ? object->name : "";
}

// The object name of the first result row once the field holds `typed`; empty before.
std::string FirstRow(const std::string& typed) {
    auto* list = OpenSearch() ? OpenSearch()->CurrentList() : nullptr;
    auto* field = SearchField();
    // Polled while the list may still be rebuilding, so each link is tested before it is followed.
    // The row control and the item behind it are both required: the name is read from the item,
    // but the click goes to the control.
    if (!field || field->GetText() != typed || !list || !list->GetItem(0, 0) || !list->Tab ||
        list->Tab->NumSections() == 0 || list->Tab->Item(0)->DirectItems().empty())
        return {};
    auto item =
        std::dynamic_pointer_cast<Morvane::Noctilo::NoctiloSearchItem>(list->Tab->Item(0)->DirectItems().front());
    // A first item of another type, or one without an object, also gives an empty name, so a step
    // waiting for a name goes on waiting.
    return item && item->OptionalParam() ? item->OptionalParam()->name : "";
}

// What the window shows now, kept under `name` for a look.
TestSupport::ScreenPicture Picture(const std::string& name) {
    auto picture = TestSupport::CaptureWindow();
    TestSupport::KeepPicture(picture, name);
    return picture;
}

// Pixels of a box brighter than text's grey, in pixels from the bottom-left.
int CountBright(const TestSupport::ScreenPicture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    // The box is cut to the picture and its upper ends are excluded. A picture without a size
    // therefore counts 0.
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
            const auto c = p.At(x, y);
            // The comparison adds 1 or 0. The mean of the three channels must exceed 180, so a
            // grey of exactly 180 is not counted, while (200, 200, 150) with its mean of 183 is.
            n += (c.r + c.g + c.b) / 3 > 180;
        }
    return n;
}

// Pixels of a box that differ by more than a few levels between two pictures.
int Changed(const TestSupport::ScreenPicture& a, const TestSupport::ScreenPicture& b, int x0, int y0, int x1, int y1) {
    // Pictures that cannot be compared give -1, which fails the callers' greater-than checks
    // instead of passing for a picture without changes.
    if (a.pixels.empty() || a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(a.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            // The differences of the three channels are added up: 8 levels in each makes 24 and is
            // ignored, 9 in each makes 27 and counts.
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
        }
    return n;
}

class DesktopPointerWindow : public AppTestSupport::InProcessAppTest {
protected:
    // The process number keeps the names of runs going on at the same time apart.
    DesktopPointerWindow() : InProcessAppTest("noctilo-desktop-pointer-" + std::to_string(getpid())) {}
    // Panels() is static and would otherwise carry this test's entries into the next one.
    ~DesktopPointerWindow() override { InterfaceScript::Panels() = {}; }

    // Runs the shipped app in a window with the script until it ends or times out.
    std::string Run(const std::function<void(WindowStepScript&)>& write, int maxFrames = 1500) {
        Engine::Player player;
        EXPECT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("PointerScript");
        // The script has to live through any scene the app loads, or the run would lose its
        // remaining steps.
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<WindowStepScript>();
        // Shared first step of each run: at least 20 frames must have passed and the sky must be
        // free before the test's own input starts.
        script->Then(
            "the sky up and free", [script] { return script->frame >= 20 && SkyFree(); }, 600, nullptr);
        // This only queues the steps; they are carried out by RunToTheEnd below. The locals that
        // the steps capture by reference must therefore live until Run returns, and results are
        // read after that.
        write(*script);
        // Names the step that waited too long, or is empty when the script reached its end, which
        // is what the tests assert first.
        std::string timedOut = script->RunToTheEnd(player, kW, kH, maxFrames);
        player.Quit();
        return timedOut;
    }
};

TEST_F(DesktopPointerWindow, AClickOnSearchTypingAndAClickOnTheFirstRowTurnTheSkyToTheAndromedaGalaxy) {
    NOCTILO_NEEDS_DISPLAY();
    bool focusedAtOpen = false, panelGone = false;
    std::string typed, firstRow, selected, caption;
    // Starts far from the centre, so that a run without a selected object fails the distance
    // check; a start at zero would pass it.
    Morvane::MathLib::Vector3D onScreen(1e9, 1e9, 0);
    TestSupport::ScreenPicture withPanel, afterPick;
    Engine::Vector2 rowAt;
    const std::string timedOut = Run([&](WindowStepScript& s) {
        // The position is given as a function because the step is written before the app has laid
        // anything out. It is worked out only when the click is due.
        s.Click([] { return ScreenCentre(InterfaceScript::Instance()->searchButton); });
        s.Then(
            "the search panel open", [] { return SearchField() != nullptr; }, 300,
            [&] { focusedAtOpen = MouseManager::TextFocus() && MouseManager::FocusControl() == SearchField(); });
        // "Andromeda" alone names the constellation exactly, which ranks first; the galaxy
        // comes first once the second word is typed.
        s.Type("Andromeda");
        // "And" is the object name of the constellation. Waiting for it makes sure that the list
        // has caught up with the typed text before the picture is taken.
        s.Then(
            "the constellation first", [] { return FirstRow("Andromeda") == "And"; }, 300,
            [&] { withPanel = Picture("search-typed-andromeda"); });
        s.Type(" Galaxy");
        // Waits for any first row, not for the expected one, so that a wrong ranking shows up
        // below with the name found instead of as a timeout.
        s.Then(
            "a first result row", [] { return !FirstRow("Andromeda Galaxy").empty(); }, 300,
            [&] {
                auto* list = OpenSearch()->CurrentList();
                typed = SearchField()->GetText();
                firstRow = FirstRow(typed);
                // Noted while the row is known to be there, since the click happens in a later
                // step.
                rowAt = ScreenCentre(list->GetItem(0, 0));
            });
        s.Click([&] { return rowAt; });
        s.Then(
            "the sky turned to the pick",
            [] {
                auto* screen = InterfaceScript::Instance();
                // The selection alone is not enough: the view may still be turning towards it, and
                // the position measured next has to be the final one.
                return screen->HasSelection() && !screen->viewer->IsAnimating() && SkyFree();
            },
            600,
            [&] {
                auto* screen = InterfaceScript::Instance();
                auto* selection = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::ISelection>();
                auto object = selection ? selection->SelectedObject() : nullptr;
                selected = Selected();
                // Only the direction matters, hence the normalised position. The point is measured
                // from the middle of the screen, so a view turned to the object gives nearly (0,
                // 0).
                if (object) onScreen = screen->viewer->WorldToScreenCenteredPoint(object->Position.normalized());
                panelGone = Top<NoctiloSearchView>() == nullptr || Top<NoctiloSearchView>()->IsMinimized();
            });
        // Leaves the info button time to show its name. The caption stays empty when the button is
        // hidden, so a correct text on an invisible button does not pass.
        s.After(30, [&] {
            auto* screen = InterfaceScript::Instance();
            if (auto* label = screen->infoButton ? screen->infoButton->sceneObject()->Find("caption") : nullptr)
                if (auto* text = label->GetComponent<Morvane::Interface::SpriteText>())
                    caption = screen->infoButton->sceneObject()->activeInHierarchy() ? text->Text() : "";
            afterPick = Picture("search-picked-andromeda");
        });
    });
    ASSERT_EQ(timedOut, "") << "the run waited too long for this";
    EXPECT_TRUE(focusedAtOpen) << "the query field has the focus when search opens";
    EXPECT_EQ(typed, "Andromeda Galaxy") << "every typed letter reached the field";
    EXPECT_EQ(firstRow, "Andromeda Galaxy");
    EXPECT_EQ(selected, "Andromeda Galaxy") << "the click on the row picked it, not the star behind it";
    EXPECT_TRUE(panelGone);
    EXPECT_LT(std::hypot(onScreen.x, onScreen.y), 3.0) << "the view turned to the galaxy";
    EXPECT_NE(caption.find("Andromeda"), std::string::npos) << "its name on the info button: " << caption;
    // The typed query shows in the field along the top; once the sky is back it is gone.
    const int typedText = CountBright(withPanel, 0, kH - 70, kW * 9 / 10, kH);
    EXPECT_GT(typedText, 150) << "no query text in the field's picture";
    // Once the sky is back the field's box and its text are gone from the top of the window.
    EXPECT_GT(Changed(withPanel, afterPick, 0, kH - 70, kW * 9 / 10, kH), typedText / 2) << "the panel still shows";
}

TEST_F(DesktopPointerWindow, AfterAClickOnTheSkyCtrlFOpensSearchAndEscapeLeavesTheFieldBeforeThePanel) {
    NOCTILO_NEEDS_DISPLAY();
    // The start values of the results are chosen to fail their checks, here and in the two pick
    // names, so a step that never ran cannot look like a success.
    bool keysAfterClick = false, focusedAtOpen = false, openAfterFirstEscape = false, focusAfterFirstEscape = true,
         closedAfterSecond = false, keysAfterLeaving = false;
    bool focusAfterClick = false, openAfterClick = false;
    std::string typedBeforeEscape, pickBefore = "none", pickAfterClick = "other";
    TestSupport::ScreenPicture afterEscape;
    const std::string timedOut = Run([&](WindowStepScript& s) {
        s.Click([] { return Engine::Vector2(kW * 0.6f, kH * 0.6f); });
        // The next step depends on this, since Ctrl+F is a key of the main screen and text focus
        // would keep it from arriving there.
        s.After(6, [&] { keysAfterClick = !MouseManager::TextFocus(); });
        s.Press({SDL_SCANCODE_LCTRL, SDL_SCANCODE_F});
        s.Then(
            "the search panel open", [] { return SearchField() != nullptr; }, 300,
            [&] { focusedAtOpen = MouseManager::FocusControl() == SearchField(); });
        s.Type("Vega");
        s.After(4, [&] { typedBeforeEscape = SearchField() ? SearchField()->GetText() : ""; });
        s.Press({SDL_SCANCODE_ESCAPE});
        // Twenty frames give a panel that wrongly reacted to Escape time to start closing;
        // SearchField() is null from then on.
        s.After(20, [&] {
            openAfterFirstEscape = SearchField() != nullptr;
            focusAfterFirstEscape = MouseManager::TextFocus();
            afterEscape = Picture("search-after-escape");
            // The click on the sky may have selected something, so the later pick is compared with
            // this one and not with an empty name.
            pickBefore = Selected();
        });
        // A click on the field takes it back, and nothing behind the panel.
        s.Click([] { return ScreenCentre(SearchField()); });
        s.After(6, [&] {
            focusAfterClick = MouseManager::FocusControl() == SearchField();
            openAfterClick = SearchField() != nullptr;
            pickAfterClick = Selected();
        });
        // The click focused the field again, so leaving takes two presses once more: the first
        // gives up the focus, the second closes the panel. The frames between them let the first
        // take effect.
        s.Press({SDL_SCANCODE_ESCAPE});
        s.After(10, nullptr);
        s.Press({SDL_SCANCODE_ESCAPE});
        s.Then(
            "back on the sky", [] { return SkyFree(); }, 300, [&] { closedAfterSecond = true; });
        // With no field in focus the main screen's keys act again: T opens the time picker.
        s.Press({SDL_SCANCODE_T});
        // T would have gone into the field as a letter had the focus survived the panel, so an
        // opened picker shows that the keys reach the main screen.
        s.After(10, [&] {
            auto* screen = InterfaceScript::Instance();
            keysAfterLeaving = screen->timePicker && screen->timePicker->Opened();
        });
    });
    ASSERT_EQ(timedOut, "") << "the run waited too long for this";
    EXPECT_TRUE(keysAfterClick) << "a click on the sky left no text focus behind";
    EXPECT_TRUE(focusedAtOpen) << "Ctrl+F after a click opened search with its field focused";
    EXPECT_EQ(typedBeforeEscape, "Vega");
    EXPECT_TRUE(openAfterFirstEscape) << "the first Escape closed the panel instead of leaving the field";
    EXPECT_FALSE(focusAfterFirstEscape);
    EXPECT_TRUE(focusAfterClick) << "a click on the field focused it again";
    EXPECT_TRUE(openAfterClick) << "a click on the field closed its panel";
    EXPECT_EQ(pickAfterClick, pickBefore) << "a click on the field picked what lies behind it";
    EXPECT_TRUE(closedAfterSecond);
    EXPECT_TRUE(keysAfterLeaving) << "the main screen's keys came back";
    // The panel and its query stayed on screen after the first Escape.
    EXPECT_GT(CountBright(afterEscape, 0, kH - 70, kW * 9 / 10, kH), 60) << "no query text after Escape";
}

TEST_F(DesktopPointerWindow, TheWheelOverTheMenuScrollsItsListAndLeavesItOpen) {
    NOCTILO_NEEDS_DISPLAY();
    float before = 0, after = 0;
    bool openAfter = false, zoomUnchanged = false;
    float fieldBefore = 0, fieldAfter = 0;
    Engine::Vector2 over;
    TestSupport::ScreenPicture atTop, scrolled;
    // Null unless the menu is open and at rest, so the same function serves as the condition to
    // wait for and, after the wheel, as proof that the menu is still there.
    auto menuList = []() -> Morvane::Interface::ListControl* {
        auto* menu = Top<Morvane::Noctilo::Menu::MenuPanel>();
        auto* tab = menu && menu->IsOpened() && Settled() ? menu->CurrentTab() : nullptr;
        return tab ? tab->sceneObject()->GetComponentInChildren<Morvane::Interface::ListControl>() : nullptr;
    };
    const std::string timedOut = Run([&](WindowStepScript& s) {
        s.Press({SDL_SCANCODE_F10});
        s.Then(
            "the menu open", [&] { return menuList() != nullptr; }, 300,
            [&] {
                auto* list = menuList();
                before = list->scrollPosition;
                over = ScreenCentre(list);
                // The wheel zooms the sky when nothing lies over it, so the field of view is noted
                // now to show later that the menu took the event.
                fieldBefore = InterfaceScript::Instance()->viewer->UniversalFieldOfView();
            });
        s.After(20, [&] { atTop = Picture("menu-at-top"); });
        // There is no condition, so the step just pushes the event. SDL counts y from the top
        // while the noted point counts from the bottom: 400 becomes 640 - 1 - 400 = 239. A
        // negative amount turns the wheel down.
        s.Then("a wheel turn down", nullptr, 0,
               [&] { TestSupport::PushWheel(static_cast<int>(over.x), kH - 1 - static_cast<int>(over.y), -3); });
        s.After(40, [&] {
            auto* list = menuList();
            // If the menu has closed, the old position is kept, so the scroll check fails as well
            // and no null list is read.
            after = list ? list->scrollPosition : before;
            openAfter = list != nullptr;
            fieldAfter = InterfaceScript::Instance()->viewer->UniversalFieldOfView();
            zoomUnchanged = std::abs(fieldAfter - fieldBefore) < 1e-3f;
            scrolled = Picture("menu-scrolled");
        });
    });
    ASSERT_EQ(timedOut, "") << "the run waited too long for this";
    EXPECT_GT(after, before + 20) << "three notches down scrolled the menu";
    EXPECT_TRUE(openAfter) << "the wheel closed the menu";
    EXPECT_TRUE(zoomUnchanged) << "the wheel over the menu zoomed the sky: " << fieldBefore << " -> " << fieldAfter;
    // The rows moved in the picture.
    const int x0 = static_cast<int>(over.x) - 100, x1 = static_cast<int>(over.x) + 100;
    // Compares a strip 200 pixels wide around the pointer over the middle half of the height, y
    // from 160 to 480. A scroll position that changed without the rows being redrawn would fail
    // here.
    EXPECT_GT(Changed(atTop, scrolled, x0, kH / 4, x1, kH * 3 / 4), 500);
}

} // namespace

// The shipped app in a real window: a search row chosen steps the panel aside for
// the sky, the pop-up back button comes up along the top with the panel's caption,
// and the panel comes back with one click on it or with Escape; a long press on
// the sky clock opens the date-and-time drums. Every event is a real SDL event;
// each run checks the state and the picture the display shows.
#include "tests/app/InProcessApp.h"
#include "tests/app/WindowPicture.h"
#include "tests/app/WindowStepScript.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <functional>
#include <string>

#include "app/Interface/Alerts/AlertTimePick.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/Dialog.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/SearchView/NoctiloSearchView.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/BaseDynamicButton.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Search/SearchList.h"
#include "common/Interface/Search/SearchTab.h"
#include "common/Interface/Search/SearchTabView.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Scene/SceneManager.h"
#include "tests/app/Interface/WindowPanels.h"

namespace {

using AppTestSupport::Navigation;
using AppTestSupport::ScreenCentre;
using Morvane::Interface::Control;
using Morvane::Interface::Alerts::AlertManager;
using Morvane::Noctilo::Dialog;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::NoctiloSearchView;
using TestSupport::WindowStepScript;
namespace Nav = Morvane::Noctilo::Navigation;

// The window's size in pixels. The height also turns screen positions, counted from the bottom,
// into mouse positions, counted from the top.
constexpr int kW = 1024, kH = 640;

// Null while the navigation does not exist yet or another panel is on top, so callers can poll it
// from the first frame on.
NoctiloSearchView* Search() {
    auto* navigation = Navigation();
    return navigation ? dynamic_cast<NoctiloSearchView*>(navigation->TopPanel()) : nullptr;
}

// False until the navigation exists, so waiting for it also covers the app's loading.
bool Settled() { return Navigation() && !Navigation()->IsTransitInProgress(); }

// A minimised search panel must not count as opened here: the wait for the back button asks for
// this and for IsMinimized together.
bool SkyFree() {
    auto* screen = InterfaceScript::Instance();
    return screen && screen->sky && screen->viewer && !screen->IsAnyOpenedOrAnimating() && Settled();
}

// The search panel open over the sky with its field, and the first row once `typed` is in it.
Control* FirstRow(const std::string& typed) {
    auto* panel = Search();
    // Each link is checked because this is polled while the panel is still being built or is
    // moving; a row found in mid-transit would give a position that is stale by the time of the
    // click.
    if (!panel || !panel->IsOpened() || panel->IsMinimized() || !Settled() || !panel->CurrentTab()) return nullptr;
    auto* field = panel->CurrentTab()->EditField();
    auto* list = panel->CurrentList();
    // The field must hold exactly the typed text, so rows shown for a half-typed word are not
    // taken. The section count is checked before the row at 0, 0 is asked for.
    if (!field || field->GetText() != typed || !list || !list->Tab || list->Tab->NumSections() == 0) return nullptr;
    return list->GetItem(0, 0);
}

// The dialog's active button, or null when the interface, the dialog or the button is absent. Null
// after the return is what the tests take as the button being gone.
Morvane::Interface::BaseDynamicButton* BackButton() {
    auto* screen = InterfaceScript::Instance();
    Dialog* dialog = screen ? screen->dialog.get() : nullptr;
    return dialog ? dialog->ActiveDialog() : nullptr;
}

// Pixels of a box brighter than text's grey; rows counted from the bottom.
int CountBright(const TestSupport::ScreenPicture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    // The box is cut to the picture, so one that reaches over an edge counts fewer pixels instead
    // of reading outside. The upper bounds are not included.
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
            const auto c = p.At(x, y);
            // Adds one when the mean of the three channels is above 180: 200, 200, 200 counts,
            // while 180, 180, 180 does not.
            n += (c.r + c.g + c.b) / 3 > 180;
        }
    return n;
}

// What one run saw, filled in by the script's steps and judged later by Check. The defaults are
// the failing answers, so a step that never ran cannot pass for a good one.
struct BackRun {
    std::string timedOut, caption, tag;
    bool minimized = false, shownOnTop = false, backOpen = false, buttonGone = false;
    int captionPixels = 0, captionPixelsAfter = 0;
    // The button's centre, with y counted from the bottom. It is known only once the button has
    // settled, so a step that needs it must read it when it runs.
    Engine::Vector2 at;
};

class PanelBackWindow : public AppTestSupport::InProcessAppTest {
protected:
    // The process id in the name keeps test processes that run side by side from sharing a name.
    PanelBackWindow() : InProcessAppTest("noctilo-panel-back-" + std::to_string(getpid())) {}
    // The panels are static and outlive the test, so they are put back to their empty state for
    // the next one.
    ~PanelBackWindow() override { InterfaceScript::Panels() = {}; }

    // Search, "Sirius", its row; then `comeBack` once the back button is up; then the panel's return.
    BackRun Run(const std::string& name, const std::function<void(WindowStepScript&, BackRun&)>& comeBack) {
        // The calls on the script below only queue steps; nothing happens until RunToTheEnd. The
        // steps capture these locals by reference, which holds because the whole script runs
        // before this method returns.
        BackRun r;
        Engine::Player player;
        EXPECT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("PanelBackScript");
        // Keeps the script's node alive if the app loads another scene while the steps are still
        // running.
        Engine::Object::DontDestroyOnLoad(node);
        auto* s = node->AddComponent<WindowStepScript>();
        TestSupport::ScreenPicture up, back;
        Engine::Vector2 rowAt;
        s->Then(
            "the sky up and free", [s] { return s->frame >= 20 && SkyFree(); }, 600, nullptr);
        // The position is worked out when the click is due, as the button does not exist yet while
        // the steps are being queued.
        s->Click([] { return ScreenCentre(InterfaceScript::Instance()->searchButton); });
        // An empty field may have no rows to show, so a settled search panel is enough as well.
        s->Then(
            "the search panel open", [] { return FirstRow("") != nullptr || (Search() && Settled()); }, 300, nullptr);
        s->Type("Sirius");
        s->Then(
            "a first row", [] { return FirstRow("Sirius") != nullptr; }, 300,
            [&] { rowAt = ScreenCentre(FirstRow("Sirius")); });
        s->Click([&] { return rowAt; });
        // Waits for full opacity too, so the button is not clicked or pictured while it is fading
        // in.
        s->Then(
            "the back button up",
            [] {
                auto* b = BackButton();
                return Search() && Search()->IsMinimized() && SkyFree() && b && b->alpha == 1;
            },
            600, nullptr);
        // The caption's own fade and the width's settling.
        s->After(30, [&] {
            auto* b = BackButton();
            r.minimized = Search() && Search()->IsMinimized();
            if (!b) return;
            r.caption = b->CaptionText();
            r.tag = InterfaceScript::Instance()->dialog->ActiveDialogTag();
            r.at = ScreenCentre(b);
            // With a height of 640 the limit is 512 from the bottom, so the centre must lie in the
            // top fifth of the window.
            r.shownOnTop = r.at.y > kH * 0.8f;
            up = TestSupport::CaptureWindow();
            TestSupport::KeepPicture(up, name + "-button");
        });
        // Queues the caller's own steps at this place: after the button's position is recorded and
        // before the wait for the panel.
        comeBack(*s, r);
        s->Then(
            "the panel back", [] { return Search() && !Search()->IsMinimized() && Settled(); }, 600,
            [&] { r.backOpen = true; });
        s->After(20, [&] {
            r.buttonGone = BackButton() == nullptr;
            back = TestSupport::CaptureWindow();
            TestSupport::KeepPicture(back, name + "-back");
        });
        r.timedOut = s->RunToTheEnd(player, kW, kH, 2500);
        player.Quit();
        // The caption's box: the button's middle third, where its text is.
        const int x0 = int(r.at.x) - 40, x1 = int(r.at.x) + 40, y0 = int(r.at.y) - 10, y1 = int(r.at.y) + 10;
        r.captionPixels = CountBright(up, x0, y0, x1, y1);
        r.captionPixelsAfter = CountBright(back, x0, y0, x1, y1);
        return r;
    }

    static void Check(const BackRun& r) {
        // Comes first and ends the check, since after a timeout the later steps did not run and
        // their values would only add noise. The text names the step that was waited for.
        ASSERT_EQ(r.timedOut, "") << "the run waited too long for this";
        EXPECT_TRUE(r.minimized);
        EXPECT_EQ(r.tag, Dialog::PanelBackTag);
        EXPECT_EQ(r.caption, "Back to search") << "the search panel's own caption";
        EXPECT_TRUE(r.shownOnTop) << "the button sits along the top, at " << r.at.y;
        // More than 40 of the box's 80 x 20 = 1600 pixels must be bright, enough to show text
        // without tying the test to a font's exact shapes.
        EXPECT_GT(r.captionPixels, 40) << "no caption drawn on the button";
        EXPECT_TRUE(r.backOpen);
        EXPECT_TRUE(r.buttonGone) << "the button stays once the panel is back";
    }
};

TEST_F(PanelBackWindow, AClickOnTheBackButtonBringsTheMinimisedSearchBack) {
    NOCTILO_NEEDS_DISPLAY();
    const BackRun r =
        Run("panel-back-click", [](WindowStepScript& s, BackRun& run) { s.Click([&run] { return run.at; }); });
    Check(r);
}

TEST_F(PanelBackWindow, EscapeBringsTheMinimisedSearchBack) {
    NOCTILO_NEEDS_DISPLAY();
    const BackRun r = Run("panel-back-escape", [](WindowStepScript& s, BackRun&) { s.Press({SDL_SCANCODE_ESCAPE}); });
    Check(r);
}

TEST_F(PanelBackWindow, ALongPressOnTheSkyClockOpensTheDateAndTimeDrums) {
    NOCTILO_NEEDS_DISPLAY();
    Engine::Player player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("ClockHoldScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* s = node->AddComponent<WindowStepScript>();
    Engine::Vector2 clockAt;
    // This and the mode start with failing values, so the checks at the end cannot pass if the
    // step that sets them never ran.
    bool pickerOpenAfter = true;
    int mode = -1;
    std::string type;
    TestSupport::ScreenPicture before, shown;
    // Looks the alert up anew at each call, because it does not exist until the hold has lasted
    // long enough.
    auto alert = [] { return Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::Alerts::AlertTimePick>(); };
    s->Then(
        "the sky up and free", [s] { return s->frame >= 20 && SkyFree(); }, 600,
        [&] {
            clockAt = ScreenCentre(InterfaceScript::Instance()->timePicker->ClockButton());
            before = TestSupport::CaptureWindow();
        });
    // Mouse events count y from the top: a clock at 600 from the bottom is sent as 640 - 1 - 600 =
    // 39. The pointer moves there in a step of its own before the button goes down.
    s->Then("the press", nullptr, 0, [&] { TestSupport::PushMotion(int(clockAt.x), kH - 1 - int(clockAt.y), false); });
    s->Then("the press", nullptr, 0, [&] { TestSupport::PushButton(true, int(clockAt.x), kH - 1 - int(clockAt.y)); });
    // Held until the drums come: the hold's own time decides, not a count of frames.
    s->Then(
        "the drums", [&] { return alert() != nullptr; }, 600, nullptr);
    // Released at the same spot with the drums already up, which is the case where a plain click
    // on the clock could also open the picker.
    s->Then("the release", nullptr, 0,
            [&] { TestSupport::PushButton(false, int(clockAt.x), kH - 1 - int(clockAt.y)); });
    s->Then(
        "the drums settled",
        [] {
            auto* alerts = Morvane::ServiceInitializer::Instance<AlertManager>();
            return alerts && alerts->IsAlertOpened() && !alerts->IsAnyAnimating();
        },
        300,
        [&] {
            auto* pick = alert();
            mode = pick ? int(pick->Mode()) : -1;
            type = pick ? pick->type : "";
            // Read after the drums have settled, so a picker opened late by the release would be
            // seen.
            pickerOpenAfter = InterfaceScript::Instance()->timePicker->Opened();
        });
    s->After(10, [&] {
        shown = TestSupport::CaptureWindow();
        TestSupport::KeepPicture(shown, "clock-hold-drums");
    });
    std::string timedOut = s->RunToTheEnd(player, kW, kH, 2000);
    player.Quit();
    ASSERT_EQ(timedOut, "") << "the run waited too long for this";
    EXPECT_EQ(type, "SetTime");
    EXPECT_EQ(mode, int(Morvane::Interface::TimePickView::DateAndTime)) << "both the date and the time drums";
    EXPECT_FALSE(pickerOpenAfter) << "the release's click must not leave the picker open behind the drums";
    // The drums' box covers the middle of the window.
    int changed = 0;
    // The middle ninth of the window: 341 columns by 213 rows, or 72633 pixels.
    for (int y = kH / 3; y < kH * 2 / 3; ++y)
        for (int x = kW / 3; x < kW * 2 / 3; ++x) {
            const auto a = before.At(x, y), b = shown.At(x, y);
            // A pixel counts as changed when its channel differences add up to more than 24, so 8
            // + 8 + 8 is still taken as the same. This leaves room for small movements of the sky
            // between the two pictures.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
        }
    // 1024 x 640 / 9 / 3 is 24272, so about a third of the middle must differ.
    EXPECT_GT(changed, kW * kH / 9 / 3) << "no drums drawn over the sky";
}

} // namespace

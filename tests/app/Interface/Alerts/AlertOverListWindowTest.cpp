// The shipped app in a real window, started as the "openvuvoved" shortcut starts
// it: a click on the Vuv Oved panel's date opens the date alert over the panel's
// list of the day's bodies. The list's rows draw through cameras of their own,
// so the alert must draw after them: its box shows the same pixels with the list
// hidden as over it, its backdrop dims the rows, and a click on its Cancel goes
// to the alert, not to the row under it. Real SDL events; pictures are kept.
#include "tests/app/InProcessApp.h"
#include "tests/app/WindowPicture.h"
#include "tests/app/WindowStepScript.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <algorithm>
#include <string>

#include "app/Interface/Alerts/AlertTimePick.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "app/Interface/VuvOvedPanel/VuvOvedList.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Launch/DesktopLaunch.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/MouseManager.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneManager.h"
#include "tests/app/Interface/WindowPanels.h"

namespace {

using AppTestSupport::Navigation;
using AppTestSupport::ScreenCentre;
using Morvane::Interface::Control;
using Morvane::Interface::Alerts::AlertManager;
using Morvane::Noctilo::Alerts::AlertTimePick;
using Morvane::Noctilo::VuvOved::VuvOvedPanel;
using TestSupport::ScreenPicture;
using TestSupport::WindowStepScript;

constexpr int kW = 1024, kH = 640;

// Pixels from the bottom-left, right and top edges excluded.
struct Box {
    int left = 0, bottom = 0, right = 0, top = 0;
    // An empty or inverted box counts as 0 instead of a negative or falsely positive product: left
    // 100 and right 80 give 0.
    int Area() const { return std::max(0, right - left) * std::max(0, top - bottom); }
};

// The inset is taken from each side. A control of 400 by 300 centred at (512, 320) with inset 12
// gives left 324, bottom 182, right 700 and top 458.
Box BoxOf(const Control* c, int inset) {
    const auto at = ScreenCentre(c);
    const int halfW = int(c->size.x / 2) - inset, halfH = int(c->size.y / 2) - inset;
    return {int(at.x) - halfW, int(at.y) - halfH, int(at.x) + halfW, int(at.y) + halfH};
}

// Null until the panel is on top, opened and past its transition, so a step can poll this and then
// rely on a panel at rest.
VuvOvedPanel* OpenPanel() {
    auto* navigation = Navigation();
    auto* panel = navigation ? dynamic_cast<VuvOvedPanel*>(navigation->TopPanel()) : nullptr;
    return panel && panel->IsOpened() && !navigation->IsTransitInProgress() ? panel : nullptr;
}

AlertManager* Alerts() { return Morvane::ServiceInitializer::Instance<AlertManager>(); }

// An alert still animating does not count as open. Pictures taken once this is non-null therefore
// show its final place and size.
AlertTimePick* OpenAlert() {
    auto* alerts = Alerts();
    auto* pick = Engine::SceneObject::FindObjectOfType<AlertTimePick>();
    return pick && alerts && alerts->IsAlertOpened() && !alerts->IsAnyAnimating() ? pick : nullptr;
}

int Brightness(Engine::Color32 c) { return (c.r + c.g + c.b) / 3; }

// The box is clipped to the picture, so a control partly off screen is fine. The limit is strict:
// (200, 180, 100) averages 160 and counts, a plain 150 does not.
int CountBright(const ScreenPicture& p, const Box& b) {
    int n = 0;
    for (int y = std::max(0, b.bottom); y < std::min(p.height, b.top); ++y)
        for (int x = std::max(0, b.left); x < std::min(p.width, b.right); ++x)
            if (Brightness(p.At(x, y)) > 150) ++n;
    return n;
}

// Compares the largest difference in one channel, so a change of hue alone is seen too. A
// difference of 25 counts and 24 does not, which leaves room for slight noise. Clipping uses the
// size of the first picture, so the second must not be smaller.
int CountChanged(const ScreenPicture& a, const ScreenPicture& b, const Box& box) {
    int n = 0;
    for (int y = std::max(0, box.bottom); y < std::min(a.height, box.top); ++y)
        for (int x = std::max(0, box.left); x < std::min(a.width, box.right); ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24) ++n;
        }
    return n;
}

class AlertOverListWindow : public AppTestSupport::InProcessAppTest {
protected:
    AlertOverListWindow() : InProcessAppTest("noctilo-alert-over-list") {}
    // The delivered shortcut is global state and would otherwise still be there for the next test.
    ~AlertOverListWindow() override { Morvane::Noctilo::DesktopLaunch::ResetForTests(); }
};

// The steps are only queued here and run later in RunToTheEnd, in the order they were added. They
// write into the locals below by reference, and the checks come after the run.
TEST_F(AlertOverListWindow, TheDateAlertDrawsOverTheListRowsDimsThemAndTakesItsOwnClick) {
    NOCTILO_NEEDS_DISPLAY();
    Morvane::PlayerPrefsEx::SetBool("ShowTutorialRED", false);
    Morvane::PlayerPrefsEx::SetBool("ShowTutorialCustom", false);
    Engine::Player player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    Morvane::Noctilo::DesktopLaunch::DeliverAtStart({"", "openvuvoved"});
    auto* node = Engine::SceneObject::Create("AlertOverListScript");
    // Keeps the script alive if another scene is loaded during start-up; the queued steps would be
    // lost with its node.
    Engine::Object::DontDestroyOnLoad(node);
    auto* s = node->AddComponent<WindowStepScript>();

    ScreenPicture before, over, hidden;
    Box box, beside;
    // These start as false, so a step that returns early or never runs ends as a failed check.
    bool cancelTakesTheClick = false, alertClosed = false, panelStayed = false;
    Engine::SceneObject* list = nullptr;
    s->Then(
        "the panel with its rows",
        [] {
            // Waits for the picker's button as well as for the rows, because the click step below
            // follows those pointers without testing them.
            auto* panel = OpenPanel();
            return panel && panel->_vuvOvedList && panel->_vuvOvedList->Entries().size() >= 4 && panel->Picker() &&
                   panel->Picker()->_alertButton;
        },
        900, nullptr);
    // Taken with no alert up: the reference for how bright the rows are undimmed.
    s->After(30, [&] {
        before = TestSupport::CaptureWindow();
        TestSupport::KeepPicture(before, "alert-over-list-before");
    });
    s->Click([] { return ScreenCentre(OpenPanel()->Picker()->_alertButton); });
    s->Then(
        "the date alert", [] { return OpenAlert() != nullptr; }, 300, nullptr);
    s->After(20, [&] {
        auto* pick = OpenAlert();
        // Leaving early keeps the picture unset, which the width check after the run reports.
        if (!pick || !pick->boxControl) return;
        over = TestSupport::CaptureWindow();
        TestSupport::KeepPicture(over, "alert-over-list");
        // The rounded corners left out.
        box = BoxOf(pick->boxControl.get(), 12);
        auto* rows = OpenPanel() ? OpenPanel()->_vuvOvedList.get() : nullptr;
        if (!rows) return;
        // The rows left of the box, where only the backdrop lies over them.
        const Box all = BoxOf(rows, 0);
        // The box was inset by 12, so taking off 12 more gives the control's real left edge: 324 -
        // 12 = 312 for a control 400 wide centred at 512.
        beside = {all.left, all.bottom, box.left - 12, all.top};
        list = rows->sceneObject();
        // Hidden while the alert stays up, so that inside the box the two pictures can differ only
        // where rows show through.
        list->SetActive(false);
    });
    s->After(10, [&] {
        hidden = TestSupport::CaptureWindow();
        TestSupport::KeepPicture(hidden, "alert-over-list-hidden");
        // The rows must be back before the click is tested, or there would be nothing under the
        // alert to take it.
        if (list) list->SetActive(true);
    });
    s->After(10, [&] {
        auto* pick = OpenAlert();
        if (!pick || !pick->buttonCancel) return;
        const auto at = ScreenCentre(pick->buttonCancel.get());
        // Asks which control would receive a touch at the centre of Cancel. A child of the button,
        // such as its label, is as good as the button itself.
        Control* hit = Morvane::Interface::MouseManager::ControlAt(at);
        cancelTakesTheClick = hit && (hit == pick->buttonCancel.get() ||
                                      hit->sceneObject()->IsChildOf(pick->buttonCancel->sceneObject()));
    });
    s->Click([] { return ScreenCentre(OpenAlert()->buttonCancel.get()); });
    s->Then(
        "the alert closed",
        [] {
            auto* alerts = Alerts();
            return alerts && !alerts->IsAnyOpened() && !alerts->IsAnyAnimating();
        },
        120,
        [&] {
            alertClosed = true;
            // Had the click gone through to a row, the panel might no longer be the one on top and
            // at rest.
            panelStayed = OpenPanel() != nullptr;
        });
    // Yields the name of the step that waited too long, or an empty string when the queue was
    // finished.
    const std::string timedOut = s->RunToTheEnd(player, kW, kH, 3000);
    // Done before the checks, since a failing ASSERT leaves the test at once.
    player.Quit();

    EXPECT_TRUE(cancelTakesTheClick) << "a touch on the alert's Cancel would go to a list row under it";
    EXPECT_EQ(timedOut, "") << "the run waited too long for this";
    ASSERT_EQ(over.width, kW) << "no picture of the alert";
    ASSERT_EQ(hidden.width, kW);
    ASSERT_GT(box.Area(), 100 * 100) << "the alert's box is not on the screen";
    // Up to one percent may differ: for a box of 300 by 200, fewer than 600 of its 60000 pixels.
    EXPECT_LT(CountChanged(over, hidden, box), box.Area() / 100) << "the list's rows show through the alert's box";
    ASSERT_GT(beside.Area(), 0);
    const int litBefore = CountBright(before, beside);
    // Guards the comparison below, which means nothing without enough bright text to begin with.
    // With 500 bright pixels before, fewer than 50 may remain under the backdrop.
    EXPECT_GT(litBefore, 200) << "no list text beside the box to dim";
    EXPECT_LT(CountBright(over, beside), litBefore / 10) << "the alert's backdrop does not dim the list's rows";
    EXPECT_TRUE(alertClosed) << "the click on Cancel did not close the alert";
    EXPECT_TRUE(panelStayed) << "the click on Cancel reached the panel under the alert";
}

} // namespace

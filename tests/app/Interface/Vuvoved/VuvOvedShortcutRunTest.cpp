// The shipped app in process, started as the "openvuvoved" shortcut starts it:
// the start opens the shipped "VuvOved" scene instead of the sky, its Vuv Oved
// panel lists the day's bodies over the scene's own clock and place, and the
// panel's back button leaves for the sky scene.
#include "tests/app/InProcessApp.h"
#include "tests/app/PictureMeasure.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Interface/Alerts/AlertTimePick.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "app/Interface/VuvOvedPanel/VuvOvedList.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Launch/DesktopLaunch.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/Controls/TimePickView.h"
#include "common/Interface/NavigationBar.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/IObjects.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::VuvOved::VuvOvedPanel;

// The picture checks below count pixels, so their thresholds belong to this size.
constexpr int kWidth = 1024, kHeight = 576;

class VuvOvedShortcutRun : public AppTestSupport::InProcessAppTest {
protected:
    VuvOvedShortcutRun() : InProcessAppTest("noctilo-vuvoved-shortcut") {}
    // The launch state is static and would reach the next test in this process, so it is reset.
    // The home folder, which holds the pictures, is removed only after a pass; after a failure it
    // stays to be looked at.
    ~VuvOvedShortcutRun() override {
        Morvane::Noctilo::DesktopLaunch::ResetForTests();
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(home_);
    }
};

// Gives the panel only when it is on top of the navigation stack, opened and no longer in transit,
// and null otherwise, also while no navigation manager is registered. The test asks again after
// each run of frames and doesn't rely on an old pointer.
VuvOvedPanel* OpenPanel() {
    auto* stack = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
    auto* panel = stack ? dynamic_cast<VuvOvedPanel*>(stack->TopPanel()) : nullptr;
    return panel && panel->IsOpened() && !stack->IsTransitInProgress() ? panel : nullptr;
}

TEST_F(VuvOvedShortcutRun, TheShortcutOpensTheVuvOvedSceneAndItsBackButtonLeavesForTheSky) {
    // Past the first run and its tutorials, as a shortcut's user is.
    Morvane::PlayerPrefsEx::SetBool("ShowTutorialRED", false);
    Morvane::PlayerPrefsEx::SetBool("ShowTutorialCustom", false);
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    // Delivered after the first scene is loaded and before any frame runs, so the start already
    // finds the shortcut waiting.
    Morvane::Noctilo::DesktopLaunch::DeliverAtStart({"", "openvuvoved"});
    auto* node = Engine::SceneObject::Create("VuvOvedShortcutScript");
    // The test crosses from the start scene to VuvOved and then to Sky; without this the node and
    // its frame script would go with the first scene change.
    Engine::Object::DontDestroyOnLoad(node);
    node->AddComponent<FrameScript>();
    // Both are filled inside the condition, in the same frame that ends the wait, so the checks
    // further down speak of the moment the panel was ready.
    std::string sceneWithPanel;
    int entries = 0;
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 30,
        [&] {
            auto* panel = OpenPanel();
            // The scene is checked along with the panel, because a Vuv Oved panel opened over
            // another scene must not count.
            if (!panel || Engine::SceneManager::GetActiveScene().name() != "VuvOved") return false;
            sceneWithPanel = Engine::SceneManager::GetActiveScene().name();
            // The list may not be there yet when the panel opens; 0 entries keeps the wait going.
            entries = panel->_vuvOvedList ? static_cast<int>(panel->_vuvOvedList->Entries().size()) : 0;
            return entries > 0;
        },
        "vuvoved-scene.png"))
        << "no Vuv Oved panel with entries in the shortcut's scene; active scene: "
        << Engine::SceneManager::GetActiveScene().name();
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 60, "vuvoved-scene.png")));
    EXPECT_EQ(sceneWithPanel, "VuvOved");
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Sky").IsValid()) << "the sky scene came up as well";
    EXPECT_GE(entries, 4) << "the Sun, the Moon, the Milky Way centre and planets";
    // The panel drawn over the scene: its cards are lighter than the scene's dark ground.
    const auto picture = AppTestSupport::ReadPicture(home_ / "vuvoved-scene.png");
    ASSERT_EQ(picture.width, kWidth);
    // The count starts at 576 / 8 = 72, which leaves that strip out. Of the remaining 1024 * 504 =
    // 516096 pixels, 2000 is about 0.4 percent: enough for text, and little enough not to depend
    // on the day's list.
    const int lit =
        AppTestSupport::CountPixels(picture, {0, kHeight / 8, kWidth, kHeight}, AppTestSupport::Brighter(150));
    EXPECT_GT(lit, 2000) << "the Vuv Oved panel's names and times are not drawn";

    // The day's drums: the date picker's alert over this scene, date drums only, as wide as they are.
    auto* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Picker(), nullptr);
    ASSERT_NE(panel->Picker()->_alertButton, nullptr);
    panel->Picker()->_alertButton->OnClick({});
    // Looked up anew on every call, since the alert appears only some frames after the click.
    auto alert = [] { return Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::Alerts::AlertTimePick>(); };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10,
        [&] {
            // Waits for the alert to exist, to be open and to have stopped moving, so the picture
            // and the sizes below are of its final state.
            auto* alerts = Morvane::ServiceInitializer::Instance<Morvane::Interface::Alerts::AlertManager>();
            return alert() && alerts && alerts->IsAlertOpened() && !alerts->IsAnyAnimating();
        },
        "vuvoved-date.png"))
        << "the date button brought up no drums";
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 10, "vuvoved-date.png")));
    // Kept for looking at.
    std::error_code ignored;
    // Errors from here and from the copy go into the ignored code, so a folder that can't be
    // written doesn't fail the test.
    std::filesystem::create_directories(NOCTILO_TEST_PICTURES, ignored);
    std::filesystem::copy_file(home_ / "vuvoved-date.png",
                               std::filesystem::path(NOCTILO_TEST_PICTURES) / "vuvoved-date-drums.png",
                               std::filesystem::copy_options::overwrite_existing, ignored);
    auto* pick = alert();
    EXPECT_EQ(pick->Mode(), Morvane::Interface::TimePickView::Date);
    auto* drums = pick->timePickView ? pick->timePickView->timePicker : nullptr;
    ASSERT_NE(drums, nullptr);
    // The right edge of the day drum is its left border plus its own width, and the picker must
    // end there. With a border at 200 and a width of 100 the picker would be 300 wide; any more
    // would be room kept for the hidden time drums.
    EXPECT_FLOAT_EQ(drums->DesignSize.x, drums->Day->BorderMin.x + drums->Day->DesignSize.x)
        << "the picker is not as wide as the date drums";
    // activeSelf looks at the drum's own switch, so this fails if only a parent were off.
    EXPECT_FALSE(drums->Colon->sceneObject()->activeSelf());
    EXPECT_FALSE(drums->Hour->sceneObject()->activeSelf());
    pick->buttonCancel->OnClick({});
    // Closing takes frames too. The panel must be on top and at rest again before its back button
    // is used.
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10,
        [] {
            auto* alerts = Morvane::ServiceInitializer::Instance<Morvane::Interface::Alerts::AlertManager>();
            return alerts && !alerts->IsAnyOpened() && OpenPanel();
        },
        "vuvoved-date-closed.png"));

    panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    auto* bar = panel->_navigationBar.get();
    ASSERT_NE(bar, nullptr);
    auto* back = bar->GetLeftControl<Morvane::Interface::Button>("BackButton");
    ASSERT_NE(back, nullptr);
    // The handler is called directly, so this covers what the button does and not whether a
    // pointer can reach it.
    back->OnClick({});
    // EXPECT lets the test go on, so the later checks still report what did come up.
    EXPECT_TRUE(RunUntil(
        player, kWidth, kHeight, 30, [] { return Engine::SceneManager::GetActiveScene().name() == "Sky"; },
        "vuvoved-left.png"))
        << "going back from Vuv Oved did not load the sky";
    // The sky's own core took over: the main screen comes up over a drawn sky.
    EXPECT_TRUE(RunUntil(
        player, kWidth, kHeight, 30,
        [] {
            // The screen alone is not enough: it must have its sky and viewer, and the objects
            // service must be registered, before the picture is worth measuring.
            auto* screen = Morvane::Noctilo::InterfaceScript::Instance();
            return screen && screen->sky && screen->viewer &&
                   Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
        },
        "vuvoved-left.png"));
    // Runs on after the parts exist, since being created doesn't yet mean being drawn.
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 120, "vuvoved-left.png")));
    const auto sky = AppTestSupport::ReadPicture(home_ / "vuvoved-left.png");
    EXPECT_GT(AppTestSupport::CountPixels(sky, {}, AppTestSupport::Brighter(120)), 500)
        << "nothing of the sky or its main screen is drawn after Vuv Oved";
    player.Quit();
}

} // namespace

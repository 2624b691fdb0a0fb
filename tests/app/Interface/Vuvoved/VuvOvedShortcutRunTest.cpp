// The shipped app in process, started as the "openvuvoved" shortcut starts it:
// the start opens the shipped "VuvOved" scene instead of the sky, its Vuv Oved
// panel lists the day's bodies over the scene's own clock and place, and the
// panel's back button leaves for the sky scene.
#include "tests/app/InProcessApp.h"
#include "tests/app/PictureMeasure.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/VuvOvedPanel/VuvOvedList.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Launch/DesktopLaunch.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/NavigationBar.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/Base/IObjects.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::VuvOved::VuvOvedPanel;

constexpr int kWidth = 1024, kHeight = 576;

class VuvOvedShortcutRun : public AppTestSupport::InProcessAppTest {
protected:
    VuvOvedShortcutRun() : InProcessAppTest("noctilo-vuvoved-shortcut") {}
    ~VuvOvedShortcutRun() override {
        Morvane::Noctilo::DesktopLaunch::ResetForTests();
        std::filesystem::remove_all(home_);
    }
};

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
    Morvane::Noctilo::DesktopLaunch::DeliverAtStart({"", "openvuvoved"});
    auto* node = Engine::SceneObject::Create("VuvOvedShortcutScript");
    Engine::Object::DontDestroyOnLoad(node);
    node->AddComponent<FrameScript>();
    std::string sceneWithPanel;
    int entries = 0;
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 30,
        [&] {
            auto* panel = OpenPanel();
            if (!panel || Engine::SceneManager::GetActiveScene().name() != "VuvOved") return false;
            sceneWithPanel = Engine::SceneManager::GetActiveScene().name();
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
    const int lit =
        AppTestSupport::CountPixels(picture, {0, kHeight / 8, kWidth, kHeight}, AppTestSupport::Brighter(150));
    EXPECT_GT(lit, 2000) << "the Vuv Oved panel's names and times are not drawn";

    auto* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    auto* bar = panel->_navigationBar.get();
    ASSERT_NE(bar, nullptr);
    auto* back = bar->GetLeftControl<Morvane::Interface::Button>("BackButton");
    ASSERT_NE(back, nullptr);
    back->OnClick({});
    EXPECT_TRUE(RunUntil(
        player, kWidth, kHeight, 30, [] { return Engine::SceneManager::GetActiveScene().name() == "Sky"; },
        "vuvoved-left.png"))
        << "going back from Vuv Oved did not load the sky";
    // The sky's own core took over: the main screen comes up over a drawn sky.
    EXPECT_TRUE(RunUntil(
        player, kWidth, kHeight, 30,
        [] {
            auto* screen = Morvane::Noctilo::InterfaceScript::Instance();
            return screen && screen->sky && screen->viewer &&
                   Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
        },
        "vuvoved-left.png"));
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 120, "vuvoved-left.png")));
    const auto sky = AppTestSupport::ReadPicture(home_ / "vuvoved-left.png");
    EXPECT_GT(AppTestSupport::CountPixels(sky, {}, AppTestSupport::Brighter(120)), 500)
        << "nothing of the sky or its main screen is drawn after Vuv Oved";
    player.Quit();
}

} // namespace

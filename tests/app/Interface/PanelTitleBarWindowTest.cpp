// The shipped app in a real window: the places list opened from the menu's hook,
// scrolled down with the wheel, comes back to its top with a click on the bar's
// title, as every panel's title bar does. Every event is a real SDL event.
#include "tests/app/InProcessApp.h"
#include "tests/app/WindowPicture.h"
#include "tests/app/WindowStepScript.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <string>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Location/LocationList.h"
#include "app/Interface/Location/LocationListPanel.h"
#include "app/Interface/Navigation/DI2NavigationBar.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Scene/SceneManager.h"
#include "tests/app/Interface/WindowPanels.h"

namespace {

using AppTestSupport::Navigation;
using AppTestSupport::ScreenCentre;
using Morvane::Interface::Control;
using Morvane::Noctilo::DI2NavigationBar;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Menu::LocationListPanel;
using TestSupport::WindowStepScript;
namespace Nav = Morvane::Noctilo::Navigation;

constexpr int kW = 640, kH = 800;

LocationListPanel* Places() {
    auto* navigation = Navigation();
    auto* panel = navigation ? dynamic_cast<LocationListPanel*>(navigation->TopPanel()) : nullptr;
    return panel && panel->IsOpened() && !navigation->IsTransitInProgress() ? panel : nullptr;
}

class PanelTitleBarWindow : public AppTestSupport::InProcessAppTest {
protected:
    PanelTitleBarWindow() : InProcessAppTest("noctilo-title-bar-" + std::to_string(getpid())) {}
    ~PanelTitleBarWindow() override { InterfaceScript::Panels() = {}; }
};

TEST_F(PanelTitleBarWindow, AClickOnThePlacesListsTitleScrollsItBackToTheTop) {
    NOCTILO_NEEDS_DISPLAY();
    Engine::Player player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("TitleBarScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* s = node->AddComponent<WindowStepScript>();
    bool appBar = false, titled = false;
    float scrolled = 0, afterTap = -1;
    Engine::Vector2 listAt, titleAt;
    s->Then(
        "the sky up", [s] { return s->frame >= 20 && InterfaceScript::Instance() && Navigation(); }, 600,
        [] { InterfaceScript::Panels().OpenLocationList(); });
    s->Then(
        "the places list", [] { return Places() && Places()->List() && Places()->List()->totalSpace > 2 * kH; }, 600,
        [&] {
            auto* bar = dynamic_cast<DI2NavigationBar*>(Places()->Bar());
            appBar = bar != nullptr;
            titled = bar && bar->Title() && bar->Title()->_button;
            listAt = ScreenCentre(Places()->List());
            if (titled) titleAt = ScreenCentre(bar->Title()->_button.get());
        });
    // The wheel's glide is shorter when frames come slowly (a loaded machine): turn until the list is well down.
    for (int i = 0; i < 40; ++i)
        s->Then("the wheel", nullptr, 0, [&] {
            if (Places() && Places()->List()->scrollPosition <= 150)
                TestSupport::PushWheel(int(listAt.x), kH - 1 - int(listAt.y), -3);
        });
    s->Then(
        "scrolled down", [] { return Places() && Places()->List()->scrollPosition > 100; }, 300,
        [&] { scrolled = Places()->List()->scrollPosition; });
    s->After(20, nullptr);
    s->Click([&] { return titleAt; });
    s->Then(
        "back at the top", [] { return Places() && Places()->List()->scrollPosition <= 0.5f; }, 300,
        [&] { afterTap = Places()->List()->scrollPosition; });
    s->After(5, [] { TestSupport::KeepPicture(TestSupport::CaptureWindow(), "places-title-tap"); });
    s->Then("the end", nullptr, 0, [] { Engine::Application::Quit(); });
    Engine::WindowHost::Options o;
    o.width = kW;
    o.height = kH;
    o.maxFrames = 2000;
    Engine::WindowHost::Run(player, o);
    std::string timedOut = s->timedOut;
    if (timedOut.empty() && !s->Done()) timedOut = "the frame limit";
    player.Quit();
    EXPECT_TRUE(appBar) << "the places list's bar is the app bar";
    EXPECT_TRUE(titled) << "its title has a tap area";
    ASSERT_EQ(timedOut, "") << "the run waited too long for this";
    EXPECT_GT(scrolled, 100);
    EXPECT_LE(afterTap, 0.5f);
}

} // namespace

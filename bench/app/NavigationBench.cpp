// CPU time per frame of the navigation stack while a panel opens over the main
// screen and goes back, on a 1080 x 1920 screen: each iteration is one frame
// (player step with layout, routines and the transition's progress).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Interface/Navigation/AnimationController.h"
#include "app/Interface/Navigation/MainScreen.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/NavigationPanel.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Template.h"

namespace {

namespace Nav = Morvane::Noctilo::Navigation;
using Morvane::Interface::Control;

// Adds nothing to its base; it exists as a type of its own so that SetPanelTemplate can tie the
// menu's template to it.
struct MenuPanel : Nav::NavigationPanel {};
// Names MenuPanel as its panel, which is how opening this state leads to the menu's template.
struct MenuState : Morvane::BasePanelState<MenuPanel> {};

// A right-hand menu of 40 rows of two controls, as a typical screen.
void BuildMenu(Engine::SceneObject& root) {
    auto* p = root.AddComponent<MenuPanel>();
    p->Anchor = {Control::MAX_SIDE, Control::BOTH_SIDE};
    p->forcedScale = 3;
    p->animationType = Nav::AnimationType::Right;
    for (int i = 0; i < 40; ++i) {
        auto* row = Engine::SceneObject::Create("Row", &root)->AddComponent<Control>();
        row->forcedScale = 3;
        row->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        row->DesignSize = {0, 44};
        // Stacks the rows without gaps, since the offset grows by the row height of 44: row 0 sits
        // at 0, row 1 at 44 and row 39 at 1716. The cast is needed because braces don't allow an
        // int variable to narrow to float.
        row->BorderMax = {0, static_cast<float>(44 * i)};
        for (int k = 0; k < 2; ++k) {
            auto* c = Engine::SceneObject::Create("Item", row->sceneObject())->AddComponent<Control>();
            c->forcedScale = 3;
            // The first item goes to the row's minimum side and the second to its maximum side,
            // both centred vertically.
            c->Anchor = {k ? Control::MAX_SIDE : Control::MIN_SIDE, Control::CENTER};
            c->DesignSize = {40, 40};
        }
    }
}

void BM_PanelOpenAndBackFrame(benchmark::State& state) {
    Engine::Screen::SetSize(1080, 1920);
    Engine::Screen::SetDpi(420);
    Morvane::Device::ResetDPI();
    Morvane::ServiceInitializer::ClearAll();
    auto player = std::make_unique<Engine::HeadlessPlayer>();
    auto* manager = Engine::SceneObject::Create("Services")->AddComponent<Nav::NavigationManager>();
    Morvane::ServiceInitializer::RegisterInstance<Nav::NavigationManager>(manager);
    auto* root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
    root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* hostNode = Engine::SceneObject::Create("MainScreen", root->sceneObject());
    // The host stays inactive while its children and fields are put in place, so that whatever it
    // does on activation finds the controller and the content already set.
    hostNode->SetActive(false);
    auto* controller = Engine::SceneObject::Create("Controller", hostNode)->AddComponent<Nav::AnimationController>();
    controller->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* content = Engine::SceneObject::Create("Content", hostNode)->AddComponent<Control>();
    content->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* host = hostNode->AddComponent<Nav::MainScreen>();
    host->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    host->_animationController = controller;
    host->_rootContent = content;
    hostNode->SetActive(true);
    Engine::Template::RegisterBuilder("Bench/Navigation/Menu", BuildMenu);
    manager->SetPanelTemplate<MenuPanel>(Engine::Template::Load("Bench/Navigation/Menu"));
    player->Step(1.0 / 60);

    int frames = 0;
    for (auto _ : state) {
        // During a transition the stack is left alone and the frame just advances it. Once it
        // ends, a stack of one means the main screen is alone and the menu is opened; otherwise
        // the menu goes back. The run thus alternates between the two directions, and the calls to
        // Open and Back count in the frame that makes them.
        if (!manager->IsTransitInProgress()) {
            if (manager->OpenedStack().size() == 1) manager->Open(std::make_shared<MenuState>());
            else manager->Back();
        }
        // The root is a plain Control, so its layout is asked for by hand before each step.
        root->Layout(nullptr);
        player->Step(1.0 / 60);
        ++frames;
    }
    state.counters["frames"] = frames;
    // The player goes first, then the registry with its pointer to the manager, then the cached
    // menu template and the screen settings.
    player.reset();
    Morvane::ServiceInitializer::ClearAll();
    Engine::Template::ClearCache();
    Engine::Screen::ResetForTests();
}
BENCHMARK(BM_PanelOpenAndBackFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// CPU time per frame of the main screen on a 1920 x 1080 screen: each iteration
// is one frame of the screen alone (touch router, keys, fades, button rules,
// layout of its buttons), first with nothing moving, then with the buttons
// fading back in as after a panel closed, then with two bars sliding.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/Interface/InterfaceScript.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Spinner.h"
#include "common/Interface/MouseManager.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Template.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::InterfaceScript;

struct Screen {
    std::unique_ptr<Engine::HeadlessPlayer> player;
    InterfaceScript* screen = nullptr;

    Screen() {
#ifdef NOCTILO_SOURCE_DIR
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
#endif
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Engine::Screen::SetSize(1920, 1080);
        Engine::Screen::SetDpi(96);
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        player = std::make_unique<Engine::HeadlessPlayer>();
        auto* root = Engine::SceneObject::Create("Interface");
        root->SetLayer(Engine::LayerMask::NameToLayer("UI"));
        auto* zone = Engine::SceneObject::Create("SafeZone", root);
        auto* safe = zone->AddComponent<Control>();
        safe->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen = root->AddComponent<InterfaceScript>();
        screen->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen->_safeZoneControl = safe;
        // Every button that can show, shows.
        InterfaceScript::Panels().OpenSearch = [] {};
        InterfaceScript::Panels().OpenMenu = [] {};
        for (int i = 0; i < 60; ++i) player->Step(1.0 / 60.0);
    }
    ~Screen() {
        player->Quit();
        InterfaceScript::Panels() = {};
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Interface::MouseManager::ResetForTests();
    }
};

void BM_MainScreenFrameAtRest(benchmark::State& state) {
    Screen s;
    for (auto _ : state) s.player->Step(1.0 / 60.0);
}
BENCHMARK(BM_MainScreenFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_MainScreenFrameWhileButtonsFade(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        for (Control* c : s.screen->basicControls) c->alpha = 0.5f;
        s.player->Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_MainScreenFrameWhileButtonsFade)->Unit(benchmark::kMicrosecond);

// The spectrum drum sliding in at the left edge and the time drum out at the right, held
// halfway, as when the picker closes with the spectrum switched on.
void BM_MainScreenFrameWhileBarsSlide(benchmark::State& state) {
    Morvane::Noctilo::States::isSpectrumBarVisible = true;
    Screen s;
    auto* spectrum = s.screen->spectrumBar;
    auto* drum = s.screen->timeSpinner;
    for (auto _ : state) {
        if (spectrum) spectrum->BorderMin.x = -spectrum->DesignSize.x / 2;
        if (drum) drum->BorderMax.x = -drum->DesignSize.x / 2;
        s.player->Step(1.0 / 60.0);
    }
    Morvane::Noctilo::States::isSpectrumBarVisible = false;
}
BENCHMARK(BM_MainScreenFrameWhileBarsSlide)->Unit(benchmark::kMicrosecond);

} // namespace

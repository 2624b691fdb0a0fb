// Every-frame costs of the interface toolkit: the layout pass over a large tree
// with nothing changed and after a screen-size change, and the touch router's
// hit test at a gesture begin.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputManagers/IInputManager.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/MouseManager.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::MouseManager;

// Presses and lifts one finger on alternate frames.
class Tapping : public Morvane::InputCapture::IInputManager {
public:
    // Set by the benchmark between updates; the touch count and mouse button 0 both follow it, so
    // the two views of the finger agree.
    bool down = false;
    bool Prepare() override { return true; }
    bool HideInterface() override { return false; }
    std::optional<std::string> EditTextString() override { return std::nullopt; }
    int TouchCount() override { return down ? 1 : 0; }
    bool AnyKeyDown() override { return false; }
    bool AnyKey() override { return false; }
    // A fixed point, so the hit test gets the same question at each press.
    Engine::Vector3 MousePosition() override { return {500, 500, 0}; }
    bool GetMouseButton(int b) override { return b == 0 && down; }
    float GetAxis(const std::string&) override { return 0; }
    float GetAxisRaw(const std::string&) override { return 0; }
    bool GetKey(Engine::KeyCode) override { return false; }
    Morvane::Touch GetTouch(int) override { return {}; }
};

// A root filling the screen with `groups` panels of `perGroup` children each;
// panels stretch, children sit at alternating anchors.
Control* BuildTree(int groups, int perGroup, bool touchable) {
    // A null parent makes a root node; otherwise the control hangs under the given one. The fixed
    // scale keeps the tree independent of the host's screen density.
    auto make = [](const char* name, Engine::SceneObject* parent) {
        auto* c = Engine::SceneObject::Create(name, parent)->AddComponent<Control>();
        c->forcedScale = 2;
        return c;
    };
    Control* root = make("Root", nullptr);
    root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    for (int g = 0; g < groups; ++g) {
        Control* panel = make("Panel", root->sceneObject());
        panel->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
        panel->DesignSize = {0, 40};
        // Panels are 40 high but start only 2 apart, so neighbours overlap: panel 3 starts at 6
        // and panel 4 at 10 minus 2, which is 8.
        panel->BorderMin = {4, static_cast<float>(g * 2)};
        panel->BorderMax = {4, 0};
        for (int i = 0; i < perGroup; ++i) {
            Control* item = make("Item", panel->sceneObject());
            // Odd items hang on the minimum side and even ones on the maximum side. Both borders
            // get the same value, so the inset is i whichever side is used: item 3 sits 3 in from
            // one side, item 4 sits 4 in from the other.
            item->Anchor = {i % 2 ? Control::MIN_SIDE : Control::MAX_SIDE, Control::CENTER};
            item->DesignSize = {20, 20};
            item->BorderMin = {static_cast<float>(i), 0};
            item->BorderMax = {static_cast<float>(i), 0};
            if (touchable) item->MouseControl(true);
        }
    }
    return root;
}

// Holds the screen size and the player for one benchmark. Declare it first, so that the player
// exists before any control is created.
struct Scene {
    Scene() {
        Engine::Screen::SetSize(1080, 1920);
        player = std::make_unique<Engine::HeadlessPlayer>();
    }
    ~Scene() {
        // Members are destroyed after the destructor's body, so the player is dropped by hand here
        // to end it while the touch router and the services still exist.
        player.reset();
        MouseManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
    }
    std::unique_ptr<Engine::HeadlessPlayer> player;
};

void BM_LayoutUnchanged1000(benchmark::State& state) {
    Scene scene;
    Control* root = BuildTree(40, 24, false); // 1 + 40 + 960 controls
    // The first pass computes the sizes outside the timing, so the loop measures a tree in which
    // nothing has changed.
    root->Layout(nullptr);
    for (auto _ : state) root->Layout(nullptr);
    // One item is one control: 1 root + 40 panels + 40 x 24 items = 1001, so the reported rate is
    // controls per second.
    state.SetItemsProcessed(state.iterations() * 1001);
}
BENCHMARK(BM_LayoutUnchanged1000)->Unit(benchmark::kMicrosecond);

void BM_LayoutAfterScreenResize1000(benchmark::State& state) {
    Scene scene;
    Control* root = BuildTree(40, 24, false);
    root->Layout(nullptr);
    bool turned = false;
    for (auto _ : state) {
        // Flipping before the size is set makes the first iteration a real change from the 1080 x
        // 1920 layout above, and each later one a change from the one before.
        turned = !turned;
        Engine::Screen::SetSize(turned ? 1920 : 1080, turned ? 1080 : 1920);
        root->Layout(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 1001);
}
BENCHMARK(BM_LayoutAfterScreenResize1000)->Unit(benchmark::kMicrosecond);

void BM_HitTestAtBegin500(benchmark::State& state) {
    Scene scene;
    Tapping input;
    // Registered by address and before the first update, so the changes made to the flag in the
    // loop reach the router.
    Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&input);
    Control* root = BuildTree(25, 20, true); // 500 touchable controls
    root->Layout(nullptr);
    for (auto _ : state) {
        // A begin needs an earlier update with no finger down. The lift below provides it outside
        // the timing; without it, the second iteration would measure a held finger instead of a
        // new press.
        input.down = true;
        MouseManager::Update(); // the begin: one hit test
        state.PauseTiming();
        input.down = false;
        MouseManager::Update();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HitTestAtBegin500)->Unit(benchmark::kMicrosecond);

} // namespace

// CPU time of the first-run intro on a 1920 x 1080 screen: one layout of all
// pages with the star and comet fields generated afresh, and one frame while
// the location page gives way to the notification page.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/Interface/Intro/IntroParallaxAnimatorNew.h"
#include "app/Interface/Intro/IntroParallaxNew.h"
#include "app/Interface/Intro/IntroParallaxPage.h"
#include "app/NoctiloTypes.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Control.h"
#include "common/Utils.h"
#include "platform/Core/Random.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::IntroPage;
using Morvane::Noctilo::IntroParallaxNew;

struct IntroScene {
    std::unique_ptr<Engine::HeadlessPlayer> player;
    Control* root = nullptr;
    IntroParallaxNew* intro = nullptr;

    IntroScene() {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Engine::Screen::SetSize(1920, 1080);
        Engine::Screen::SetDpi(160);
        Morvane::Device::ResetDPI();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Noctilo::NoctiloTypes::Register();
        Engine::Random::InitState(54);
        player = std::make_unique<Engine::HeadlessPlayer>();
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        intro = Morvane::Utils::CreateComponent<IntroParallaxNew>(IntroParallaxNew::kTemplatePath);
        intro->sceneObject()->transform()->SetParent(root->sceneObject()->transform(), false);
        intro->Morvane::Interface::Panel::Open();
        Frame();
        Frame();
    }
    void Frame() {
        root->Layout(nullptr);
        player->Step(1.0 / 60);
    }
};

void BM_IntroLayoutWithFields(benchmark::State& state) {
    IntroScene scene;
    const Engine::Vector2 size = scene.intro->get_size(true);
    for (auto _ : state) {
        scene.intro->_animator->LayoutPages(IntroPage::Location, size.x, size.y, true);
        benchmark::DoNotOptimize(scene.intro->_animator->_pages[0].get());
    }
}
BENCHMARK(BM_IntroLayoutWithFields)->Unit(benchmark::kMillisecond);

void BM_IntroPageChangeFrame(benchmark::State& state) {
    IntroScene scene;
    auto* animator = scene.intro->_animator.get();
    IntroPage from = IntroPage::Location, to = IntroPage::Notification;
    int changes = 0, moving = 0;
    for (auto _ : state) {
        moving += animator->IsAnimating() ? 1 : 0;
        if (!animator->IsAnimating()) {
            ++changes;
            // Back and forth between the two pages, every frame part of a change.
            scene.intro->_prevPage = from;
            scene.intro->_nextPage = to;
            scene.intro->_needLayout = scene.intro->_needAnimation = true;
            std::swap(from, to);
        }
        scene.Frame();
    }
    // Frames per change, to show that the frames measured are frames of a change.
    state.counters["frames_per_change"] = changes ? double(moving) / changes : 0;
}
BENCHMARK(BM_IntroPageChangeFrame)->Unit(benchmark::kMillisecond);

} // namespace

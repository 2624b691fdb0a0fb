// One fling of a 10,000-row list of labelled rows on a 1080 x 1920 screen, from
// rest to stop: the CPU time of each frame's layout, virtualisation and
// recycling (the list's glide step included). No GPU is timed here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"
#include "platform/Text/FontCatalog.h"
#include "platform/Text/TextMesh.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::ListControl;

// Rows of 56 points with one label each, handed back to a pool when they leave the view.
class LabelList : public ListControl {
public:
    std::shared_ptr<Engine::Font> font;
    std::vector<Control*> pool;

    int ItemCount(int) override { return 10000; }
    float GetItemSpace(int, int) override { return 56; }
    Control* CreateItem(int, int index) override {
        Control* row = nullptr;
        if (!pool.empty()) {
            row = pool.back();
            pool.pop_back();
        } else {
            auto* node = Engine::SceneObject::Create("Row");
            node->SetActive(false);
            row = node->AddComponent<Control>();
            row->forcedScale = forcedScale;
            row->Anchor = {BOTH_SIDE, CENTER};
            auto* label = Engine::SceneObject::Create("Label", node)->AddComponent<Engine::TextMesh>();
            label->SetFont(font);
            label->SetFontSize(42);
            label->SetCharacterSize(10);
        }
        row->sceneObject()->GetChild(0)->GetComponent<Engine::TextMesh>()->SetText("Row " + std::to_string(index));
        return row;
    }
    bool WillItemDestroy(Control* c, int, int) override {
        pool.push_back(c);
        return false;
    }
};

void BM_ListFlingFrame(benchmark::State& state) {
    auto file = Engine::FontCatalog::FindFileNamed("DejaVuSans.ttf");
    if (!file) {
        state.SkipWithError("system fonts missing");
        return;
    }
    Engine::Screen::SetSize(1080, 1920);
    Engine::HeadlessPlayer player;
    auto font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*file}, 42, "DejaVu Sans");
    auto* root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
    root->forcedScale = 3;
    root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* list = Engine::SceneObject::Create("List", root->sceneObject())->AddComponent<LabelList>();
    list->forcedScale = 3;
    list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    list->font = font;
    for (int i = 0; i < 3; ++i) {
        root->Layout(nullptr);
        player.Step(1.0 / 60);
    }
    std::vector<double> frames;
    for (auto _ : state) {
        // A strong fling from rest: 8,000 points per second.
        list->OnSlide({540, 960}, {0, 8000.0f * 3 / 60}, 1.0f / 60);
        for (int i = 0; i < 2000 && list->releaseTime != 0; ++i) {
            auto start = std::chrono::steady_clock::now();
            root->Layout(nullptr);
            player.Step(1.0 / 60);
            for (auto& [k, ref] : list->VisibleItems())
                if (ref) ref->sceneObject()->GetChild(0)->GetComponent<Engine::TextMesh>()->UpdateMesh();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        list->ScrollToPos(0, false, false);
        root->Layout(nullptr);
        player.Step(1.0 / 60);
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["worst_ms"] = frames.back();
        state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
    }
    Engine::Object::DestroyImmediate(root->sceneObject());
    Engine::Screen::ResetForTests();
}
BENCHMARK(BM_ListFlingFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

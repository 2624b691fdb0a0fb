// One fling of a 10,000-row list of labelled rows on a 1080 x 1920 screen, from
// rest to stop: the CPU time of each frame's layout, virtualisation and
// recycling (the list's glide step included), and beside it the whole frame
// drawn headless by the GPU, waited for to the last pixel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Resources/Resources.h"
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
    // Rows out of view and ready for reuse. These are plain pointers that don't own the rows.
    std::vector<Control*> pool;

    int ItemCount(int) override { return 10000; }
    float GetItemSpace(int, int) override { return 56; }
    // Takes the row returned last, or builds one when the pool is empty. Building thus stops once
    // enough rows exist to cover the view, and a long fling mostly changes texts.
    Control* CreateItem(int, int index) override {
        Control* row = nullptr;
        if (!pool.empty()) {
            row = pool.back();
            pool.pop_back();
        } else {
            auto* node = Engine::SceneObject::Create("Row");
            // Inactive while its parts are added, so it isn't run or drawn half built. This method
            // doesn't switch it on; that is left to the caller.
            node->SetActive(false);
            row = node->AddComponent<Control>();
            row->forcedScale = forcedScale;
            row->Anchor = {BOTH_SIDE, CENTER};
            auto* label = Engine::SceneObject::Create("Label", node)->AddComponent<Engine::TextMesh>();
            label->SetFont(font);
            label->SetFontSize(42);
            label->SetCharacterSize(10);
        }
        // Runs for new and reused rows alike, since a reused one still has the text of its former
        // index. It relies on the label being the row's first child.
        row->sceneObject()->GetChild(0)->GetComponent<Engine::TextMesh>()->SetText("Row " + std::to_string(index));
        return row;
    }
    // False tells the list to leave the row alive, as the pool now holds it. With true, the pool
    // would keep a pointer to a destroyed row.
    bool WillItemDestroy(Control* c, int, int) override {
        pool.push_back(c);
        return false;
    }
};

// The list on a root control, settled for a few frames.
struct Scene {
    Control* root = nullptr;
    LabelList* list = nullptr;
};

Scene BuildScene(Engine::HeadlessPlayer& player, const std::shared_ptr<Engine::Font>& font) {
    Scene s;
    s.root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
    s.root->forcedScale = 3;
    s.root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    s.list = Engine::SceneObject::Create("List", s.root->sceneObject())->AddComponent<LabelList>();
    s.list->forcedScale = 3;
    s.list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Set before the first layout, because CreateItem passes this font on to the labels it builds.
    s.list->font = font;
    for (int i = 0; i < 3; ++i) {
        s.root->Layout(nullptr);
        player.Step(1.0 / 60);
    }
    return s;
}

// Frame times in milliseconds of one fling per iteration; `frame` runs one frame.
void Fling(benchmark::State& state, Scene& s, Engine::HeadlessPlayer& player, const std::function<void()>& frame) {
    // Samples from all iterations are gathered here, so the median and the worst cover the whole
    // run.
    std::vector<double> frames;
    // The slide is given in pixels for one frame: 8000 points x scale 3 / 60 = 400 pixels in 1/60
    // of a second.
    for (auto _ : state) {
        // A strong fling from rest: 8,000 points per second.
        s.list->OnSlide({540, 960}, {0, 8000.0f * 3 / 60}, 1.0f / 60);
        // A release time of 0 means the glide is over. The cap of 2000 frames, about 33 seconds at
        // 60 frames a second, ends the loop should the list not come to rest.
        for (int i = 0; i < 2000 && s.list->releaseTime != 0; ++i) {
            // Frames are timed with a separate clock because the benchmark's own time is for a
            // whole fling, including the return to the top.
            auto start = std::chrono::steady_clock::now();
            frame();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // Goes back to the first row and settles for a frame, so the next fling starts from the
        // same place. These steps aren't in the frame samples.
        s.list->ScrollToPos(0, false, false);
        s.root->Layout(nullptr);
        player.Step(1.0 / 60);
    }
    std::sort(frames.begin(), frames.end());
    // Without samples there is no middle or last element to read. With an even number, the median
    // is the upper of the two middle values: index 2 of 4.
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["worst_ms"] = frames.back();
        // The average number of frames in one fling.
        state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
    }
}

// Null when the font isn't installed; both benchmarks check for that and skip. The size of 42
// matches the one CreateItem gives its labels.
std::shared_ptr<Engine::Font> BenchFont() {
    auto file = Engine::FontCatalog::FindFileNamed("DejaVuSans.ttf");
    if (!file) return nullptr;
    return std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*file}, 42, "DejaVu Sans");
}

void BM_ListFlingFrame(benchmark::State& state) {
    auto font = BenchFont();
    if (!font) {
        state.SkipWithError("system fonts missing");
        return;
    }
    Engine::Screen::SetSize(1080, 1920);
    Engine::HeadlessPlayer player;
    Scene s = BuildScene(player, font);
    Fling(state, s, player, [&] {
        s.root->Layout(nullptr);
        player.Step(1.0 / 60);
        // No renderer is attached in this benchmark, so the label meshes are brought up to date by
        // hand to keep the cost of text in the frame time.
        for (auto& [k, ref] : s.list->VisibleItems())
            if (ref) ref->sceneObject()->GetChild(0)->GetComponent<Engine::TextMesh>()->UpdateMesh();
    });
    Engine::Object::DestroyImmediate(s.root->sceneObject());
    Engine::Screen::ResetForTests();
}
// The count is fixed because one iteration is a whole fling, not a frame.
BENCHMARK(BM_ListFlingFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ListFlingFrameDrawn(benchmark::State& state) {
    auto font = BenchFont();
    auto context = Engine::HeadlessGLContext::Create();
    if (!font || !context) {
        // If both are missing, the fonts are the ones reported.
        state.SkipWithError(font ? "no headless OpenGL context" : "system fonts missing");
        return;
    }
    // The last argument of 0 keeps a value that is already set.
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 0);
    Engine::Resources::Reset();
    Engine::Screen::SetSize(1080, 1920);
    {
        // Locals of this block are destroyed in reverse order, the player before the renderer and
        // device, and all of them before the GL context outside it.
        Engine::GraphicsDevice device;
        Engine::DeviceFrameRenderer renderer(device);
        auto screen = std::make_shared<Engine::RenderTexture>(1080, 1920, 24);
        device.SetScreenTarget(screen);
        Engine::HeadlessPlayer player;
        player.SetRenderer(&renderer);
        auto* cam = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        cam->SetOrthographic(true);
        // The orthographic size is half the view's height: 960 is half of 1920, so one unit is one
        // pixel.
        cam->SetOrthographicSize(960);
        // The camera isn't moved from its starting place, so a negative near plane keeps objects
        // in its own plane inside the view.
        cam->SetNearClipPlane(-100);
        cam->SetFarClipPlane(100);
        cam->SetTargetTexture(screen);
        Scene s = BuildScene(player, font);
        Fling(state, s, player, [&] {
            s.root->Layout(nullptr);
            player.Step(1.0 / 60);
            device.ReadPixels(screen, 0, 0, 1, 1); // waits for the frame to be drawn
        });
        // The renderer is detached before the objects it would draw are destroyed, and the device
        // gives up its target last.
        player.SetRenderer(nullptr);
        Engine::Object::DestroyImmediate(s.root->sceneObject());
        Engine::Object::DestroyImmediate(cam->sceneObject());
        device.SetScreenTarget(nullptr);
    }
    Engine::Screen::ResetForTests();
}
BENCHMARK(BM_ListFlingFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

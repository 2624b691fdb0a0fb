// Costs of the text label with the FreeType measurer: a fresh layout of a
// wrapped paragraph, the unchanged-text fast path, and truncating a long text
// to two lines (truncation measures the whole candidate per character).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/Interface/Controls/SpriteText.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Text/Font.h"

namespace {

using Morvane::Interface::SpriteText;

const std::string kSentence = "The evening sky shows Jupiter low in the east, ";

std::string TextOf(size_t n) {
    std::string s;
    while (s.size() < n) s += kSentence;
    s.resize(n);
    return s;
}

struct LabelScene {
    explicit LabelScene(Engine::Vector2 design) {
        Engine::Screen::SetSize(1080, 1920);
        player = std::make_unique<Engine::HeadlessPlayer>();
        label = Engine::SceneObject::Create("Label")->AddComponent<SpriteText>();
        label->forcedScale = 1;
        label->DesignSize = design;
        label->font.font = Engine::Font::Default();
        label->BaseCharacterSize(16);
        label->Layout(nullptr); // takes its size from the screen
    }
    std::unique_ptr<Engine::HeadlessPlayer> player;
    SpriteText* label = nullptr;
};

// Lays out a text of `length` characters from scratch, again and again (two
// texts alternate, so the label never takes its fast path).
void FreshLayouts(benchmark::State& state, Engine::Vector2 design, size_t length) {
    LabelScene scene(design);
    scene.label->multiline = true;
    const std::string texts[2] = {TextOf(length), TextOf(length - 1) + "."};
    int i = 0;
    for (auto _ : state) {
        scene.label->Text(texts[i ^= 1]);
        scene.label->OnLayout();
        benchmark::DoNotOptimize(scene.label->displayString.data());
    }
    if (scene.label->displayString.empty()) state.SkipWithError("nothing was laid out (no font?)");
    state.counters["lines"] = static_cast<double>(
        1 + std::count(scene.label->displayString.begin(), scene.label->displayString.end(), u'\n'));
}

// 150 characters wrapped at 300 px.
void BM_LabelLayout150At300(benchmark::State& state) { FreshLayouts(state, {300, 1000}, 150); }
BENCHMARK(BM_LabelLayout150At300)->Unit(benchmark::kMicrosecond);

// The layout pass over a label whose text, size and scale did not change.
void BM_LabelUnchanged(benchmark::State& state) {
    LabelScene scene({300, 1000});
    scene.label->multiline = true;
    scene.label->Text(TextOf(150));
    scene.label->OnLayout();
    if (scene.label->displayString.empty()) state.SkipWithError("nothing was laid out (no font?)");
    for (auto _ : state) {
        scene.label->OnLayout();
        benchmark::DoNotOptimize(scene.label->displayString.data());
    }
}
BENCHMARK(BM_LabelUnchanged)->Unit(benchmark::kNanosecond);

// 300 characters cut down to the two lines a 300 x 40 px label holds.
void BM_LabelTruncate300ToTwoLines(benchmark::State& state) { FreshLayouts(state, {300, 40}, 300); }
BENCHMARK(BM_LabelTruncate300ToTwoLines)->Unit(benchmark::kMicrosecond);

} // namespace

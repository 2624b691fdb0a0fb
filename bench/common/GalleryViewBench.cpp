// The full-screen pager's CPU frame on a 1080 x 1920 screen while a finger
// drags it and while it snaps to the next picture, and the gallery grid's
// relayout after a turn of the screen with 300 pictures (rows are made only
// as they come into view).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "common/Interface/GalleryView/GalleryList.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Interface/Orientation.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"

namespace {

using namespace Morvane::Interface;

// A picture source without files: the id is the index in decimal, so GetId and GetIndex undo each
// other, 42 giving "42" and back. An id that doesn't start with a number makes std::stoi throw.
class Pictures : public ImagesManager {
public:
    int count = 300;
    int ImageCount() override { return count; }
    std::optional<std::string> GetId(int i) override { return std::to_string(i); }
    int GetIndex(const std::string& id) override { return std::stoi(id); }
};

// Stretched on both axes and laid out with a null parent, so its size comes from the screen. It
// must be laid out again after a size change.
Control* Root() {
    auto* root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
    root->forcedScale = 1;
    root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    return root;
}

// The image source and the three pages have to be in place before Init, and the layout after it
// gives them their sizes before the first move. The scene owns the result, which goes away with
// the root.
FullscreenPicture* MakePager(Control* root) {
    auto* pager = Engine::SceneObject::Create("Pager", root->sceneObject())->AddComponent<FullscreenPicture>();
    pager->forcedScale = 1;
    pager->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    pager->imagesManager = pager->sceneObject()->AddComponent<Pictures>();
    // Walks over pointers to the three page fields so that one body fills them all. Pages hang on
    // the minimum side horizontally, which lets BorderMin.x slide them, and stretch vertically.
    for (auto** slot : {&pager->previousPicture, &pager->currentPicture, &pager->nextPicture}) {
        auto* page = Engine::SceneObject::Create("Page", pager->sceneObject())->AddComponent<GridPicture>();
        page->forcedScale = 1;
        page->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
        *slot = page;
    }
    // Index 5 of 300 has neighbours on both sides, so both side pages have a picture to show.
    pager->Init(5);
    root->Layout(nullptr);
    return pager;
}

void BM_PagerFrameWhileDragging(benchmark::State& state) {
    Engine::Screen::SetSize(1080, 1920);
    Orientation::ResetForTests();
    Engine::HeadlessPlayer player;
    Control* root = Root();
    FullscreenPicture* pager = MakePager(root);
    // Three pixels a frame: going left from 0, the page passes the limit at -402, dx turns
    // positive and the next move brings it to -399, back inside, so the direction flips once per
    // turn. The limit of 400 stays below 540, half the page.
    float dx = -3;
    for (auto _ : state) {
        // Back and forth over the middle of the page, never past half of it.
        if (pager->currentPicture->BorderMin.x < -400 || pager->currentPicture->BorderMin.x > 400) dx = -dx;
        pager->OnMove({540, 960}, {dx, 0});
        root->Layout(nullptr);
    }
    Engine::Object::DestroyImmediate(root->sceneObject());
    // The orientation state is shared by the whole process, so it's reset before and after the run
    // to keep one benchmark from affecting the next.
    Orientation::ResetForTests();
}
BENCHMARK(BM_PagerFrameWhileDragging);

void BM_PagerFrameWhileSnapping(benchmark::State& state) {
    Engine::Screen::SetSize(1080, 1920);
    Orientation::ResetForTests();
    Engine::HeadlessPlayer player;
    Control* root = Root();
    FullscreenPicture* pager = MakePager(root);
    int frames = 0;
    for (auto _ : state) {
        // Starting a turn is kept out of the timing, so the figure is for frames of the snap
        // itself. The index climbs by one per turn and goes back to 5 from 251, well before the
        // last picture at 299.
        if (!pager->ProcessingAnimation()) {
            state.PauseTiming();
            // A fresh turn each time one ends, well inside the list.
            if (pager->CurrentIndex() > 250) pager->MoveToIndex(5);
            else pager->MoveToTarget(1);
            state.ResumeTiming();
        }
        player.Step(1.0 / 60); // sets the frame time the snap steps by
        root->Layout(nullptr);
        ++frames;
    }
    // This equals the iteration count; the index beside it shows where the last turn ended.
    state.counters["frames"] = frames;
    state.counters["index"] = pager->CurrentIndex();
    Engine::Object::DestroyImmediate(root->sceneObject());
    Orientation::ResetForTests();
}
BENCHMARK(BM_PagerFrameWhileSnapping);

void BM_GridRelayoutAfterRotation(benchmark::State& state) {
    Engine::Screen::SetSize(1080, 1920);
    Engine::HeadlessPlayer player;
    Control* root = Root();
    auto* grid = Engine::SceneObject::Create("Grid", root->sceneObject())->AddComponent<GalleryList_OptimalPicsCount>();
    grid->forcedScale = 3;
    grid->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // The phone and tablet minimums are equal, so the device class doesn't change the result. At
    // scale 3 the screen is 360 units wide upright and 640 turned, so a different number of
    // pictures fits in a row and the rows must be regrouped.
    grid->minPictureWidth = grid->minTabletPictureWidth = 100;
    grid->imagesManager = grid->sceneObject()->AddComponent<Pictures>();
    // Both templates hang the new object under the parent they are handed. They are set before
    // Init, ahead of the first layout that needs rows.
    grid->rowTemplate = [](Engine::SceneObject* parent) {
        auto* row = Engine::SceneObject::Create("row", parent)->AddComponent<Control>();
        row->forcedScale = 3;
        row->Anchor = {Control::BOTH_SIDE, Control::CENTER};
        return row;
    };
    grid->pictureTemplate = [](Engine::SceneObject* parent) {
        auto* cell = Engine::SceneObject::Create("cell", parent)->AddComponent<GridPicture>();
        cell->forcedScale = 3;
        return cell;
    };
    grid->Init();
    root->Layout(nullptr);
    bool landscape = false;
    for (auto _ : state) {
        // Flipped before use, so the first pass already differs from the upright layout made above
        // and no iteration repeats a size.
        landscape = !landscape;
        Engine::Screen::SetSize(landscape ? 1920 : 1080, landscape ? 1080 : 1920);
        root->Layout(nullptr);
    }
    state.counters["cells"] = static_cast<double>(grid->Pictures().size());
    // Read after the last turn, so the number depends on the orientation the loop ended in: an odd
    // number of iterations ends in landscape.
    state.counters["rows"] = grid->ItemCount(0);
    Engine::Object::DestroyImmediate(root->sceneObject());
}
BENCHMARK(BM_GridRelayoutAfterRotation);

} // namespace

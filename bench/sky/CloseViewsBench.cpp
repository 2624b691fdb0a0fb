/*
 * Times the work behind close views of the Moon: reading a surface tile, decoding and uploading
 * it, loading the atlas of names, picking the names to show, and stepping the surface quadtree.
 * The first three call one operation directly; the last two build a small scene on a headless
 * screen, bring it to a settled state with untimed frames, and then repeat one step. Fixed
 * viewers, a stopped clock and a fixed orbit keep the input the same on each pass. A benchmark
 * whose tiles or atlas are absent is skipped with a message.
 */
#include <benchmark/benchmark.h>

#include "astronomy/bodies/BaseBodyMath.h"
#include "common/AssetLocations.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"
#include "sky/Objects/Solar/Atlas/LocationConverter.h"
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"
#include "sky/Objects/Solar/Surface/AtlasSurface.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6Layer.h"
#include "sky/Objects/Solar/Surface/ObjHD/TilePack.h"
#include "sky/Scene/IViewer.h"

#include "bench/sky/HeadlessSkyScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Morvane;
using namespace Morvane::Sky;

// A level-2 tile of the Moon's built pack, as a worker reads it.
std::string MoonTile() {
    return AssetLocations::GeneratedStreamingAssetsPath() + "/Storage/Moon/zm/_MainTex/2_1_2.jpeg";
}

void BM_TileRead(benchmark::State& state) {
    // One untimed read decides whether there is a pack to measure, so a failed read is reported as
    // a skip and not as a very fast result.
    if (!TilePack::Read(MoonTile()).ok()) {
        state.SkipWithError("the Moon's tile pack was not cut");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(TilePack::Read(MoonTile()).bytes.size());
    state.SetLabel("one 256 x 256 tile from the pack");
}
BENCHMARK(BM_TileRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The main thread's share: the image decoded into the tile's texture and sent to the GPU.
void BM_TileDecodeAndUpload(benchmark::State& state) {
    const TilePack::ReadResult read = TilePack::Read(MoonTile());
    if (!read.ok()) {
        state.SkipWithError("the Moon's tile pack was not cut");
        return;
    }
    // Made before any texture and outliving them all, as a texture needs the graphics device while
    // it is filled and when it is released.
    BenchSupport::HeadlessSkyScreen gpu;
    for (auto _ : state) {
        // As the tile loader makes it: the tile's size, RGB, no mipmaps.
        Engine::Texture2D texture(256, 256, Engine::TextureFormat::RGB24, false);
        benchmark::DoNotOptimize(texture.LoadImage(read.bytes));
        texture.Apply();
    }
}
BENCHMARK(BM_TileDecodeAndUpload)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_LoadMoonAtlas(benchmark::State& state) {
    std::vector<FeatureData> features;
    std::vector<Category> categories;
    // An empty string means success. This first load also gives the error text for the skip, which
    // the timed loads don't look at.
    if (const std::string error = LocationConverter::LoadDataBinary("moon", features, categories); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // Each pass starts from empty lists, so the feature count in the label is that of a single
        // load. Clearing a vector keeps its capacity.
        features.clear();
        categories.clear();
        benchmark::DoNotOptimize(LocationConverter::LoadDataBinary("moon", features, categories));
    }
    state.SetLabel(std::to_string(features.size()) + " features");
}
BENCHMARK(BM_LoadMoonAtlas)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The Moon ten radii ahead of the camera, about two screens wide: names are picked by facing and view.
constexpr double kMoonRadius = 1737.4 / 6371.0, kMoonDistance = 10 * kMoonRadius;

// Answers the same place for any time, so the orbit built on it never moves the Moon away from
// where the scene node is put.
class Ahead : public Astronomy::BaseBodyMath {
public:
    MathLib::Vector3D GetPosition(double) override { return {0, 0, kMoonDistance}; }
};

// A stopped clock: both dates are 2025-11-21 0h UT and the step is zero, so no pass differs from
// another through time.
class Clock : public ITimeData {
public:
    double NowJd() const override { return 2461000.5; }
    double Jd() const override { return 2461000.5; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
};

// Stands at the origin, looking along the axis on which the Moon lies. PixelSize is a constant and
// does not follow the distance or Tan(), so a change to either calls for a new value here.
class Camera : public IViewer {
public:
    MathLib::Vector3D Position() const override { return {}; }
    MathLib::QuaternionD Rotation() const override { return MathLib::QuaternionD::identity(); }
    double Tan() const override { return 0.05; }
    double Near() const override { return 0.01; }
    double FarMNear() const override { return 100; }
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override { return nullptr; }
    float PixelSize(Sky::SkyObject&, double) const override { return 3840; }
};

// The atlas surface's per-frame pick and combine of the Moon's names.
void BM_AtlasCombineMoon(benchmark::State& state) {
    BenchSupport::HeadlessSkyScreen gpu;
    // The component types are registered before the template is loaded and instantiated, as its
    // nodes are built out of them.
    Engine::RegisterRenderingComponents();
    RegisterSolarBodyTypes();
    AtlasProvider::ResetForTests();
    AtlasProvider::Instance().LoadAtlasForPlanet("Moon", kMoonRadius);
    Engine::SceneObject* node = Engine::Instantiate(Engine::Template::Load("Prefabs/Solar/Surface/AtlasSurface"));
    auto* labels = node ? node->GetComponent<AtlasSurface>() : nullptr;
    if (!labels || !AtlasProvider::Instance().CurrentAtlas()) {
        state.SkipWithError("no atlas template or Moon atlas");
        return;
    }
    node->transform()->SetPosition(Engine::Vector3(0, 0, static_cast<float>(kMoonDistance)));
    node->transform()->SetLocalScale(Engine::Vector3(1, 1, 1) * static_cast<float>(kMoonRadius));
    labels->Init(nullptr, std::make_shared<Clock>(), std::make_shared<Camera>(), nullptr, "Moon");
    auto orbit = std::make_shared<SolarOrbit>("Moon", nullptr, std::make_shared<Ahead>(), false, 1.0);
    labels->solarObject = std::make_shared<SolarObject>(301, SkyObjectType::Planet, "Moon", orbit, 1737.4, false);
    gpu.Frame(); // enabled: the first pass of the names
    // Called directly and not through a frame, so neither the drawing nor the rest of the scene is
    // in the time.
    for (auto _ : state) labels->UpdateTransformation();
    state.SetLabel(std::to_string(labels->poiMeshes.size()) + " names, " + std::to_string(labels->shownLabels()) +
                   " shown");
    // The node goes while the screen and its graphics device still exist; both are released only
    // at the end of the function.
    Engine::Object::DestroyImmediate(node);
    AtlasProvider::ResetForTests();
}
BENCHMARK(BM_AtlasCombineMoon)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The quadtree's frame step for the Moon's built pack, the camera at one and a half radii
// before the face centred on 90 degrees west, refined to level 2, its tiles read in.
class Before : public IViewer {
public:
    // The globe has radius 1 and sits at the origin, so this is half a radius above its surface.
    MathLib::Vector3D Position() const override { return {0, 0, -1.5}; }
    MathLib::QuaternionD Rotation() const override { return MathLib::QuaternionD::identity(); }
    double Tan() const override { return 1; }
    double Near() const override { return 0.01; }
    double FarMNear() const override { return 100; }
    double Width() const override { return 1920; }
    double Height() const override { return 1080; }
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override { return nullptr; }
};

void BM_QuadtreeFrame(benchmark::State& state) {
    if (!TilePack::Read(MoonTile()).ok()) {
        state.SkipWithError("the Moon's tile pack was not cut");
        return;
    }
    BenchSupport::HeadlessSkyScreen gpu;
    Engine::RegisterRenderingComponents();
    Dispatcher::ResetForTests();
    Dispatcher::Instance();
    // Handed to the quadtree as a plain pointer, so it must outlive the node, which is destroyed
    // by hand at the end.
    Before viewer;
    Engine::SceneObject* node = Engine::SceneObject::Create("Globe");
    Obj6* root = node->AddComponent<Obj6>();
    root->Init("Moon", 4, 5, &viewer);
    root->AddLayer({"_MainTex", "_BumpTex"}, "Surface/PlanetBump", "MainSurface");
    root->solarObjectPosition = MathLib::Vector3D(0, 0, 0);
    root->hasCamera = true;
    root->radius = 1;
    root->SetCommonDrawLayer(2);
    // Tiles arrive over several frames, so frames run until the root is ready. The limit of 400
    // keeps the benchmark from hanging on tiles that never come; the label then says "not ready",
    // and the time should not be compared with a ready one.
    for (int i = 0; i < 400 && !root->IsReady(); ++i) gpu.Frame();
    for (int i = 0; i < 100; ++i) gpu.Frame(); // every pass of the draw level done
    // The frame's updates and routines without the drawing (the quadtree's work runs in a routine).
    gpu.player.SetRenderer(nullptr);
    for (auto _ : state) gpu.player.Step(1.0 / 60.0);
    gpu.player.SetRenderer(gpu.renderer.get());
    size_t tiles = 0;
    // Counts the tiles of the first layer over its faces, passing over faces that have not been
    // made.
    for (const auto& face : root->layers[0]->objArray)
        if (face) tiles += face->tileList.size();
    state.SetLabel(std::to_string(tiles) + " tiles" + (root->IsReady() ? ", ready" : ", not ready"));
    Engine::Object::DestroyImmediate(node);
    Dispatcher::ResetForTests();
}
BENCHMARK(BM_QuadtreeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

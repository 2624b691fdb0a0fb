// Wall time of one 512 x 512 body picture on the headless GPU (llvmpipe) from
// Berlin: the Moon, Saturn and the Sun with its glow (target under 10 ms each,
// as a drag captures at every layout pass), and an empty capture of the same
// size (the camera's render into its target and the read-back, no body) as
// the run's baseline; the ratio to it is the counter "x_empty".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectSurface.h"
#include "app/NoctiloTypes.h"
#include "common/Interface/Blur/ActiveRenderTexture.h"
#include "common/LocationService/Location.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Utils/VisualState.h"
#include "tests/support/SolarBodiesById.h"

namespace {

using namespace Morvane;
using namespace Morvane::Noctilo::VuvOved;
namespace fs = std::filesystem;

constexpr int kSide = 512;
constexpr double kJd = 2461067.25; // 2026-01-26 18:00 UTC

// The catalogue's Sun, Moon and planets for the picture surfaces.
using Bodies = TestSupport::SolarBodiesById;

// The photo service on the GPU with the Sun, the Moon and seven planets loaded, made once.
struct Studio {
    std::unique_ptr<Sky::SQLiteSkyObjectsDB> db;
    std::unique_ptr<Sky::SkyObjectsDataProvider> records;
    Bodies bodies;
    std::shared_ptr<Sky::PlanetNavigator> navigator;
    std::unique_ptr<Engine::HeadlessGLContext> context;
    std::unique_ptr<Engine::GraphicsDevice> device;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::unique_ptr<Engine::HeadlessPlayer> player;
    VuvOvedObjectPhoto* photo = nullptr;
};

Studio* TheStudio(benchmark::State& state) {
    static std::unique_ptr<Studio> studio = []() -> std::unique_ptr<Studio> {
        const auto file = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        if (!fs::exists(file)) return nullptr;
        auto s = std::make_unique<Studio>();
        s->db = std::make_unique<Sky::SQLiteSkyObjectsDB>(file.string());
        s->records = std::make_unique<Sky::SkyObjectsDataProvider>(*s->db);
        Sky::SolarConstructor::SetDataProvider(s->records.get());
        const auto created = Sky::SolarConstructor::Detached::CreatePlanetObjects();
        if (!created) return nullptr;
        for (const auto& b : *created) s->bodies.byId[b->id()] = b;
        s->navigator = std::make_shared<Sky::PlanetNavigator>(
            s->bodies.byId.at(3), std::make_shared<const LocationService::Location>(52.52, 13.405, 0.0));
        Studio* raw = s.get();
        auto& hooks = VuvOvedPhotoSky::Hooks();
        hooks.objects = [raw] { return &raw->bodies; };
        hooks.navigator = [raw] { return raw->navigator; };
        hooks.mainTag = [](const Sky::SolarObject& o) { return o.name; };
        hooks.color = [](const std::string&) { return Engine::Color(1, 1, 1, 1); };
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Noctilo::NoctiloTypes::Register();
        Dispatcher::Instance(); // the loaders report through it
        s->context = Engine::HeadlessGLContext::Create();
        if (!s->context) return nullptr;
        s->context->MakeCurrent();
        s->device = std::make_unique<Engine::GraphicsDevice>();
        s->renderer = std::make_unique<Engine::DeviceFrameRenderer>(*s->device);
        s->player = std::make_unique<Engine::HeadlessPlayer>();
        s->player->SetRenderer(s->renderer.get());
        auto* node = Engine::Instantiate(Engine::Template::Load("Prefabs/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto"));
        s->photo = node ? node->GetComponent<VuvOvedObjectPhoto>() : nullptr;
        if (!s->photo) return nullptr;
        for (int id : {0, 31, 1, 2, 4, 5, 6, 7, 8}) {
            const PhotoBody body{Sky::SkyObjectType::Planet, id};
            s->photo->LoadResources(body);
            for (int i = 0; i < 400 && !s->photo->IsReady(body); ++i) s->player->Step(0.02);
            if (!s->photo->IsReady(body)) return nullptr;
        }
        return s;
    }();
    if (!studio) state.SkipWithError("no catalogue, no GPU context or a body never loaded");
    return studio.get();
}

// The fixed cost of any capture: the camera's render into a temporary target and the read-back.
double EmptyCaptureMs(VuvOvedObjectPhoto& photo) {
    const auto start = std::chrono::steady_clock::now();
    auto target = Engine::RenderTexture::GetTemporary(kSide, kSide, 24, Engine::RenderTextureFormat::ARGB32);
    photo._camera->SetTargetTexture(target);
    photo._camera->Render();
    photo._camera->SetTargetTexture(nullptr);
    Engine::Texture2D picture(kSide, kSide, Engine::TextureFormat::ARGB32, false);
    Interface::ActiveRenderTexture::Set(target);
    picture.ReadPixels(Engine::Rect(0, 0, float(kSide), float(kSide)), 0, 0);
    picture.Apply();
    Interface::ActiveRenderTexture::Reset();
    Engine::RenderTexture::ReleaseTemporary(target);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Argument: -1 the empty capture, else the body's id (31 the Moon, 6 Saturn, 0 the Sun with its glow).
void BM_VuvOvedCapture(benchmark::State& state) {
    Studio* s = TheStudio(state);
    if (!s) return;
    const int id = static_cast<int>(state.range(0));
    const PhotoBody body{Sky::SkyObjectType::Planet, id};
    BaseVuvOvedObjectSurfaceParams rest;
    rest.ExtraScale = VuvOvedObjectPhotoImage::BaseScale / VuvOvedObjectPhotoImage::PressScale;
    Sky::VisualState::SupportSunEffect = [] { return true; };
    double empty = 0, body_ms = 0;
    for (auto _ : state) {
        const double e = EmptyCaptureMs(*s->photo);
        const auto start = std::chrono::steady_clock::now();
        if (id >= 0) benchmark::DoNotOptimize(s->photo->Capture(body, kJd, {float(kSide), float(kSide)}, rest));
        const double b =
            id >= 0 ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() : e;
        state.SetIterationTime(b / 1000.0);
        empty += e;
        body_ms += b;
    }
    Sky::VisualState::SupportSunEffect = nullptr;
    state.counters["empty_ms"] = empty / static_cast<double>(state.iterations());
    state.counters["x_empty"] = empty > 0 ? body_ms / empty : 0;
}
BENCHMARK(BM_VuvOvedCapture)
    ->Arg(-1)
    ->Arg(31)
    ->Arg(6)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The captures of the list's first frame: the Sun, the Moon and the seven planets each shot once
// at an entry's picture size on a 1080 x 1920 screen (about 384 px; reported). The Milky Way
// centre, the tenth entry, is left out: its star mesh comes from the live sky.
void BM_VuvOvedEntryCaptures(benchmark::State& state) {
    Studio* s = TheStudio(state);
    if (!s) return;
    BaseVuvOvedObjectSurfaceParams rest;
    rest.ExtraScale = VuvOvedObjectPhotoImage::BaseScale;
    Sky::VisualState::SupportSunEffect = [] { return true; };
    int shot = 0;
    for (auto _ : state) {
        shot = 0;
        for (int id : {0, 31, 1, 2, 4, 5, 6, 7, 8})
            shot += s->photo->Capture({Sky::SkyObjectType::Planet, id}, kJd, {384, 384}, rest) != nullptr;
    }
    Sky::VisualState::SupportSunEffect = nullptr;
    state.counters["pictures"] = shot;
}
BENCHMARK(BM_VuvOvedEntryCaptures)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

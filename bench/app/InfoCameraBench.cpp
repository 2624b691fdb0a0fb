/*
 * Measures the info camera once it has settled in its close view of Jupiter. The setup pins clock
 * and place, registers a planet store and a selection as services, builds the sky rig from inline
 * JSON and adds the camera to the SkyViewer node. It then runs real frames until the camera's
 * flight ends, and only after that times LateUpdate alone.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/InfoCamera/InfoCameraScript.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Clock.h"
#include "sky/Objects/Base/SimpleObjects.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"

namespace {

using Morvane::Noctilo::InfoCamera::InfoCameraScript;

class Planets : public Morvane::Sky::SimpleObjects {
public:
    // Files the bodies under their ids as the Planet map. Pointers must not be null, and if an id
    // came twice emplace would keep the first body.
    void Put(const std::vector<std::shared_ptr<Morvane::Sky::PlanetSolarObject>>& bodies) {
        IdMap map;
        for (const auto& b : bodies) map.emplace(b->id(), b);
        ReplaceMap(Morvane::Sky::SkyObjectType::Planet, std::move(map));
    }
};

// The smallest selection that works: it holds one object, null until set, and shares its
// ownership.
class Selection : public Morvane::Noctilo::ISelection {
public:
    std::shared_ptr<Morvane::Sky::SkyObject> selected;
    std::shared_ptr<Morvane::Sky::SkyObject> SelectedObject() const override { return selected; }
    void SelectedObject(std::shared_ptr<Morvane::Sky::SkyObject> o) override { selected = std::move(o); }
};

// One frame of the close view of Jupiter: the camera placed from the object
// viewer and the viewer advanced, on the sky core's rig over London.
void BM_InfoCameraCloseViewFrame(benchmark::State& state) {
    if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite")) {
        state.SkipWithError("no generated catalogue");
        return;
    }
    Morvane::ServiceInitializer::ClearAll();
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    Engine::Screen::SetSize(1920, 1080);
    Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
    Engine::Clock::SetUtcNowMs(*Morvane::Noctilo::SkyStartOptions::ParseUtc("2026-01-15T22:00:00Z"));
    // Clears options left by earlier code in the process; it has to come before the place is set,
    // or it would wipe it.
    Morvane::Noctilo::SkyStartOptions::Current() = {};
    Morvane::Noctilo::SkyStartOptions::Current().place = Morvane::Noctilo::SkyStartOptions::Place{51.4769, -0.0005};
    Engine::HeadlessPlayer player;
    Morvane::Noctilo::NoctiloTypes::Register();
    auto objects = std::make_shared<Planets>();
    Selection selection;
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::IObjects>(objects);
    // Registered by address, unlike the shared objects above, so this local must outlive its use
    // by the scene. Both services are in place before the tree is instantiated.
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::ISelection>(&selection);
    const auto tree = nlohmann::json::parse(R"({"name": "Sky",
      "components": [{"type": "Morvane.Noctilo.DezOdir", "fields": {"_skyViewer": {"ref": "SkyViewer"}}}],
      "children": [{"name": "SkyViewer", "components": [{"type": "Morvane.Noctilo.SkyViewerScript"}]}]})");
    Engine::SceneObject* root = Engine::Instantiate(Engine::Template::FromJson("inline.json", tree));
    // The store starts empty and is filled before the first frame runs, and before Show looks up
    // planet 5 in it.
    objects->Put(Morvane::Sky::SolarConstructor::CreateSolar());
    auto* viewerNode = root->transform()->Find("SkyViewer")->sceneObject();
    for (int i = 0; i < 2; ++i) player.RunFrame(1.0 / 60);
    auto* camera = viewerNode->AddComponent<InfoCameraScript>();
    camera->selection = &selection;
    player.RunFrame(1.0 / 60);
    camera->Show(objects->SkyObject(Morvane::Sky::SkyObjectType::Planet, 5));
    // Stops as soon as the close view is reached, and after 200 frames at most, about 3.3 seconds
    // of scene time, so a flight that never ends cannot hang the run. The phase is tested again
    // below to tell the two outcomes apart.
    for (int i = 0; i < 200 && camera->CurrentPhase() != InfoCameraScript::Phase::CloseView; ++i)
        player.RunFrame(1.0 / 60);
    if (camera->CurrentPhase() != InfoCameraScript::Phase::CloseView) {
        state.SkipWithError("the flight did not arrive");
        return;
    }
    // A slow spin keeps the viewer's step doing work every frame.
    camera->Viewer().baseSpeed = 0.2;
    // Calling LateUpdate directly, rather than running a player frame, keeps the rest of the scene
    // out of the figure.
    for (auto _ : state) {
        camera->LateUpdate();
        benchmark::DoNotOptimize(camera->Viewer().userRotation);
    }
    player.Quit();
    Morvane::ServiceInitializer::ClearAll();
    // Undoes the pinned time, which is global and would otherwise reach benchmarks that run later.
    Engine::Clock::Reset();
}
BENCHMARK(BM_InfoCameraCloseViewFrame)->Unit(benchmark::kMicrosecond);

} // namespace

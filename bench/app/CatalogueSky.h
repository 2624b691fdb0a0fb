/*
 * Brings up a small headless scene holding the sky core and keeps it for the rest of the process.
 * The constructor sets paths, screen, clock and place first, then instantiates the scene from
 * inline JSON and runs two frames. Callers share one instance through Get and must test ok before
 * running frames, because a missing catalogue leaves player and root null.
 */
#pragma once
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Time/Clock.h"
#include "sky/Objects/IObjects.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace BenchSupport {

// The sky core over the generated catalogue (Greenwich, 2026-01-15 22:00 UTC), made once per run.
struct CatalogueSky {
    // 2461056.5 is 00:00 UTC on 2026-01-16; two hours less is 22:00 on the 15th, the moment the
    // constructor gives the clock, so the two must change together.
    static constexpr double kJd = 2461056.5 - 2.0 / 24;

    std::unique_ptr<Engine::HeadlessPlayer> player;
    Engine::SceneObject* root = nullptr;
    bool ok = false;

    CatalogueSky() {
        const std::string generated = NOCTILO_GENERATED_RESOURCES;
        if (!std::filesystem::exists(generated + "/catalogs/sky_objects.sqlite")) return;
        Morvane::AssetLocations::SetResourcesPath(NOCTILO_SOURCE_DIR "/resources/Resources");
        Morvane::AssetLocations::SetGeneratedResourcesPath(generated);
        Morvane::Localization::ResetForTests();
        Engine::Resources::AddRoot(generated);
        Engine::Screen::SetSize(1280, 720);
        Engine::Clock::SetUtcNowMs(*Morvane::Noctilo::SkyStartOptions::ParseUtc("2026-01-15T22:00:00Z"));
        Morvane::Noctilo::SkyStartOptions::Current().place = Morvane::Noctilo::SkyStartOptions::Place{51.4769, -0.0005};
        player = std::make_unique<Engine::HeadlessPlayer>();
        Morvane::Noctilo::NoctiloTypes::Register();
        const auto tree = nlohmann::json::parse(R"({"name": "Sky",
          "components": [{"type": "Morvane.Noctilo.DezOdir", "fields": {"_skyViewer": {"ref": "SkyViewer"}}}],
          "children": [{"name": "SkyViewer", "components": [{"type": "Morvane.Noctilo.SkyViewerScript"}]}]})");
        root = Engine::Instantiate(Engine::Template::FromJson("inline.json", tree));
        Frames(2);
        // Read only after the two frames, so it tells whether the tree was built and an IObjects
        // service is registered by then.
        ok = root && Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
    }
    // Needs a non-null player for any n above zero. Frames(30) advances the scene by half a
    // second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player->RunFrame(1.0 / 60);
    }
    static CatalogueSky& Get() {
        static CatalogueSky sky;
        return sky;
    }
};

} // namespace BenchSupport

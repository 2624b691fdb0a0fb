/*
 * Builds a small running sky scene for tests of single layers. A test calls Build with the JSON of
 * its layers, steps time with Frames, and fetches a component with Layer. Build resets the shared
 * services, resources, clock and start options, registers the doubles, and only then instantiates
 * the scene, because the core looks for its services as it wakes. With hand objects, HandObjects
 * stands in for the catalogue's set, and a test can change its bodies with Put and announce
 * changes with Raise. TearDown clears the shared state again.
 */
#pragma once
#include "app/NoctiloTypes.h"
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
#include "sky/Objects/Solar/SolarObject.h"
#include "tests/app/Objects/Other/SelectionDouble.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace TestSupport {

// An object set the test fills and updates by hand: planets, then small bodies.
class HandObjects : public Morvane::Sky::SimpleObjects {
public:
    using Kind = Morvane::Sky::SkyObjectType;
    // Builds a fresh map keyed by body id and hands it over whole, so pass the full list for a
    // kind and not just the additions.
    void Put(Kind kind, const std::vector<std::shared_ptr<Morvane::Sky::SolarObject>>& bodies) {
        IdMap map;
        for (const auto& b : bodies) map.emplace(b->id(), b);
        ReplaceMap(kind, std::move(map));
    }
    void Raise(Kind kind, const Morvane::Sky::SkyObjectPtrs& changed) { ObjectsUpdatedHandler(kind, changed); }
    // The order is fixed by kind: planets, asteroids, dwarfs, comets. Build puts in no dwarfs, so
    // that part is empty unless the test adds some.
    std::vector<std::shared_ptr<Morvane::Sky::SolarObject>> SolarObjects() const override {
        std::vector<std::shared_ptr<Morvane::Sky::SolarObject>> out;
        for (Kind kind : {Kind::Planet, Kind::Asteroid, Kind::Dwarf, Kind::Comet})
            for (const auto& o : SkyObjects<Morvane::Sky::SolarObject>(kind)) out.push_back(o);
        return out;
    }
};

// The sky core, the camera rig and the layers under test in one scene, at the
// London evening of the first sky (2026-01-15 22:00 UTC), on a screen of 1280 x 720.
class SkySceneFixture : public ::testing::Test {
protected:
    // With handObjects false the core builds the whole catalogue's object set itself.
    void Build(const std::string& layers, bool handObjects = true, const std::string& utc = "2026-01-15T22:00:00Z") {
        // A skip or a failed ASSERT returns from Build only, not from the test that called it. The
        // pointers below may then still be null, so a test should check for this before using
        // them.
        if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite"))
            GTEST_SKIP() << "no generated catalogue";
        Morvane::ServiceInitializer::ClearAll();
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Screen::SetSize(1280, 720);
        Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
        // `utc` must be a text that ParseUtc accepts, since the result is dereferenced directly.
        Engine::Clock::SetUtcNowMs(*Morvane::Noctilo::SkyStartOptions::ParseUtc(utc));
        Morvane::Noctilo::SkyStartOptions::Current() = {};
        Morvane::Noctilo::SkyStartOptions::Current().place = Morvane::Noctilo::SkyStartOptions::Place{51.4769, -0.0005};
        player_ = std::make_unique<Engine::HeadlessPlayer>();
        Morvane::Noctilo::NoctiloTypes::Register();
        if (handObjects) Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::IObjects>(objects_);
        // Registered by address while the fixture keeps ownership; ClearAll in TearDown drops the
        // entry before the member is destroyed.
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::ISelection>(&selection_);
        // `layers` is pasted in as one or more JSON nodes separated by commas, without brackets.
        // It cannot be empty: the comma after SkyViewer would then stand before the closing
        // bracket and the parse would throw.
        const auto tree = nlohmann::json::parse(R"({"name": "Sky",
          "components": [{"type": "Morvane.Noctilo.DezOdir", "fields": {"_skyViewer": {"ref": "SkyViewer"}}}],
          "children": [{"name": "SkyViewer", "components": [{"type": "Morvane.Noctilo.SkyViewerScript"}]}, )" +
                                                layers + "]}");
        root_ = Engine::Instantiate(Engine::Template::FromJson("inline.json", tree));
        ASSERT_NE(root_, nullptr);
        core_ = root_->GetComponent<Morvane::Noctilo::DezOdir>();
        viewer_ =
            root_->transform()->Find("SkyViewer")->sceneObject()->GetComponent<Morvane::Noctilo::SkyViewerScript>();
        ASSERT_TRUE(core_ && viewer_);
        if (!handObjects) return;
        // The catalogue's reader is in place once the core is awake.
        std::vector<std::shared_ptr<Morvane::Sky::SolarObject>> planets;
        for (auto& p : Morvane::Sky::SolarConstructor::CreateSolar()) planets.push_back(p);
        objects_->Put(HandObjects::Kind::Planet, planets);
        objects_->Put(HandObjects::Kind::Comet,
                      Morvane::Sky::SolarConstructor::CreateEllipticals(HandObjects::Kind::Comet));
        objects_->Put(HandObjects::Kind::Asteroid,
                      Morvane::Sky::SolarConstructor::CreateEllipticals(HandObjects::Kind::Asteroid));
    }
    void TearDown() override {
        // Quits first, while the services and the clock are still in place. The player is null
        // when Build skipped before creating it.
        if (player_) player_->Quit();
        Morvane::Noctilo::SkyStartOptions::Current() = {};
        Morvane::ServiceInitializer::ClearAll();
        Engine::Clock::Reset();
    }
    template <class T>
    T* Layer(const std::string& path) {
        // The path starts below the root, as in "SkyViewer"; a path that names no node gives null.
        auto* node = root_->transform()->Find(path);
        return node ? node->sceneObject()->GetComponent<T>() : nullptr;
    }
    void Frames(int n) {
        // Each frame lasts a sixtieth of a second, so Frames(60) advances the player by one
        // second.
        for (int i = 0; i < n; ++i) player_->RunFrame(1.0 / 60);
    }

    std::shared_ptr<HandObjects> objects_ = std::make_shared<HandObjects>();
    SelectionDouble selection_;
    // Declared after the doubles, so it is destroyed before them.
    std::unique_ptr<Engine::HeadlessPlayer> player_;
    // This pointer and the two after it own nothing and are null until Build has filled them.
    Engine::SceneObject* root_ = nullptr;
    Morvane::Noctilo::DezOdir* core_ = nullptr;
    Morvane::Noctilo::SkyViewerScript* viewer_ = nullptr;
};

} // namespace TestSupport

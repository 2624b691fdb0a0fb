#pragma once
#include "app/Interface/FirstLaunch.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Other/CaptionsScript.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Solar/SolarScript.h"
#include "bench/sky/HeadlessSkyScreen.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Singleton.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Time/Clock.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace BenchSupport {

// The whole sky scene as the app loads it (stars, rings, dome, the solar layer
// and the captions) on the headless 1920x1080 screen, at a place and time,
// looking along a view.
struct SkySceneScreen : HeadlessSkyScreen {
    SkySceneScreen(const char* utc, Morvane::Noctilo::SkyStartOptions::Place place,
                   Morvane::Noctilo::SkyStartOptions::View view) {
        using namespace Morvane;
        // An earlier bench of the process may have left its own catalogue installed for the solar
        // constructors; the sky core then opens none and makes no object set, so the sky would have no
        // bodies and no captions. The scene opens its own, as at a start of the app.
        earlierProvider_ = Sky::SolarConstructor::DataProvider();
        Sky::SolarConstructor::SetDataProvider(nullptr);
        AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
        Engine::Clock::SetUtcNowMs(*Noctilo::SkyStartOptions::ParseUtc(utc));
        Noctilo::SkyStartOptions::Current().place = place;
        Noctilo::SkyStartOptions::Current().view = view;
        Noctilo::NoctiloTypes::Register();
        AcceptTheTerms();
        Engine::SceneManager::LoadScene("Sky");
        // The scene wakes and the layers make their bodies and first captions.
        for (int i = 0; i < 3; ++i) Frame();
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootSceneObjects()) {
            if (!captions) captions = root->GetComponentInChildren<Noctilo::CaptionsScript>();
            if (!solar) solar = root->GetComponentInChildren<Noctilo::SolarScript>();
        }
    }
    ~SkySceneScreen() {
        player.SetRenderer(nullptr);
        player.Quit();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Noctilo::SkyStartOptions::Current() = {};
        Engine::Clock::Reset();
        Morvane::Sky::SolarConstructor::SetDataProvider(earlierProvider_);
        // The quit marks every singleton as gone; the next scene of the process makes its own.
        Morvane::ResetAllSingletonsForTests();
    }

    static bool HaveCatalogue(benchmark::State& state) {
        if (std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite")) return true;
        state.SkipWithError("the catalogue was not generated");
        return false;
    }

    Morvane::Noctilo::CaptionsScript* captions = nullptr;
    Morvane::Noctilo::SolarScript* solar = nullptr;

private:
    // The terms of a first start would cover the whole sky: they are taken as
    // accepted (as `--skip-intro` does) in a home of the bench's own, so the
    // user's settings are left alone; the home goes with the process.
    struct OwnHome {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("noctilo-bench-sky-" + std::to_string(getpid()));
        OwnHome() {
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
            Engine::KeyValueStore::CloseAll();
            setenv("NOCTILO_HOME", path.c_str(), 1);
            Morvane::Noctilo::FirstLaunch::SkipIntro();
        }
        ~OwnHome() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static void AcceptTheTerms() { static const OwnHome home; }

    Morvane::Sky::SkyObjectsDataProvider* earlierProvider_ = nullptr;
};

} // namespace BenchSupport

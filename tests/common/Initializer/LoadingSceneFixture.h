#pragma once
#include <string>
#include <vector>

#include "../Analytics/SdkFixture.h"
#include "common/Initializer/Scene/ILoadingControl.h"
#include "common/Initializer/Scene/RunApplication.h"
#include "platform/Core/Application.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Time/Time.h"

namespace TestSupport {

// What the loading screen was asked, kept beyond the screen's own life.
struct ScreenCalls {
    int shows = 0, hides = 0;
    float lastProgress = -1;
    double hiddenAt = -1; // real time of the hide
};

// A loading screen that comes up one frame after Show and counts its calls.
class FakeLoadingControl : public Engine::Component, public Morvane::ILoadingControl {
public:
    void Show(Morvane::Completion c) override {
        ++calls->shows;
        pending = std::move(c);
    }
    void Hide(Morvane::Completion c) override {
        ++calls->hides;
        calls->hiddenAt = Engine::Time::realtimeSinceStartupAsDouble();
        if (c) c();
    }
    void UpdateProgress(float p) override { calls->lastProgress = p; }
    void Update() override {
        if (!pending) return;
        auto c = std::move(pending);
        pending = nullptr;
        c();
    }
    ScreenCalls* calls = nullptr;
    Morvane::Completion pending;
};

// The fixtures' scenes ("SceneA", "SceneB", "VuvOved") and versions file
// (7.3.1) as the packaged resources, with fresh settings and SDK files.
class LoadingSceneFixture {
public:
    LoadingSceneFixture() : env_("NOCTILO_RESOURCES", std::string(NOCTILO_FIXTURES_DIR) + "/loading") {
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
        Engine::Application::ResetForTests();
    }
    ~LoadingSceneFixture() {
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
        Engine::Application::ResetForTests();
    }

    // The loading scene with its screen and a runner of type R, not yet woken
    // until `wake` (the fields are set first, as a scene does).
    template <class R>
    R* MakeLoadingScene(std::vector<std::string> scenes, float minTime) {
        Engine::Scene loading = Engine::SceneManager::CreateScene("Loading");
        Engine::SceneManager::SetActiveScene(loading);
        screen = Engine::SceneObject::Create("LoadingScreen", loading);
        screen->AddComponent<FakeLoadingControl>()->calls = &calls;
        runnerNode = Engine::SceneObject::Create("Runner", loading);
        runnerNode->SetActive(false);
        R* runner = runnerNode->AddComponent<R>();
        runner->scenesToLoad = std::move(scenes);
        runner->minLoadingTime = minTime;
        runner->loadingControlSceneObject = screen;
        return runner;
    }
    void Wake() { runnerNode->SetActive(true); }

    class Env {
    public:
        Env(const char* name, const std::string& value) : name_(name) {
            if (const char* old = std::getenv(name)) old_ = old, had_ = true;
            setenv(name, value.c_str(), 1);
        }
        ~Env() {
            if (had_) setenv(name_, old_.c_str(), 1);
            else unsetenv(name_);
        }

    private:
        const char* name_;
        std::string old_;
        bool had_ = false;
    };

    Env env_;
    SdkFixture sdk;
    Engine::SceneObject* screen = nullptr;
    Engine::SceneObject* runnerNode = nullptr;
    ScreenCalls calls;
};

} // namespace TestSupport

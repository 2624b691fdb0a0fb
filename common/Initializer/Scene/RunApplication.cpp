/*
 * Takes the app from its first frame to its loaded scenes. Update shows the loading screen, whose
 * completion starts one LoadScene routine per scene, and each routine writes its progress into
 * _progress. When the average reaches 1, SceneLoaded starts the wait for the minimum time, after
 * which PerformTransition hides the screen and DestroyScene removes the loading scene. A separate
 * watchdog routine reports a load that has not handed over in time.
 */
#include "common/Initializer/Scene/RunApplication.h"

#include "common/Analytics/CrashReportHelper.h"
#include "common/Versions.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Time/Time.h"

namespace Morvane {

std::string RunApplication::LaunchKind() {
    if (!Versions::IsNewVersionLaunch()) return "regular";
    VersionNumber previous = Versions::PreviousVersion();
    // Only major and minor are compared: on a new-version launch a previous 0.0 gives "first" and
    // 1.4 gives "update".
    return previous.Major() == 0 && previous.Minor() == 0 ? "first" : "update";
}

void RunApplication::Awake() {
    Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::High);
    // The low frame rate and high loading priority last until PerformTransition sets 60 and
    // normal.
    Engine::Application::SetTargetFrameRate(10);
    Init();
}

void RunApplication::Init() { Metrics::CrashReportHelper::SetCustomKey("Launch", LaunchKind()); }

void RunApplication::Update() {
    if (isLoading_ || !IsReady()) return;
    ILoadingControl* control = LoadingControl();
    if (!control) return;
    // Set before Show, because its completion may come frames later and the next Update would
    // otherwise show the screen again.
    isLoading_ = true;
    // The list is read when the screen is up: a shortcut may have changed it.
    control->Show([self = Engine::Ref<RunApplication>(this)] {
        // The handle is tested because the runner may be gone by the time the screen is up.
        if (self) self->LoadScenes(self->ScenesToLoad());
    });
}

void RunApplication::LoadScenes(const std::vector<std::string>& names) {
    _startLoadingTime = Engine::Time::realtimeSinceStartup();
    // Started before the empty check, so a launch with no scenes is reported too.
    StartRoutine(Watchdog());
    if (names.empty()) {
        // Nothing could ever complete: the splash would stay for good.
        Engine::Debug::LogError("RunApplication.LoadScenes: no scene to load");
        return;
    }
    // All scenes enter the average before any routine starts; otherwise the first one done could
    // make the total 1.0 on its own and start the transition early.
    for (auto& name : names) _progress[name] = 0.0f;
    for (auto& name : names) StartRoutine(LoadScene(name));
}

// Takes the name by value because the routine outlives the caller's reference. A scene that cannot
// start stays at 0, so with one other scene loaded the total stops at 0.5 and no transition
// follows.
Engine::Routine RunApplication::LoadScene(std::string name) {
    auto op = Engine::SceneManager::LoadSceneAsync(name, Engine::LoadSceneMode::Additive);
    if (!op) co_return; // logged by the scene manager; the watchdog reports the hang
    op->SetAllowSceneActivation(false);
    Engine::Scene own = sceneObject()->scene();
    op->OnCompleted([own, name](Engine::AsyncOperation&) {
        // The first scene to complete becomes the active one.
        if (Engine::SceneManager::GetActiveScene() == own)
            Engine::SceneManager::SetActiveScene(Engine::SceneManager::GetSceneByName(name));
    });
    for (;;) {
        if (op->isDone()) {
            SceneLoaded(name);
            co_return;
        }
        UpdateProgress(name, op->progress());
        co_await Engine::EndOfFrame;
        // Tested after the frame's end, so the progress just reported gets a frame on screen
        // before activation is allowed.
        if (op->progress() >= 0.9f) op->SetAllowSceneActivation(true);
        co_await Engine::NextFrame;
    }
}

void RunApplication::UpdateProgress(const std::string& name, float progress) {
    _progress[name] = progress;
    if (ILoadingControl* control = LoadingControl()) control->UpdateProgress(TotalProgress());
}

// The mean over all scenes: 1.0, 0.5 and 0.0 give 0.5.
float RunApplication::TotalProgress() const {
    if (_progress.empty()) return 0.0f;
    float sum = 0.0f;
    for (auto& [name, p] : _progress) sum += p;
    return sum / static_cast<float>(_progress.size());
}

void RunApplication::SceneLoaded(const std::string& name) {
    _progress[name] = 1.0f;
    if (TotalProgress() < 1.0f || waitStarted_) return;
    waitStarted_ = true;
    StartRoutine(WaitAndTransition());
}

Engine::Routine RunApplication::WaitAndTransition() {
    float elapsed = Engine::Time::realtimeSinceStartup() - _startLoadingTime;
    // With a minimum of 3 s and 1.2 s elapsed it waits 1.8 s more; with 4 s elapsed it does not
    // wait.
    if (MinLoadingTime() > elapsed) co_await Engine::WaitForSeconds(MinLoadingTime() - elapsed);
    PerformTransition();
}

Engine::Routine RunApplication::Watchdog() {
    co_await Engine::WaitForSecondsRealtime(kStuckReportSeconds);
    if (transitionStarted_) co_return;
    std::string state;
    // Adds each scene's last progress, such as " Menu=0.900000", so the report shows which scene
    // is holding the others up.
    for (auto& [name, p] : _progress) state += " " + name + "=" + std::to_string(p);
    const std::string message = "RunApplication: loading has not finished after " +
                                std::to_string(static_cast<int>(kStuckReportSeconds)) +
                                " s:" + (state.empty() ? std::string(" no scenes") : state);
    Engine::Debug::LogError(message);
    Metrics::CrashReportHelper::LogException("LoadingStuck", message);
}

void RunApplication::PerformTransition() {
    if (transitionStarted_) return;
    // Set before anything else, so a repeated call returns early and the watchdog ends without a
    // report.
    transitionStarted_ = true;
    Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::Normal);
    Engine::Application::SetTargetFrameRate(60);
    ILoadingControl* control = LoadingControl();
    auto self = Engine::Ref<RunApplication>(this);
    if (!control) {
        DestroyScene();
        return;
    }
    control->Hide([self] {
        if (self) self->DestroyScene();
    });
}

void RunApplication::DestroyScene() {
    // Read before the runner's own object is destroyed, since the scene to unload is found through
    // it.
    Engine::Scene own = sceneObject()->scene();
    _loadingControl = nullptr;
    if (loadingControlSceneObject) Engine::Object::Destroy(loadingControlSceneObject.get());
    Engine::Object::Destroy(sceneObject());
    Engine::SceneManager::UnloadSceneAsync(own);
}

// Caches the first component that implements the interface; a failed search is logged and repeated
// on the next call.
ILoadingControl* RunApplication::LoadingControl() {
    if (_loadingControl) return _loadingControl;
    if (loadingControlSceneObject) {
        for (int i = 0; i < loadingControlSceneObject->componentCount(); ++i) {
            if (auto* c = dynamic_cast<ILoadingControl*>(loadingControlSceneObject->GetComponentAt(i))) {
                _loadingControl = c;
                return c;
            }
        }
    }
    Engine::Debug::LogError("No implementation of ILoadingControl");
    return nullptr;
}

void RunApplication::RegisterComponentType() {
    Engine::ComponentRegistry::Register<RunApplication>("Morvane.RunApplication")
        .Field("scenesToLoad", &RunApplication::scenesToLoad)
        .Field("minLoadingTime", &RunApplication::minLoadingTime)
        .Field("loadingControlSceneObject", &RunApplication::loadingControlSceneObject);
}

} // namespace Morvane

#pragma once
#include <map>
#include <string>
#include <vector>

#include "common/Initializer/Scene/ILoadingControl.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane {

// The first scene's runner: records the launch kind, waits until loading may
// begin, shows the loading screen, loads the app's scenes additively and in
// parallel with activation held, keeps the screen up for the minimum time,
// then hands over and removes the loading scene.
class RunApplication : public Engine::Component {
public:
    // Loading that has not handed over after this long is reported once.
    static constexpr double kStuckReportSeconds = 120.0;

    std::vector<std::string> scenesToLoad;
    float minLoadingTime = 0.0f;
    Engine::Ref<Engine::SceneObject> loadingControlSceneObject;

    void Awake() override;
    void Update() override;

    virtual void Init();
    bool IsLoading() const { return isLoading_; }
    void IsLoading(bool value) { isLoading_ = value; }
    virtual bool IsReady() const { return isReady_; }
    virtual float MinLoadingTime() const { return minLoadingTime; }
    const std::vector<std::string>& ScenesToLoad() const { return scenesToLoad; }
    void ScenesToLoad(std::vector<std::string> value) { scenesToLoad = std::move(value); }
    virtual void LoadScenes(const std::vector<std::string>& names);
    virtual Engine::Routine LoadScene(std::string name);
    virtual void UpdateProgress(const std::string& name, float progress);
    virtual float TotalProgress() const;
    virtual void SceneLoaded(const std::string& name);
    virtual void PerformTransition();
    virtual void DestroyScene();
    virtual ILoadingControl* LoadingControl();

    // The crash-report value of this launch: "first", "update" or "regular".
    static std::string LaunchKind();
    bool HasHandedOver() const { return transitionStarted_; }

    static void RegisterComponentType();

protected:
    ILoadingControl* _loadingControl = nullptr;
    std::map<std::string, float> _progress;
    float _startLoadingTime = 0.0f;

private:
    Engine::Routine WaitAndTransition();
    Engine::Routine Watchdog();
    bool isLoading_ = false;
    bool isReady_ = true;
    bool waitStarted_ = false;
    bool transitionStarted_ = false;
};

} // namespace Morvane

#pragma once
#include <memory>

#include "common/Initializer/Scene/ILoadingControl.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo {

class LoadingIndicator;

// The splash shown while the app's scenes load. A pending Show completion
// runs on the next layout pass, so loading starts once the screen is up.
class LoadingControl : public Engine::Component, public ILoadingControl {
public:
    Engine::Ref<Engine::Camera> loadingCamera;

    LoadingControl();
    ~LoadingControl() override;

    void Show(Completion completion) override { _showCompletion = std::move(completion); }
    void Hide(Completion completion) override {
        if (completion) completion();
    }
    void UpdateProgress(float) override {}

    void Awake() override;
    void Update() override;
    // One layout pass.
    void OnLayout();

    static void RegisterComponentType();

private:
    std::unique_ptr<LoadingIndicator> _loadIndicator;
    Completion _showCompletion;
};

} // namespace Morvane::Noctilo

#pragma once
#include <memory>
#include <string>

#include "common/Initializer/Scene/ILoadingControl.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Sprite9;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

class LoadingIndicator;

// The splash shown while the app's scenes load, greeting as `GreetingScreen`
// says for the active language: the lettered picture, its background with the
// product name as text (for scripts the lettering lacks), or the picture
// blurred. A pending Show completion runs on the next layout pass, so loading
// starts once the screen is up.
class LoadingControl : public Interface::Control, public ILoadingControl {
public:
    static constexpr const char* kPicturePath = "Textures/LoadingScreen/Splash";
    static constexpr const char* kBackgroundPath = "Textures/LoadingScreen/SplashBackground";
    static constexpr const char* kBlurPath = "Textures/LoadingScreen/SplashBlur";

    Engine::Ref<Engine::Camera> loadingCamera;
    // Made when the control wakes.
    Interface::Sprite9* splashImage = nullptr;
    Interface::SpriteText* message = nullptr;

    LoadingControl();
    ~LoadingControl() override;

    void Show(Completion completion) override { _showCompletion = std::move(completion); }
    void Hide(Completion completion) override {
        if (completion) completion();
    }
    void UpdateProgress(float) override {}

    void Awake() override;
    void Update() override;
    // Fits the splash to cover the screen and runs a pending Show completion.
    void OnLayout() override;

    // The picture the greeting shows, as a resource path.
    const std::string& SplashPath() const { return _splashPath; }

    static void RegisterComponentType();

private:
    std::unique_ptr<LoadingIndicator> _loadIndicator;
    Completion _showCompletion;
    std::string _splashPath;
    Engine::Vector2 _splashSize;
};

} // namespace Morvane::Noctilo

#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/Navigation/INavigationPanel.h"
#include "app/Interface/Navigation/ViewPanelState.h"
#include "app/Interface/PhotoView/PhotoModeControl.h"
#include "common/Interface/Panel.h"
#include "common/Sharing.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

namespace Engine {
class Texture2D;
}

namespace Morvane {
class EngineAnimatedFloat;
}

namespace Morvane::Interface {
class Button;
class CameraView;
class NavigationBar;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

class LastPhotoButtonSprite;
class LastPhotoView;
class PhotoParamControl;

// The astrophoto screen: the live preview of a camera view, a strip of
// shooting modes and, in Manual, ISO and exposure scales; still photos go to
// the gallery and the last one sits on a thumbnail that opens it full screen.
// The camera view lives only while the screen is open; the mode, the scales,
// the last photo and the toggles live as long as the screen object. A capture
// that never answers gives the button back after kCaptureTimeout with a log
// line; a captured path is loaded only when it is absolute and inside the
// app's cache or data folder. Main thread.
class PhotoView : public Interface::Panel, public Navigation::INavigationPanel {
public:
    struct PhotoModeSettings {
        bool IsAutoModeEnabled = false;
        std::optional<float> DesiredIso, DesiredExposure, DesiredFocus; // exposure in seconds, focus 0..1
    };
    using Mode = PhotoModeControl::Mode;
    static constexpr float kCaptureTimeout = 10; // seconds
    static constexpr float kFadeSeconds = 0.25f;

    Engine::Ref<Interface::Control> _mainView;
    Engine::Ref<Interface::NavigationBar> _bar;
    Engine::Ref<Interface::Control> _controlArea;
    Engine::Ref<Interface::SpriteText> _expTitleLabel, _expValueLabel, _isoTitleLabel, _isoValueLabel;
    Engine::Ref<PhotoParamControl> _expControl, _isoControl;
    Engine::Ref<Interface::Button> _captureButton, _mirrorButton, _lastPhotoButton;
    Engine::Ref<PhotoModeControl> _modeControl;
    std::shared_ptr<const Engine::Template> _lastPhotoTemplate;

    static void RegisterComponentType();
    // The main screen's entry: the sensor mode off, then this screen on the stack.
    static bool Open();

    PhotoView();
    ~PhotoView() override;

    // Panel.
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;
    void OnLayout() override;
    void DidOpen() override;
    void WillClose() override;
    void OnBackButtonPressed() override;
    void Close() override;
    // Navigation panel.
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    Interface::Control* RootControl() override { return this; }
    bool CanBeMinimized() const override { return false; }
    bool IsMinimized() const override { return isMinimized_; }
    void IsMinimized(bool value) override { isMinimized_ = value; }
    Navigation::AnimationType AnimationType() const override { return Navigation::AnimationType::Bottom; }

    void ApplyPhotoMode();
    void UpdateLastPhotoButton();
    void OpenLastPhoto();
    void CloseLastPhoto();
    // The handlers, public for the screen's tests.
    void OnCaptureClicked();
    void OnMirrorClicked();
    void OnParamsReady();
    void OnStillImageCaptured(const std::string& path);
    void OnImageLoaded(std::shared_ptr<Engine::Texture2D> texture);
    void OnSharingFinished(Sharing::SharingMode mode, Sharing::SharingResult result);
    void OnCameraUnavailable(int reason);
    // Absolute, and inside the cache or data folder.
    static bool IsAllowedPhotoPath(const std::string& path);

    Interface::CameraView* cameraView() const { return cameraView_.get(); }
    const std::shared_ptr<Engine::Texture2D>& lastPhoto() const { return lastPhoto_; }
    LastPhotoView* lastPhotoView() const { return lastPhotoView_.get(); }
    const std::vector<float>& isoValues() const { return isoValues_; }
    const std::vector<float>& expValues() const { return expValues_; }
    bool capturing() const { return captureStarted_.has_value(); }
    const std::map<Mode, PhotoModeSettings>& photoModeSettings() const { return photoModeSettingsMap_; }

private:
    void InitOnce();
    void InitCameraView();
    void DeinitCameraView();
    void OnModeChanged(Mode mode);
    void OnScaleChanged(PhotoParamControl* control, int index);
    void ShowIso(int index);
    void ShowExposure(int index);
    void CaptureButtonReady();
    void ShowSharingPermissionDeniedAlert();
    // The last-photo view gone at once and the main view back, as the screen leaves.
    void DropLastPhotoView();
    void Fade(float from, float to, std::function<void(float)> apply, std::function<void()> done = {});

    Engine::Ref<Interface::CameraView> cameraView_;
    int viewSubscriptions_[3] = {-1, -1, -1};
    std::shared_ptr<Engine::Texture2D> lastPhoto_;
    Interface::Button* changeCameraButton_ = nullptr;
    Engine::Ref<LastPhotoView> lastPhotoView_;
    bool isMirrored_ = false, isTelephotoCameraEnabled_ = false;
    std::vector<float> isoValues_, expValues_;
    float sinceLastTimerUpdate_ = 0;
    bool isInitialized_ = false;
    bool isMinimized_ = false;
    std::map<Mode, PhotoModeSettings> photoModeSettingsMap_;
    std::optional<float> captureStarted_; // real seconds
    int sharingSubscription_ = -1;
    std::vector<std::unique_ptr<EngineAnimatedFloat>> fades_;
};

// The screen's state on the navigation stack; it records the sky time like every panel state.
class PhotoViewState : public Navigation::ViewPanelState<PhotoView> {};

} // namespace Morvane::Noctilo

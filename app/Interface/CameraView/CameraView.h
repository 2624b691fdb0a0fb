#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/FloatRange.h"
#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "platform/Android/AndroidJavaObject.h"

namespace Morvane {
class IDeviceCamera;
}

namespace Morvane::Interface {

// The live camera preview that the camera-view plug-in draws as a native view
// in this control's rectangle, with the manual camera settings and still
// capture passed through to it. Values set before the camera is ready are
// kept and sent when it is. Main thread only; the plug-in answers through
// messages to a child object named by the view's id.
class CameraView : public Control {
public:
    enum class UnavailableReason { NoPermission = 0, AndroidLessThan5 = 1 };

    // Receives the plug-in's messages and hands them to the view.
    class EngineMessageReceiver : public Engine::Component {
    public:
        Event<const std::string&> ParamsReady;
        Event<const std::string&> CaptureStillPicture;
        void CameraViewPlugin_OnParamsReady(const std::string& message);
        void CameraViewPlugin_OnCaptureStillPicture(const std::string& message);
        static void RegisterMessages();
    };

    Event<CameraView*, UnavailableReason> CameraUnavailable;
    Event<CameraView*> ParamsReady;
    Event<CameraView*, const std::string&> StillImageCaptured;

    void Start() override;
    void OnDestroy() override;
    void OnEnableImplMorvane() override { SetVisibility(true); }
    void OnDisableImplMorvane() override { SetVisibility(false); }
    void OnLayout() override;

    void SetVisibility(bool visible);
    void SetAlpha(float value);
    // Screen pixels from the top-left corner.
    void SetRect(int32_t left, int32_t top, int32_t width, int32_t height, bool force);
    void SetIsAutoModeEnabled(bool enabled);
    void SetIso(float iso);
    void SetExposure(float seconds);
    // 0 to 1, 1 at the near end of the camera's focus range.
    void SetFocus(float focus);
    void SetIsMirrored(bool mirrored);
    bool GetIsTelephotoCameraAvailable();
    void SetIsTelephotoCameraEnabled(bool enabled);
    std::optional<float> GetActualIso();
    std::optional<float> GetActualExposure(); // seconds
    std::optional<float> GetActualFocus();    // 0 to 1
    void CaptureStillImage();

    const std::optional<FloatRange>& IsoRange() const { return isoRange_; }
    const std::optional<FloatRange>& ExposureRange() const { return exposureRange_; } // seconds
    const std::optional<FloatRange>& FocusRange() const { return focusRange_; }

    static int64_t ConvertToAndroidExposure(float seconds);
    static float ConvertFromAndroidExposure(int64_t nanoseconds);
    static float ConvertToAndroidFocus(float focus, const FloatRange& range);
    static float ConvertFromAndroidFocus(float value, const FloatRange& range);

    void OnCameraUnavailable(UnavailableReason reason) { CameraUnavailable.Raise(this, reason); }
    void OnParamsReady(const std::string& message);
    void OnStillImageCaptured(const std::string& path) { StillImageCaptured.Raise(this, path); }
    void CameraPermissionCallback(bool granted);

    // For the astrophoto screen and tests.
    const std::string& cameraViewId() const { return cameraViewId_; }
    bool HasPlugin() const { return !cameraView_.IsNull(); }
    bool isAutoModeEnabled() const { return pIsAutoModeEnabled_; }
    float desiredIso() const { return pDesiredIso_; }
    float desiredExposure() const { return pDesiredExposure_; }
    float desiredFocus() const { return pDesiredFocus_; }

private:
    void Init();
    IDeviceCamera& Camera();
    template <class... A>
    void Send(const char* method, A&&... args) {
        if (!cameraView_.IsNull()) cameraView_.Call(method, std::forward<A>(args)...);
    }

    std::string cameraViewId_;
    bool initDone_ = false;
    int32_t pLeft_ = 0, pTop_ = 0, pWidth_ = 0, pHeight_ = 0;
    bool pVisibility_ = true;
    float lastAppliedAlpha_ = -1;
    std::optional<FloatRange> isoRange_, exposureRange_, focusRange_;
    bool pIsAutoModeEnabled_ = true;
    float pDesiredIso_ = -1, pDesiredExposure_ = -1, pDesiredFocus_ = -1;
    bool pIsMirrored_ = false;
    bool pIsTelephotoCameraEnabled_ = false;
    Engine::Android::AndroidJavaObject cameraView_;
    Engine::Ref<EngineMessageReceiver> engineMessageReceiver_;
    int paramsSubscription_ = 0, stillSubscription_ = 0;
    // When the registry has no camera service.
    std::unique_ptr<IDeviceCamera> ownCamera_;
};

} // namespace Morvane::Interface

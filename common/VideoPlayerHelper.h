#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane {

// Finds out once per installation whether the app's video clips can play.
class VideoPlayerHelper {
public:
    using Completion = std::function<void(bool isSupported, bool isAsync)>;
    static constexpr const char* TestMovieFileName = "Test_Color.mp4";
    static constexpr const char* PlayerPrefsIsSupportedKey = "Morvane.VideoPlayerHelper.IsSupported";

    static std::string PathToTestVideo();
    static void CheckIsSupported(Completion completion);
    static std::optional<bool> IsSupported();
    static void ResetForTests();

private:
    static void Answer(bool supported, bool isAsync, bool store);
};

// A short tactile response to a user action.
class FeedbackEngine {
public:
    static void Feedback();
    static bool HapticAvailable();
    static void Haptic() {}
    static void Vibrate() {}
    static void Prepare() { HapticAvailable(); }
    static bool HapticAvailableForModel(const std::string& model);
};

using AuthorizationGrantedCompletionHandler = std::function<void(bool granted)>;

class IDeviceCamera {
public:
    virtual ~IDeviceCamera() = default;
    virtual void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) = 0;
    virtual bool IsAuthorizationGranted() = 0;
    virtual float FieldOfView(const std::string& deviceName) = 0;
    virtual void TuneCamera(float duration, float iso, float bias) = 0;
};

// Over the Android camera plug-in and the permission gate.
class AndroidDeviceCamera : public IDeviceCamera {
public:
    void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) override;
    bool IsAuthorizationGranted() override;
    float FieldOfView(const std::string& deviceName) override;
    void TuneCamera(float, float, float) override {}
};

// Where there is no camera plug-in: no camera, field of view 0.
class DefaultDeviceCameraImpl : public IDeviceCamera {
public:
    void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) override {
        if (completion) completion(IsAuthorizationGranted());
    }
    bool IsAuthorizationGranted() override { return false; }
    float FieldOfView(const std::string&) override { return 0; }
    void TuneCamera(float, float, float) override {}
};

class DeviceCamera : public IDeviceCamera {
public:
    DeviceCamera();
    void RequestAuthorization(AuthorizationGrantedCompletionHandler c) override { _impl->RequestAuthorization(std::move(c)); }
    bool IsAuthorizationGranted() override { return _impl->IsAuthorizationGranted(); }
    float FieldOfView(const std::string& d) override { return _impl->FieldOfView(d); }
    void TuneCamera(float a, float b, float c) override { _impl->TuneCamera(a, b, c); }

private:
    std::unique_ptr<IDeviceCamera> _impl;
};

} // namespace Morvane

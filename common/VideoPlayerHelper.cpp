#include "common/VideoPlayerHelper.h"

#include <cctype>
#include <filesystem>

#include "common/Analytics/Analytics.h"
#include "common/AndroidPermissions.h"
#include "common/Device.h"
#include "platform/Android/AndroidJavaObject.h"
#include "platform/Android/JavaClassRegistry.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Storage/KeyValueStore.h"

namespace Morvane {

namespace {
struct State {
    std::vector<VideoPlayerHelper::Completion> checkCompletions;
    std::optional<bool> isSupported;
};
State& S() {
    static State s;
    return s;
}
const char* TF(bool b) { return b ? "True" : "False"; }
} // namespace

std::string VideoPlayerHelper::PathToTestVideo() {
    return (std::filesystem::path(Engine::Application::streamingAssetsPath()) / "Video").string();
}

std::optional<bool> VideoPlayerHelper::IsSupported() { return S().isSupported; }

void VideoPlayerHelper::Answer(bool supported, bool isAsync, bool store) {
    S().isSupported = supported;
    if (store) {
        Engine::KeyValueStore::Default().SetInt(PlayerPrefsIsSupportedKey, supported ? 1 : 0);
        Engine::KeyValueStore::Default().Save();
    }
    auto waiting = std::move(S().checkCompletions);
    S().checkCompletions.clear();
    for (auto& c : waiting) c(supported, isAsync);
}

void VideoPlayerHelper::CheckIsSupported(Completion completion) {
    bool running = !S().checkCompletions.empty();
    S().checkCompletions.push_back([completion](bool supported, bool isAsync) {
        Metrics::Analytics::LogEvent("Settings", {{"Id", "EngineVideoPlayerSupported"}, {"Status", TF(supported)}});
        if (completion) completion(supported, isAsync);
    });
    if (running) return;
    auto& store = Engine::KeyValueStore::Default();
    if (store.HasKey(PlayerPrefsIsSupportedKey)) {
        bool answer = store.GetInt(PlayerPrefsIsSupportedKey, 0) != 0;
        Engine::Debug::Log(std::string("VideoPlayerHelper.CheckIsSupported: RESULT: ") + TF(answer));
        Answer(answer, false, false);
        return;
    }
    auto sdk = Device::GetAndroidSDKInt();
    if (sdk && *sdk <= 20) {
        Answer(false, true, true);
        return;
    }
    // This platform has no video player: the trial fails at once, and every
    // waiting caller gets its answer instead of waiting for ever. The failure
    // is not stored, so a build that can play video tries again.
    Engine::Debug::LogError("VideoPlayerHelper.AddVideoPlayer: errorReceived: no video player on this system");
    Engine::Debug::Log("VideoPlayerHelper.CheckIsSupported: RESULT: False");
    Answer(false, true, false);
}

void VideoPlayerHelper::ResetForTests() { S() = State(); }

bool FeedbackEngine::HapticAvailableForModel(const std::string& model) {
    if (model.rfind("iPhone", 0) != 0) return false;
    size_t i = 6, n = 0;
    std::string digits;
    while (i < model.size() && std::isdigit(static_cast<unsigned char>(model[i])) && n++ < 9) digits += model[i++];
    return !digits.empty() && std::stoi(digits) > 8;
}

bool FeedbackEngine::HapticAvailable() {
    static const bool available = HapticAvailableForModel(Device::Model());
    return available;
}

void FeedbackEngine::Feedback() {
    if (HapticAvailable()) Haptic();
    else Vibrate();
}

void AndroidDeviceCamera::RequestAuthorization(AuthorizationGrantedCompletionHandler completion) {
    // The answer to this very request, matched by its code.
    AndroidPermissions::RequestPermissions(AndroidPermissions::CAMERA, AndroidPermissions::RequestCode::CAMERA,
                                           [completion](AndroidPermissions::Result r) {
                                               if (completion) completion(r == AndroidPermissions::Result::Granted);
                                           });
}

bool AndroidDeviceCamera::IsAuthorizationGranted() { return AndroidPermissions::HasPermissions(AndroidPermissions::CAMERA); }

float AndroidDeviceCamera::FieldOfView(const std::string& deviceName) {
    Engine::Android::AndroidJavaObject camera("com.morvanetechnology.plugin.Camera");
    return camera.Call<float>("FieldOfView", deviceName);
}

DeviceCamera::DeviceCamera() {
    // No camera plug-in on this platform.
    if (!Engine::Android::JavaClassRegistry::Find("com.morvanetechnology.plugin.Camera"))
        _impl = std::make_unique<DefaultDeviceCameraImpl>();
    else
        _impl = std::make_unique<AndroidDeviceCamera>();
}

} // namespace Morvane

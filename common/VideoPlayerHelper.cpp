/*
 * Decides whether video can play from a stored answer, then from the Android SDK level, and
 * otherwise answers no. Callbacks queue in one static state that Answer empties, and they run
 * before CheckIsSupported returns. Nothing locks that state, so calls must not overlap on
 * different threads.
 */
#include "common/VideoPlayerHelper.h"

#include <filesystem>
#include <vector>

#include "common/Analytics/Analytics.h"
#include "common/Device.h"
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

// Empty until a check has answered in this run; the stored setting is not consulted.
std::optional<bool> VideoPlayerHelper::IsSupported() { return S().isSupported; }

void VideoPlayerHelper::Answer(bool supported, bool isAsync, bool store) {
    S().isSupported = supported;
    if (store) {
        Engine::KeyValueStore::Default().SetInt(PlayerPrefsIsSupportedKey, supported ? 1 : 0);
        Engine::KeyValueStore::Default().Save();
    }
    // The list is moved out first, so a callback may call CheckIsSupported again without changing
    // the vector being looped over.
    auto waiting = std::move(S().checkCompletions);
    S().checkCompletions.clear();
    for (auto& c : waiting) c(supported, isAsync);
}

void VideoPlayerHelper::CheckIsSupported(Completion completion) {
    // Must be read before the push, or each call would see its own entry and return without an
    // answer.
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
    // Level 20 is refused and 21 goes on; this refusal is stored, so later checks take it from the
    // store.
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

// Drops waiting callbacks uncalled and keeps the stored setting.
void VideoPlayerHelper::ResetForTests() { S() = State(); }

} // namespace Morvane

/*
 * Reports initialization, loads and shows to a listener passed with each call. Initialization is
 * answered by a posted main-thread task, loads by StandIn after the scripted delay, and shows
 * through the callbacks StandIn keeps for the ad on screen. Every callback locks its weak listener
 * first, so a pending event does not keep the listener alive.
 */
#include "platform/Sdk/Ads/VideoAds.h"

#include "platform/Sdk/Ads/StandInAds.h"
#include "platform/Time/MainThread.h"

namespace Engine::Sdk::Ads {
namespace {

constexpr const char* kSdk = "videoAds";

struct State {
    bool supported = true;
    bool initialized = false;
};
State& S() {
    static State s;
    return s;
}

} // namespace

bool VideoAds::IsSupported() { return S().supported; }
void VideoAds::SetSupported(bool supported) { S().supported = supported; }
bool VideoAds::IsInitialized() { return S().initialized; }

void VideoAds::Initialize(const std::string& gameId, bool testMode, std::weak_ptr<Listener> listener) {
    StandIn::Record(kSdk, "initialize", {{"gameId", gameId}, {"testMode", testMode}});
    MainThread::Post([listener, ok = !gameId.empty()] {
        // Once true, this stays true until a reset. An empty game id after a successful start
        // still reports INVALID_ARGUMENT but does not undo the initialization.
        S().initialized = S().initialized || ok;
        auto l = listener.lock();
        if (!l) return;
        if (ok) l->OnInitializationComplete();
        else l->OnInitializationFailed("INVALID_ARGUMENT", "No game id");
    });
}

void VideoAds::Load(const std::string& unitId, std::weak_ptr<Listener> listener) {
    StandIn::Record(kSdk, "load", {{"unitId", unitId}});
    const UnitScript script = StandIn::ScriptFor(unitId);
    StandIn::Answer(script, [unitId, script, listener] {
        auto l = listener.lock();
        // With the listener gone the load ends here, so not even a loaded or loadFailed record is
        // written.
        if (!l) return;
        if (script.answer == UnitScript::Answer::Fill) {
            StandIn::Record(kSdk, "loaded", {{"unitId", unitId}});
            l->OnUnityAdsAdLoaded(unitId);
        } else {
            // NoFill becomes NO_FILL and a scripted Error becomes INTERNAL_ERROR; the script's
            // message goes along in both cases.
            const char* error = script.answer == UnitScript::Answer::NoFill ? "NO_FILL" : "INTERNAL_ERROR";
            StandIn::Record(kSdk, "loadFailed", {{"unitId", unitId}, {"error", error}});
            l->OnUnityAdsFailedToLoad(unitId, error, script.message);
        }
    });
}

void VideoAds::Show(const std::string& unitId, std::weak_ptr<Listener> listener) {
    ShowCallbacks callbacks;
    callbacks.opened = [unitId, listener] {
        if (auto l = listener.lock()) l->OnShowStart(unitId);
    };
    callbacks.clicked = [unitId, listener] {
        if (auto l = listener.lock()) l->OnShowClick(unitId);
    };
    callbacks.closed = [unitId, listener] {
        if (auto l = listener.lock()) l->OnShowComplete(unitId);
    };
    // Covers both a scripted display failure and a screen already taken by another ad; the message
    // tells them apart.
    callbacks.displayFailed = [unitId, listener](const std::string& message) {
        if (auto l = listener.lock()) l->OnShowFailure(unitId, "VIDEO_PLAYER_ERROR", message);
    };
    StandIn::Show(kSdk, unitId, std::move(callbacks));
}

void VideoAds::ResetForTests() { S() = State{}; }

} // namespace Engine::Sdk::Ads

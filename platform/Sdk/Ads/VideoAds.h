#pragma once
#include <memory>
#include <string>

namespace Engine::Sdk::Ads {

// The stand-in video-ads network. Listeners are held weakly: a listener that
// is gone hears nothing. Callbacks run on the thread of the unit's script.
// Calls from the main thread.
class VideoAds {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnInitializationComplete() {}
        virtual void OnInitializationFailed(const std::string& /*error*/, const std::string& /*message*/) {}
        virtual void OnUnityAdsAdLoaded(const std::string& /*unitId*/) {}
        virtual void OnUnityAdsFailedToLoad(const std::string& /*unitId*/, const std::string& /*error*/,
                                            const std::string& /*message*/) {}
        virtual void OnShowStart(const std::string& /*unitId*/) {}
        virtual void OnShowClick(const std::string& /*unitId*/) {}
        virtual void OnShowComplete(const std::string& /*unitId*/) {}
        virtual void OnShowFailure(const std::string& /*unitId*/, const std::string& /*error*/,
                                   const std::string& /*message*/) {}
    };

    static bool IsSupported();
    static void SetSupported(bool supported);
    static bool IsInitialized();
    static void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<Listener> listener);
    static void Load(const std::string& unitId, std::weak_ptr<Listener> listener);
    static void Show(const std::string& unitId, std::weak_ptr<Listener> listener);
    static void ResetForTests();
};

} // namespace Engine::Sdk::Ads

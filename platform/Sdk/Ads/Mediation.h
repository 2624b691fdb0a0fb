#pragma once
#include <functional>
#include <string>

namespace Engine::Sdk::Ads {

// The stand-in ad-mediation SDK. Its interstitial events are global to the
// SDK and name their unit; handlers run on the thread the unit's script
// names. Calls from the main thread.
class Mediation {
public:
    struct InterstitialHandlers {
        std::function<void(const std::string&unitId)> loaded, displayed, clicked, hidden;
        std::function<void(const std::string& unitId, const std::string& code, const std::string& message)> loadFailed;
        std::function<void(const std::string& unitId, const std::string& message)> displayFailed;
    };

    static bool IsInitialized();
    // Raises the initialized event in a later frame.
    static void Initialize();
    static int AddInitialized(std::function<void(bool success)> handler);
    static void RemoveInitialized(int id);
    // A failing initialization, for tests.
    static void SetInitializationSucceeds(bool succeeds);

    static int AddInterstitialHandlers(InterstitialHandlers handlers);
    static void RemoveInterstitialHandlers(int id);
    static void LoadInterstitial(const std::string& unitId);
    static void ShowInterstitial(const std::string& unitId);
    static bool IsInterstitialReady(const std::string& unitId);
    static void ResetForTests();
};

} // namespace Engine::Sdk::Ads

#pragma once
#include "app/Objects/Sky/BlockableState.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Service::AdCore {
class StatesProvider;
}

namespace Morvane::Noctilo {

// The app's view and app settings, class-wide: loaded once when the sky scene
// starts and saved all at once after a change, each under its key in the
// engine's key-value store (booleans as 1 and 0). The five layer switches are
// BlockableStates. The widget location lives in the container shared with
// home-screen widgets. Main thread only.
class States {
public:
    static inline float magnitude = 0.5f;
    static inline float blendLimit = 0.5f;
    static inline bool isARMode = false;
    static inline bool isPlanetrailMode = false;
    static inline bool isTelRad = false;
    static inline bool isSmartAim = false;
    static inline bool isConstellationLinesVisible = true;
    static inline bool isConstellationImageVisible = true;
    static inline bool isOrreryMode = true;
    static inline float visibleSpectreFade = 1.0f;
    static inline bool isSatellitesVisible = true;
    static inline bool isSpectrumBarVisible = true;
    static inline bool isSounds = true;
    static inline bool isMusic = true;
    static inline bool isTrajectoryEnabled = true;
    static inline bool shouldShowTutorial = true;
    static inline bool shouldShowCustomTutorial = false;
    static inline bool shouldShowAugmentedReality = false;
    static inline bool isSpotlightIndexingCompleted = false;
    static inline bool isTelescopeMirrorModeOn = false;
    static inline int notificationPermissionRequestLaunchCount = 0;
    static inline int notificationPermissionRequestCount = 0;
    static inline bool isCaptions = true;
    static inline bool isPrivacyAccepted = false;
    static inline bool isImperial = false;
    static inline bool isFahrenheit = false;
    static inline bool isSiriDovUzevavaShortcutDonated = false;
    static inline bool isSiriDovUzevavaShortcutSuggested = false;
    static inline bool isSiriDovUzevavaShortcutDialogShown = false;
    static inline bool isOndrikConstellationsOn = true;
    static inline bool isARKitAllowedInSpotter = true;
    static inline bool isARKitAllowedInSpotterAlertShown = false;
    static inline bool isAskedSaveToGallery = false;
    static inline bool isAgreeSaveToGallery = false;
    static inline bool ShowEcliptic = true;
    static constexpr std::array<int, 5> AlertReminderDelays = {5, 15, 30, 60, 120};
    static constexpr const char* ContainerName = "group.morvanetechnology.Noctilo2Free";

    // None until Load.
    static inline std::shared_ptr<BlockableState> Water, Atmosphere, Horizon, ConstellationBlink, Meteors;

    // The house ads' places, in the order the ad server is asked for them.
    static const std::vector<std::string>& AdUnitIds();
    // The app's one service states for targeted requests (house ads, push
    // subscription, sky-object sync), made at first use; the registry is
    // handed this same object.
    static std::shared_ptr<Service::AdCore::StatesProvider> StatesProvider();
    static void StatesProvider(std::shared_ptr<Service::AdCore::StatesProvider> provider);

    static void Load();
    static void Save();
    static bool IsNightMode() { return isNightMode_; }
    static void SetIsNightMode(bool value);
    // Adds or removes a block on Atmosphere, Water and Horizon, in that order.
    static void UpdateVisualEffectsBlock(const std::string& block, bool add);
    // Stores the widget location when it is new; true when it wrote.
    static bool SaveLocationToUserDefaults(bool isCurrent, float latitude, float longitude);
    // Back to the values before the first Load. For tests.
    static void ResetForTests();

private:
    static inline bool isNightMode_ = false;
    static inline int qualitySubscription_ = 0;
    static inline std::shared_ptr<Service::AdCore::StatesProvider> statesProvider_;
};

} // namespace Morvane::Noctilo

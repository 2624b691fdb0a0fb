/*
 * Offers one event for each kind of outside request and the native entry points that feed them. A
 * static handler takes the text on the calling thread and posts it; the matching accepting method
 * then raises the event during the Dispatcher's run. Subscribers therefore need both this object
 * and the Dispatcher alive.
 */
#pragma once
#include <functional>
#include <string>

#include "common/Utils/Event.h"
#include "common/Utils/Singleton.h"

namespace Morvane {

// Where the system's requests to start or steer the app arrive; each becomes
// an event on the main thread.
class ExternalActivity : public Singleton<ExternalActivity> {
public:
    enum class Type : int { Shortcut = 0, Spotlight = 1, UserActivity = 2, TakeScreenshot = 3, CameraControl = 4 };
    using OnActivityApplicationHandler = std::function<void(const std::string& userInfo)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Type type, OnActivityApplicationHandler handler);
    // Pass the type used in Subscribe: each event numbers its handlers from 1, so the same id can
    // exist under several types.
    void Unsubscribe(Type type, int id);

    void ShortcutCallAccepted(const std::string& userInfo);
    void SpotlightCallAccepted(const std::string& userInfo) { OnSpotlight.Raise(userInfo); }
    void UserActivityCallAccepted(const std::string& userInfo) { OnUserActivity.Raise(userInfo); }
    void TakeScreenShotCallAccepted(const std::string& userInfo) { OnTakeScreenshotActivity.Raise(userInfo); }
    void CameraControlAccepted(const std::string& userInfo) { OnCameraControlActivity.Raise(userInfo); }

    // For native code, any thread.
    static void OnShortcutHandler(const std::string& userInfo);
    static void OnSpotlightHandler(const std::string& userInfo);
    static void OnUserActivityHandler(const std::string& userInfo);
    static void OnTakeScreenshotHandler(const std::string& userInfo);
    static void OnCameraControlHandler(const std::string& userInfo);

    // OnShortcut carries just the "type" text, "play" for {"type":"play"}; the others carry
    // userInfo unchanged.
    Event<std::string> OnShortcut, OnSpotlight, OnUserActivity, OnTakeScreenshotActivity, OnCameraControlActivity;

    void OnDestroy() override;

private:
    Event<std::string>& EventOf(Type type);
    void SubscribePlugin();
    bool _isPluginSubscribed = false;
    // Counts screenshot subscriptions, so that the native callback is registered once.
    int screenshotHandlers_ = 0;
};

} // namespace Morvane

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

    Event<std::string> OnShortcut, OnSpotlight, OnUserActivity, OnTakeScreenshotActivity, OnCameraControlActivity;

    void OnDestroy() override;

private:
    Event<std::string>& EventOf(Type type);
    void SubscribePlugin();
    bool _isPluginSubscribed = false;
    int screenshotHandlers_ = 0;
};

// The platform's icon switcher.
class IconChanger {
public:
    virtual ~IconChanger() = default;
    virtual bool IsSupportOnDevice() = 0;
    virtual bool ChangeIcon(const std::string& iconName) = 0;
};

// A desktop cannot switch its launcher icon: the changer logs the request and
// remembers it, and reports that nothing changed.
class AlternateIconsChanger : public IconChanger {
public:
    bool IsSupportOnDevice() override { return false; }
    bool ChangeIcon(const std::string& iconName) override;
    const std::string& RequestedIcon() const { return requested_; }

private:
    std::string requested_;
};

// Switching the app icon among a fixed list.
class AlternateIcons {
public:
    AlternateIcons(std::vector<std::string> alternateIcons, std::string defaultIcon);
    // With another switcher (tests, other platforms).
    AlternateIcons(std::vector<std::string> alternateIcons, std::string defaultIcon, std::unique_ptr<IconChanger> changer);
    const std::string& CurrentIcon() const { return _currentIcon; }
    void CurrentIcon(std::string icon) { _currentIcon = std::move(icon); }
    bool IsSupportOnDevice() const { return _iconChanger->IsSupportOnDevice(); }
    bool IsAvaliable(const std::string& iconName);
    bool SetIcon(const std::string& iconName);
    // With several handlers the last one's answer counts.
    std::vector<std::function<bool(const std::string&)>> AvaliableIconEvent;
    IconChanger& iconChanger() { return *_iconChanger; }

private:
    std::vector<std::string> _alternateIcons;
    std::unique_ptr<IconChanger> _iconChanger;
    std::string _currentIcon;
};

class ApplicationBadge {
public:
    static int GetApplicationBadgeNumber() { return 0; }
    static void SetApplicationBadgeNumber(int) {}
};

// The system search index; nothing is indexed on this platform.
class Spotlight : public Singleton<Spotlight> {
public:
    using OnIndexActionComplete = std::function<void(int status)>;

    // One searchable text: a localization key, or texts by language.
    struct LocalizedAttribute {
        LocalizedAttribute() = default;
        explicit LocalizedAttribute(std::string name) : Name(std::move(name)) {}
        explicit LocalizedAttribute(std::map<std::string, std::string> names) : Names(std::move(names)) {}
        std::string Name;
        std::map<std::string, std::string> Names;
        // The texts by language: the given ones, else the key translated in
        // the active language; empty when there is neither.
        std::map<std::string, std::string> Texts() const;
    };

    // One searchable entry.
    struct Item {
        Item();
        std::string Identifier;
        std::string Domain; // the application identifier + ".searchobjects" by default
        LocalizedAttribute name, description;
        std::vector<LocalizedAttribute> alternateNames, keywords;
        std::string thumbnailPath;
    };

    static bool IsIndexingAvailable() { return false; }
    bool IsBusy = false;
    void IndexItems(const std::vector<Item>& items, OnIndexActionComplete completion);
    void DeleteAllItems(OnIndexActionComplete completion);
    void DeleteItems(const std::vector<std::string>& identifiers, OnIndexActionComplete completion);
    bool CheckAvailability(OnIndexActionComplete completion);
    // Prepares the item's texts; the platform has no index to give them to.
    // Returns how many texts were prepared.
    size_t AddItem(const Item& item);
    static void OnActionComplete(int status);
    OnIndexActionComplete currentCompletion;
};

class AppTracking {
public:
    enum class AuthorizationStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
    using AuthorizationCompletionHandler = std::function<void(AuthorizationStatus)>;
    static AuthorizationStatus Status() { return AuthorizationStatus::NotDetermined; }
    static bool IsAvailable() { return false; }
    // Answered one frame later on the main thread; a second request replaces the first.
    static void RequestStatus(AuthorizationCompletionHandler completion);
    static void RegisterAppForAdNetworkAttribution() {}
    static void UpdateConversionValue(int) {}
};

} // namespace Morvane

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Utils/Singleton.h"

namespace Morvane {

class InstallReferrerManager;

// Takes a link; true when the subscriber accepted it and acted on it.
using OpenedByURLEventHandler = std::function<bool(const std::string& link)>;

// Where every link that opens the app comes in, and how the app opens links.
// A link is held until a subscriber takes it: one slot for the newest link
// while nobody listens, then a bounded list of links every subscriber declined,
// offered to each later subscriber. Links may arrive on any thread; the slot,
// the list and the subscribers are touched only on the main thread, through
// the Dispatcher. Links are outside input: over 8 KB they are refused, and
// what is logged has its fragment and token values masked.
class OpenURLManager : public Singleton<OpenURLManager> {
public:
    static constexpr const char* UrlSchemePattern = R"(^([\w.-]+)://([a-zA-Z]+)($|/([\s\S]*)))";
    static constexpr const char* DynamicLinkPattern = R"(([a-zA-Z]+)($|/([\s\S]*)))";
    static constexpr const char* AppSegmentLinkPattern = R"(app/([a-zA-Z]+)($|/([\s\S]*)))";
    static constexpr const char* NewsPattern = R"(news/([\w-]+))";
    static constexpr const char* FromParameterPattern = R"((\?|&)from=([^&]+)($|&))";
    static constexpr size_t kMaxLinkBytes = 8192;
    static constexpr size_t kMaxWaitingLinks = 32;

    // (command, parameters); no command means the link was not recognised.
    struct ParsedURL {
        std::optional<std::string> command;
        std::optional<std::string> parameters;
        bool operator==(const ParsedURL&) const = default;
    };
    using OnOpenURL = std::function<void(const std::string& link, const std::string& sourceApplication)>;

    // Both only post to the main-thread queue; the id removes the subscriber.
    int AddOpenedByURL(OpenedByURLEventHandler handler);
    void RemoveOpenedByURL(int id);

    static ParsedURL ParseURL(const std::string& link);
    static ParsedURL ParseUrlScheme(const std::string& link);
    static ParsedURL ParseAppSegmentUrlScheme(const std::string& link);
    static ParsedURL ParseDynamicLink(const std::string& link);
    static ParsedURL ParseNews(const std::string& link);
    // (the link without its "from" parameter, the value of "from").
    static std::pair<std::string, std::optional<std::string>> ExtractFromParameter(const std::string& link);
    // Whether the link is of this app's own schemes ("noctilo2://", "self://").
    static bool IsAppLink(const std::string& link);
    // Whether the text is an absolute URI that needs no further escaping.
    static bool IsWellFormedAbsoluteUri(const std::string& text);

    // http, https and mailto go to the desktop's handler; this app's own
    // schemes come back in as links; anything else is refused with a log line.
    void OpenURL(const std::string& link, bool inside = false);
    bool OpenURLInside(const std::string&) const { return false; }
    // Whether an installed app of the catalogue takes the link's scheme.
    bool CanOpenURL(const std::string& link) const;
    // How the app catalogue answers for a scheme; without one nothing is installed.
    static void SetInstalledAppQuery(std::function<bool(const std::string& scheme)> query);
    // A desktop has no settings page per app: callers take their fallback.
    bool CanOpenSettings() const { return false; }
    void OpenSettings();
    bool CanOpenLanguageSettings() const { return false; }

    void OnOpenedNativeByURL(const std::string& link, const std::string& sourceApplication = {});
    void OnOpenedByURL(const std::string& link, const std::string& sourceApplication = {});
    void InstallReferrerOnInstalledByURL(const std::string& link);
    void CheckLastURL();

    const std::string& lastURL() const { return lastURL_; }
    const std::vector<std::string>& WaitingURLs() const { return waitingURLs_; }
    size_t SubscriberCount() const { return subscribers_.size(); }
    InstallReferrerManager* installReferrer() const { return installReferrer_.get(); }

    // Makes the install-attribution service at creation; tests give a recorder.
    using InstallReferrerFactory = std::function<std::unique_ptr<InstallReferrerManager>()>;
    static void SetInstallReferrerFactory(InstallReferrerFactory factory);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    OpenURLManager();
    ~OpenURLManager() override;

private:
    void RegisterOpenURLCallback(OnOpenURL callback);
    void CheckURL();
    void ProcessingNewURL();
    void ProcessingURLsForNewSubscriber(int id);
    void AddWaiting(const std::string& link);
    static bool IsOversized(const std::string& operation, const std::string& link);

    std::unique_ptr<InstallReferrerManager> installReferrer_;
    int installedSubscription_ = 0;
    std::string lastURL_;
    bool lastURLLogged_ = false;
    std::vector<std::pair<int, OpenedByURLEventHandler>> subscribers_;
    std::vector<std::string> waitingURLs_;
    OnOpenURL nativeCallback_;
};

} // namespace Morvane

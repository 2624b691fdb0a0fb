#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Initializer/Contracts/IRemoteConfig.h"
#include "common/Services/Configs/IConfigDataProvider.h"
#include "common/Utils/Event.h"
#include "common/Utils/JsonHelper.h"
#include "common/Utils/Singleton.h"

namespace Morvane::Service {

// Values the maker tunes without a release. Each key holds weighted
// variants; the first read draws one and the draw is kept per key and
// version. A shipped copy answers before the server; deep links may force a
// variant, or a value of a key that holds neither an address nor a secret,
// for this run. Main thread.
class RemoteConfig : public Singleton<RemoteConfig>, public Initializer::IRemoteConfig {
public:
    static constexpr const char* configFileName = "remote_config.json";
    static constexpr const char* ABTestUrlPattern = R"(abtest/(\S*)=(\d*))";
    static constexpr const char* ValueUrlPattern = R"(config/(\S*)=(\S*))";

    void Init(std::shared_ptr<Initializer::IConfigDataProvider> provider) override;
    int SubscribeFetchComplete(std::function<void()> handler) override {
        return OnFetchComplete.Subscribe(std::move(handler));
    }
    void UnsubscribeFetchComplete(int id) override { OnFetchComplete.Unsubscribe(id); }
    // The overridden or drawn value, unconverted.
    std::optional<Json> Value(const std::string& key);
    std::optional<nlohmann::json> GetValue(const std::string& key) override;

    std::optional<std::string> GetString(const std::string& key);
    int GetInt(const std::string& key);
    bool GetBool(const std::string& key);
    std::optional<Json> GetList(const std::string& key);
    std::optional<Json> GetObject(const std::string& key);

    bool IsLoaded() const { return json.has_value(); }
    // The deep-link handler; true when it took the link.
    bool OpenURLManagerOpenedByURL(const std::string& link);
    // Whether a link may set this key's value: never for addresses or secrets.
    static bool IsOverridableKey(const std::string& key);

    // Uniform in [0, max]; tests fix it.
    static void SetRandomSource(std::function<float(float max)> source);
    static std::string WorkingCopyPath();

    Event<> OnFetchComplete;

    // Takes its links from the open-URL manager from creation until destroyed.
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadConfig();
    void ParseConfig();
    std::optional<Json> GetOptionForUrl(const std::string& key);
    std::optional<Json> GetOption(const std::string& key);
    void LogError(const std::string& operation, const std::string& message);

    std::optional<Json> json;
    std::map<std::string, std::string> _abTestUrlParams;
    std::map<std::string, std::string> _valueUrlsParams;
    std::shared_ptr<Configs::IConfigDataProvider> _configDataProvider;
    int providerSubscription_ = 0;
    int linkSubscription_ = 0;
    // The handler reaches this object only while it lives, whatever the manager's queue still holds.
    std::shared_ptr<RemoteConfig*> linkTarget_;
};

} // namespace Morvane::Service

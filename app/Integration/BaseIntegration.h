#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Integration/IIntegration.h"

namespace Morvane::Initializer {
class IRemoteConfig;
}

namespace Morvane::Noctilo::Integration {

// The rules every integration shares: the server's switch and area list from
// the remote configuration (key K and K + "_area"), the user's choice in the
// preferences (K + "IsActivatedByUser", default on). Flags are read lazily and
// cached; a change of either raises ActiveChanged. Main thread.
class BaseIntegration : public IIntegration {
public:
    enum class ActivityType { None = 0, All = 1, Area = 2 };
    using RemoteConfigSource = std::function<Initializer::IRemoteConfig*()>;

    bool IsActive() override;
    bool IsActivatedByServer() override;
    bool IsActivatedByUser() override;
    void IsActivatedByUser(bool value) override;
    Event<IntegrationType, bool>& ActiveChanged() override { return activeChanged_; }
    const std::string& CountryCode() const override { return _currentCountryCode; }
    void CountryCode(const std::string& code) override;
    IntegrationType Type() const override { return type_; }
    void CheckActivity() override;

    // The switch's text as an activity: its name in exact case or its number.
    static std::optional<ActivityType> ParseActivity(const std::string& text);

protected:
    // remoteConfig: where the server's values come from; the registry's when empty.
    BaseIntegration(IntegrationType type, std::string key, RemoteConfigSource remoteConfig = {});

    virtual bool ParseActiveByServer();
    virtual bool CheckLocationArea();

    const std::string IntegrationKey;

private:
    void SetServerFlag(bool value);
    Initializer::IRemoteConfig* RemoteConfig() const;

    std::optional<bool> _isActivatedByUser;
    std::optional<bool> _isActivatedByServer;
    std::string _currentCountryCode;
    std::vector<std::string> _countryCodes;
    IntegrationType type_;
    RemoteConfigSource remoteConfig_;
    Event<IntegrationType, bool> activeChanged_;
};

} // namespace Morvane::Noctilo::Integration

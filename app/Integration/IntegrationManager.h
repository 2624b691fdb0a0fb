#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Integration/IIntegration.h"

namespace Morvane::Noctilo::Integration {

class IAdCountrySource;

// The one place the app asks whether a partner integration is active. The
// shipped app registers none, so every type reads inactive (and the settings
// menu keeps its credits row hidden). Found in the service registry. Main thread.
class IntegrationManager {
public:
    // Registers the given integrations; the ad loader's country comes from the registry.
    explicit IntegrationManager(std::vector<std::shared_ptr<IIntegration>> integrations = {},
                                IAdCountrySource* countrySource = nullptr);
    ~IntegrationManager();
    IntegrationManager(const IntegrationManager&) = delete;
    IntegrationManager& operator=(const IntegrationManager&) = delete;

    bool IsActive(IntegrationType type) const;
    bool IsActivatedByUser(IntegrationType type) const;
    void ChangeActivateState(IntegrationType type, bool value);
    std::shared_ptr<IIntegration> Integration(IntegrationType type) const;
    void UpdateCountryCode(const std::string& code);

    Event<IntegrationType, bool> ActiveChanged;

private:
    std::map<IntegrationType, std::shared_ptr<IIntegration>> _integrations;
    std::map<IntegrationType, int> subscriptions_;
    IAdCountrySource* countrySource_ = nullptr;
    int countrySubscription_ = 0;
};

} // namespace Morvane::Noctilo::Integration

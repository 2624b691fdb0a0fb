/*
 * Keeps one integration per type and answers activity questions from it; a type that has none
 * reads as inactive. Activity changes flow outwards, from each integration through ActiveChanged
 * to the app, while the country code flows inwards, from the country source to each integration.
 * The constructor makes both connections and the destructor undoes them.
 */
#include "app/Integration/IntegrationManager.h"

#include "app/Integration/IAdCountrySource.h"
#include "common/Initializer/ServiceInitializer.h"

namespace Morvane::Noctilo::Integration {

IntegrationManager::IntegrationManager(std::vector<std::shared_ptr<IIntegration>> integrations,
                                       IAdCountrySource* countrySource)
    : countrySource_(countrySource ? countrySource : ServiceInitializer::Instance<IAdCountrySource>()) {
    for (auto& integration : integrations) {
        if (!integration) continue;
        const IntegrationType type = integration->Type();
        subscriptions_[type] = integration->ActiveChanged().Subscribe(
            [this](IntegrationType t, bool active) { ActiveChanged.Raise(t, active); });
        integration->CheckActivity();
        // The move empties the local pointer, so the type is read and the subscription made before
        // it.
        _integrations[type] = std::move(integration);
    }
    if (countrySource_) {
        countrySubscription_ =
            countrySource_->CountryCodeUpdated.Subscribe([this](const std::string& code) { UpdateCountryCode(code); });
        // The event reports only later updates, so a country that is already known is fetched once
        // here, after all integrations are in the map.
        UpdateCountryCode(countrySource_->CountryCode());
    }
}

// Integrations are shared and may outlive the manager, and the handlers capture this, so they have
// to be removed here.
IntegrationManager::~IntegrationManager() {
    if (countrySource_) countrySource_->CountryCodeUpdated.Unsubscribe(countrySubscription_);
    for (auto& [type, integration] : _integrations) integration->ActiveChanged().Unsubscribe(subscriptions_[type]);
}

std::shared_ptr<IIntegration> IntegrationManager::Integration(IntegrationType type) const {
    auto it = _integrations.find(type);
    return it == _integrations.end() ? nullptr : it->second;
}

bool IntegrationManager::IsActive(IntegrationType type) const {
    auto integration = Integration(type);
    return integration && integration->IsActive();
}

bool IntegrationManager::IsActivatedByUser(IntegrationType type) const {
    auto integration = Integration(type);
    return integration && integration->IsActivatedByUser();
}

void IntegrationManager::ChangeActivateState(IntegrationType type, bool value) {
    if (auto integration = Integration(type)) integration->IsActivatedByUser(value);
}

void IntegrationManager::UpdateCountryCode(const std::string& code) {
    for (auto& [type, integration] : _integrations) integration->CountryCode(code);
}

} // namespace Morvane::Noctilo::Integration

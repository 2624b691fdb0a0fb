/*
 * Relays the loader service's country updates to its own listeners, and reads the code from the
 * service at each request instead of keeping a copy.
 */
#include "app/Integration/AdCoreCountrySource.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/AdCore/AdLoaderService.h"

namespace Morvane::Noctilo::Integration {

AdCoreCountrySource::AdCoreCountrySource()
    : AdCoreCountrySource(ServiceInitializer::Instance<Service::AdCore::AdLoaderService>()) {}

AdCoreCountrySource::AdCoreCountrySource(Service::AdCore::AdLoaderService* service) : service_(service) {
    if (!service_) return;
    // The handler holds the flag weakly, so a call arriving after this object is gone ends before
    // it touches any member.
    std::weak_ptr<bool> alive = alive_;
    subscription_ = service_->CountryCodeUpdated.Subscribe([this, alive](const std::string& code) {
        if (!alive.expired()) CountryCodeUpdated.Raise(code);
    });
}

AdCoreCountrySource::~AdCoreCountrySource() {
    if (service_) service_->CountryCodeUpdated.Unsubscribe(subscription_);
}

std::string AdCoreCountrySource::CountryCode() const {
    return service_ && service_->CountryCode() ? *service_->CountryCode() : std::string();
}

} // namespace Morvane::Noctilo::Integration

#pragma once
#include <memory>
#include <string>

#include "app/Integration/IAdCountrySource.h"

namespace Morvane::Service::AdCore {
class AdLoaderService;
}

namespace Morvane::Noctilo::Integration {

// The partner integrations' country: the one the house-ads server reports for
// the user's network, passed on at each answer. Follows the registry's ad
// loader service; without one the country stays empty. Main thread.
class AdCoreCountrySource : public IAdCountrySource {
public:
    AdCoreCountrySource();
    explicit AdCoreCountrySource(Service::AdCore::AdLoaderService* service);
    ~AdCoreCountrySource() override;
    AdCoreCountrySource(const AdCoreCountrySource&) = delete;
    AdCoreCountrySource& operator=(const AdCoreCountrySource&) = delete;

    std::string CountryCode() const override;

private:
    Service::AdCore::AdLoaderService* service_ = nullptr;
    int subscription_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Noctilo::Integration

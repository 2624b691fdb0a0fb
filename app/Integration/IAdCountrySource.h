#pragma once
#include <string>

#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Integration {

// The user's country as the ad server reports it, for the partner
// integrations; AdCoreCountrySource serves it from the house-ads loader. Main thread.
class IAdCountrySource {
public:
    virtual ~IAdCountrySource() = default;
    virtual std::string CountryCode() const = 0;
    Event<const std::string&> CountryCodeUpdated;
};

} // namespace Morvane::Noctilo::Integration

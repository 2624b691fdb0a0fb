#pragma once
#include <string>

#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Integration {

// Stand-in for the ad loader's country code until the advertising service
// lands: the user's country as the ad network reports it. Main thread.
class IAdCountrySource {
public:
    virtual ~IAdCountrySource() = default;
    virtual std::string CountryCode() const = 0;
    Event<const std::string&> CountryCodeUpdated;
};

} // namespace Morvane::Noctilo::Integration

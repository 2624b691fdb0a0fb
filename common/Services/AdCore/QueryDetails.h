#pragma once
#include <string>

namespace Morvane::Service::AdCore {

// The documents of the ad server: the units query and the two impression
// mutations.
class QueryDetails {
public:
    static constexpr const char* AdUnitsTag = "adUnits";
    static constexpr const char* CountryCodeTag = "countryCode";
    static constexpr const char* QueryName = "getAdUnitsAndCountryCode";
    static constexpr const char* StartImpressionName = "adImpressionStart";
    static constexpr const char* FinishImpressionName = "adImpressionFinish";

    // The units query, with the media file fragment put in place once.
    static const std::string& ChannelDetails();
    static const std::string& StartAdImpressionDetails();
    static const std::string& FinishAdImpressionDetails();
};

} // namespace Morvane::Service::AdCore

#pragma once
#include <string>

namespace Morvane::Sky::Satellites {

// The query parts of the satellite service, each a GraphQL field with its
// selection; "satelliteData" stands for the satellite fragment until a
// request puts it in place.
class QueryDetails {
public:
    QueryDetails() = delete;

    static constexpr const char* SatelliteDataPlaceholder = "satelliteData";

    static const std::string& Satellite();
    static const std::string& Satellites();
    static const std::string& SatelliteCategory();
    static const std::string& SearchSatellite();
    static const std::string& VisibleSatellites();
    static const std::string& SatelliteMasterCategories();
    // The satellite fragment of the sky-object catalogue's queries.
    static std::string SatelliteDataDetails();
    // A part text with every "satelliteData" replaced by the fragment.
    static std::string WithSatelliteData(const std::string& part);
};

} // namespace Morvane::Sky::Satellites

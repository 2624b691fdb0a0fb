#pragma once
#include <string>

namespace Morvane::Noctilo::Infographics {

// The GraphQL texts of the infographics operations.
struct InfographicsQueryDetails {
    static const std::string& InfographicsDetails();
    static const std::string& InfographicsFeedDetails();
    static constexpr const char* InfographicsRequestTag = "infographics";
    static constexpr const char* InfographicsFeedRequestTag = "infographicsFeed";
};

} // namespace Morvane::Noctilo::Infographics

#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Metrics {

// An event's parameters, name and value, in the order the caller gave them.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

} // namespace Morvane::Metrics

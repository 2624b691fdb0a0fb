#pragma once
#include <string>

namespace Morvane {

// The key of an outside statistics service, a setting of the build; empty in
// this configuration.
class StatisticsServiceId {
public:
    static std::string serviceId();
};

} // namespace Morvane

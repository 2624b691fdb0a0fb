#pragma once
#include <string>

#include "common/Analytics/IAnalyticsComponent.h"

namespace Morvane::Metrics {

class IAnalyticsFilter {
public:
    virtual ~IAnalyticsFilter() = default;
    // The parameters to send to a back end of this type.
    virtual AnalyticsParameters TuneParameters(AnalyticsComponentType type, const std::string& category,
                                               const std::string& action, AnalyticsParameters parameters) = 0;
};

} // namespace Morvane::Metrics

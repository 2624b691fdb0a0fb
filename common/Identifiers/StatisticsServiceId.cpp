#include "common/Identifiers/StatisticsServiceId.h"

#include "common/Identifiers/BuildConstants.h"

namespace Morvane {

std::string StatisticsServiceId::serviceId() {
    return BuildConstants::Find("StatisticsServiceId", "serviceId").value_or("");
}

} // namespace Morvane

#include "common/Identifiers/AppIndexingDomainIdentifier.h"

#include "common/Identifiers/BuildConstants.h"

namespace Morvane {

std::string AppIndexingDomainIdentifier::AppIndexingDomain() {
    return BuildConstants::Cached("appIndexingDomain", [] {
        std::string domain = BuildConstants::Find("AppIndexingDomain", "appIndexingDomain").value_or("");
        return domain.empty() ? std::string("defaultAppIndexingDomain") : domain;
    });
}

} // namespace Morvane

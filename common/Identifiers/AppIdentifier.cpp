#include "common/Identifiers/AppIdentifier.h"

#include "common/Identifiers/BuildConstants.h"

namespace Morvane {

std::string AppIdentifier::ApplicationIdentifier() {
    return BuildConstants::Cached("applicationIdentifier", [] {
        std::string id = BuildConstants::Find("MorvaneAppIdentifier", "appID").value_or("");
        if (id.empty()) id = "defaultAppID";
        return id + "-free" + "-google";
    });
}

} // namespace Morvane

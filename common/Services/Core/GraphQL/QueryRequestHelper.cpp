/*
 * Copies the installed app strings into a JSON array, which stays an empty array when there are
 * none.
 */
#include "common/Services/Core/GraphQL/QueryRequestHelper.h"

namespace Morvane::Service::Core::GraphQL {

Json QueryRequestHelper::InstalledApps(IServiceStates& states) {
    Json out = Json::array();
    for (auto& app : states.InstalledApps()) out.push_back(app);
    return out;
}

} // namespace Morvane::Service::Core::GraphQL

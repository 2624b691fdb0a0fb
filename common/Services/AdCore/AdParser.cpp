/*
 * Builds the unit map element by element, with the try block inside the loop so that one bad unit
 * costs only itself.
 */
#include "common/Services/AdCore/AdParser.h"

#include "platform/Core/Debug.h"

#include <exception>

namespace Morvane::Service::AdCore {

std::optional<AdUnits> AdParser::ParseAdUnits(const Json* node) const {
    if (!node || !node->is_array()) return std::nullopt;
    AdUnits units;
    for (const Json& element : *node) {
        try {
            AdUnit unit(element);
            // Copied first, since the unit that owns the identifier is moved in the same call.
            std::string id = unit.Id();
            units.insert_or_assign(std::move(id), std::move(unit));
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Can't parse FillAdUnits: ") + e.what());
        }
    }
    return units;
}

} // namespace Morvane::Service::AdCore

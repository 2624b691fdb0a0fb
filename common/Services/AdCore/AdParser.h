#pragma once
#include <map>
#include <optional>
#include <string>

#include "common/Services/AdCore/AdUnit.h"

namespace Morvane::Service::AdCore {

using AdUnits = std::map<std::string, AdUnit>;

// Turns the "adUnits" field of an answer into units by identifier; a unit that
// breaks a rule is logged and left out, the others stay. Stateless.
class AdParser {
public:
    // None when the node is missing or no array; a later unit replaces an
    // earlier one of the same identifier.
    std::optional<AdUnits> ParseAdUnits(const Json* node) const;
};

} // namespace Morvane::Service::AdCore

#pragma once
#include <nlohmann/json.hpp>

namespace Morvane::Interface::Menu {

// The parsed menu description: its top-level object, member order kept.
class IMenuDescription {
public:
    virtual ~IMenuDescription() = default;
    // None when there is no usable description.
    virtual const nlohmann::ordered_json* DJson() const = 0;
};

} // namespace Morvane::Interface::Menu

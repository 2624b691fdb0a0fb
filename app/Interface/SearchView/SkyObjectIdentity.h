#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo {

// The key of a sky object in the search: its id and its kind. Two objects of
// different kinds may share an id, so both fields count.
struct SkyObjectIdentity {
    std::int32_t Id = 0;
    Sky::SkyObjectType Type = Sky::SkyObjectType::None;

    SkyObjectIdentity() = default;
    SkyObjectIdentity(std::int32_t id, Sky::SkyObjectType type) : Id(id), Type(type) {}
    explicit SkyObjectIdentity(const Sky::SkyObject& object) : Id(object.id()), Type(object.type()) {}

    bool operator==(const SkyObjectIdentity& other) const { return Id == other.Id && Type == other.Type; }
    bool operator!=(const SkyObjectIdentity& other) const { return !(*this == other); }
};

struct SkyObjectIdentityHash {
    std::size_t operator()(const SkyObjectIdentity& identity) const {
        return std::hash<std::int32_t>()(identity.Id) ^
               std::hash<std::int32_t>()(static_cast<std::int32_t>(identity.Type));
    }
};

} // namespace Morvane::Noctilo

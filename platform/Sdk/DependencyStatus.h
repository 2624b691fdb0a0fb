#pragma once

namespace Engine::Sdk {

// The answer of the analytics SDK's dependency check.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdaterequired = 6,
    UnavailableOther = 7,
};

const char* ToString(DependencyStatus status);

} // namespace Engine::Sdk

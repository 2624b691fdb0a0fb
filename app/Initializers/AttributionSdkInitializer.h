#pragma once

namespace Morvane::Noctilo::Initializer {

// Has no work on this system: there is no attribution service to start.
class AttributionSdkInitializer {
public:
    AttributionSdkInitializer();
};

} // namespace Morvane::Noctilo::Initializer

#pragma once

namespace Morvane::Noctilo::Initializer {

// Sets which roles the registry's media provider asks the server for: the
// pictures the app's screens show. Does nothing without a provider.
class SkyMediaProviderInitializer {
public:
    SkyMediaProviderInitializer();
};

} // namespace Morvane::Noctilo::Initializer

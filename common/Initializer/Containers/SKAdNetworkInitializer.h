#pragma once

namespace Morvane::Initializer {

// On a new-version launch registers the app for ad-network attribution,
// which only Apple platforms have; here it only settles the launch kind.
class SKAdNetworkInitializer {
public:
    SKAdNetworkInitializer();
};

} // namespace Morvane::Initializer

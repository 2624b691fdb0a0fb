#pragma once

namespace Morvane::Initializer {

// The configuration data provider of the server services: it requests its
// tagged configuration documents when it is built.
class IConfigDataProvider {
public:
    virtual ~IConfigDataProvider() = default;
};

} // namespace Morvane::Initializer

#pragma once
#include <string>

namespace Morvane::Initializer {

// The base service identity the server services register (viewer, channel,
// app version, language, server addresses); read here only to hand it on.
class IBaseServiceStates {
public:
    virtual ~IBaseServiceStates() = default;
};

} // namespace Morvane::Initializer

#pragma once

namespace Morvane::Initializer {

// Makes the process's culture the invariant one, so numbers and dates in
// files and messages never follow the device's locale.
class CultureInitializer {
public:
    CultureInitializer();
};

} // namespace Morvane::Initializer

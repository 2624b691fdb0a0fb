#pragma once

namespace Morvane::Sky {

// Installs the object model's path-source factories: solar bodies get their
// usual source, every object its relative one. Call once at start-up.
class TrajectorySources {
public:
    static void Install();
};

} // namespace Morvane::Sky

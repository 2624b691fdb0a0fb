#pragma once

namespace Morvane::Sky {

// Stand-in until the solar-system bodies land: a body surface, only passed
// through the shared sky hooks.
class BaseSurface {
public:
    virtual ~BaseSurface() = default;
};

} // namespace Morvane::Sky

#pragma once

namespace Morvane::Sky {

// Stand-in until the solar-system bodies land: a source of a drawn trajectory,
// held by a sky object. It carries no behaviour yet.
class ITrajectoryObject {
public:
    virtual ~ITrajectoryObject() = default;
};

} // namespace Morvane::Sky

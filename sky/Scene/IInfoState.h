#pragma once
#include <memory>

namespace Morvane::Sky {

class SkyObject;

// Stand-in until the sky scene lands: the object information mode, as the
// sky library reads it.
class IInfoState {
public:
    virtual ~IInfoState() = default;
    // The object shown, or none.
    virtual std::shared_ptr<Sky::SkyObject> SkyObject() const = 0;
    // The one shown before, or none.
    virtual std::shared_ptr<Sky::SkyObject> PrevSkyObject() const = 0;
};

} // namespace Morvane::Sky

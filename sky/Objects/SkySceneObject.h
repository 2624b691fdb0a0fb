#pragma once
#include <memory>

#include "platform/Scene/Component.h"

namespace Morvane::Sky {

class SkyObject;

// The common base of the scene components that draw one sky object: each
// answers which object it draws. Main thread only.
class SkySceneObject : public Engine::Component {
public:
    virtual std::shared_ptr<Sky::SkyObject> SkyObject() const = 0;
};

} // namespace Morvane::Sky

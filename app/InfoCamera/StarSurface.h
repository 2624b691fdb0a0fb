#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"

#include <memory>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::InfoCamera {

// Stand-in for the solar bodies' star surface until it lands: the close view
// of a star as a node the close-up camera places, sizes and turns, with the
// star it shows, its colour and whether its resources are loaded. It draws
// nothing yet. Main thread only.
class StarSurface : public Engine::Component {
public:
    std::shared_ptr<Sky::SkyObject> skyObject;
    Engine::Color color{1, 1, 1, 1};
    // Uniform scale in scene units.
    float Size = 0.0f;

    bool IsReady() const { return ready_; }
    void LoadResources() { ready_ = true; }
    void UnloadResources() { ready_ = false; }
    static void RegisterComponentType();

private:
    bool ready_ = false;
};

} // namespace Morvane::Noctilo::InfoCamera

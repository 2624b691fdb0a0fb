#pragma once
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"

#include <memory>
#include <span>

namespace Engine {
class Mesh;
}

namespace Morvane::Sky {

// The sleigh's model built in code, as no mesh ships with the app: a box of a
// body with a raised back on two runners, and two pairs of reindeer ahead, in
// units of the sleigh's surface radius and in the model's own axes (the
// sleigh's model turn undone). It also puts the children "Particle System
// Left" and "Particle System Right" at the runners' tails, emitting backwards.
// Builds once, when it wakes, into its node's mesh filter. Main thread only.
class ProceduralSleighModel : public Engine::Component {
public:
    // A box in the path's axes: x across, y outwards from the loop, z along the flight.
    struct Box {
        Engine::Vector3 centre, half;
    };
    // Boxes turned by toModel into one mesh, a normal per face.
    static std::shared_ptr<Engine::Mesh> BoxesMesh(std::span<const Box> boxes, const Engine::Quaternion& toModel);

    static void RegisterComponentType();
    void Awake() override;
};

} // namespace Morvane::Sky

#pragma once
#include <cstdint>
#include <map>

#include "app/Objects/Meteors/BaseMeteorLightScript.h"
#include "math/Vector3D.h"

namespace Engine {
class MeshRenderer;
} // namespace Engine

namespace Morvane::Sky {
class PlainLineMesh;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// A bright meteor: a glowing head point, larger the closer it is, and a trail
// through its last `tailLength` head positions that stays for as many frames
// after the head has left the screen. The head and the trail are drawn on the
// unit sphere through the sky camera's matrix; nothing is drawn before the
// first placement. Main thread only.
class BigMeteorLightScript : public BaseMeteorLightScript {
public:
    Engine::MeshRenderer* point = nullptr; // the head sprite on the node itself
    Sky::PlainLineMesh* tail = nullptr;    // on the child node "Tail"
    float PixelSize = 1.0f;
    std::map<std::int32_t, MathLib::Vector3D> tailPath; // ring of head positions, keys 0 … tailLength − 1
    std::int32_t tailLength = 16;
    std::int32_t tailStart = 0;      // the ring slot written next
    std::int32_t tailWasVisible = 0; // frames of trail left to show
    bool tailInit = false;

    static void RegisterComponentType();
    void Awake() override;
    void LateUpdate() override;
    void PrepareForReuse() override;

private:
    void UpdateTail(const MathLib::Vector3D& head, float width);
    Engine::Color lastColor_{0, 0, 0, 0};
};

} // namespace Morvane::Noctilo

#pragma once
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"

#include <vector>

namespace Engine {

// A sphere that rays can hit: `center` in the node's local frame, `radius`
// scaled by the node's largest world scale. Only colliders that are active
// and enabled take part. Main thread only.
class SphereCollider : public Component {
public:
    Vector3 center;
    float radius = 0.5f;

    Vector3 WorldCenter() const;
    float WorldRadius() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The colliders taking part now, in the order they were enabled.
    static const std::vector<SphereCollider*>& Active();
    static void RegisterComponentType();

private:
    void Leave();
};

} // namespace Engine

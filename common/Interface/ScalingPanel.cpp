/*
 * Turns the size given by the layout into a local scale and restores the design size; get_size
 * multiplies the two to report the visible size.
 */
#include "common/Interface/ScalingPanel.h"

#include "platform/Scene/Transform.h"

namespace Morvane::Interface {

Engine::Vector2 ScalingPanel::get_size(bool in_points) const {
    Engine::Vector3 scale = sceneObject()->transform()->localScale();
    Engine::Vector2 s(InitialSize.x * scale.x, InitialSize.y * scale.y);
    if (in_points) return s;
    float p = const_cast<ScalingPanel*>(this)->PixelScale();
    return {s.x * p, s.y * p};
}

void ScalingPanel::OnLayout() {
    // A zero design size would mean dividing by zero below.
    if (InitialSize.sqrMagnitude() < 1e-10f) return;
    float p = PixelScale();
    // An axis without a size takes the other's scale: a 200 by 100 design given 800 by 0 pixels at
    // pixel scale 2 is scaled by 2 both ways.
    float sx = size.x > 0 ? size.x / p / InitialSize.x : size.y / p / InitialSize.y;
    float sy = size.y > 0 ? size.y / p / InitialSize.y : sx;
    sceneObject()->transform()->SetLocalScale({sx, sy, 1});
    size = InitialSize * p;
}

} // namespace Morvane::Interface

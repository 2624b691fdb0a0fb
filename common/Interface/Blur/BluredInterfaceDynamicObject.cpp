/*
 * Just before its object is drawn, writes the current camera's clipped viewport into the
 * renderer's shared material; without a renderer, camera or material it does nothing.
 */
#include "common/Interface/Blur/BluredInterfaceDynamicObject.h"

#include <algorithm>

#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Renderer.h"

namespace Morvane::Interface {

Engine::Rect BluredInterfaceDynamicObject::ClipToUnit(Engine::Rect r) {
    if (r.x < 0) {
        // The part cut off on the left also comes off the width: x -0.25 with width 1 becomes x 0
        // with width 0.75.
        r.width += r.x;
        r.x = 0;
    }
    if (r.x + r.width > 1) r.width = 1 - r.x;
    if (r.y < 0) {
        r.height += r.y;
        r.y = 0;
    }
    if (r.y + r.height > 1) r.height = 1 - r.y;
    // A viewport wholly outside ends with a negative size, which becomes zero here.
    r.width = std::max(0.0f, r.width);
    r.height = std::max(0.0f, r.height);
    return r;
}

void BluredInterfaceDynamicObject::OnWillRenderObject() {
    if (!mainRenderer) mainRenderer = GetComponent<Engine::Renderer>();
    Engine::Camera* camera = Engine::Camera::current();
    if (!mainRenderer || !camera) return;
    auto material = mainRenderer->sharedMaterial();
    if (!material) return;
    Engine::Rect v = ClipToUnit(camera->rect());
    material->SetVector("_ViewPort", Engine::Vector4(v.x, v.y, v.width, v.height));
}

} // namespace Morvane::Interface

/*
 * Helpers that project a node's bounds to a screen rectangle, pass layer changes on to Utils and
 * build a node's path from its parents.
 */
#include "common/Interface/SceneObjectExtensions.h"

#include <algorithm>

#include "common/Utils.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Renderer.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface {

Engine::Rect SceneObjectExtensions::GetObjectScreenRect(Engine::SceneObject& node, const Engine::Camera& camera,
                                                        int border) {
    const float w = static_cast<float>(camera.pixelWidth()), h = static_cast<float>(camera.pixelHeight());
    // The minimum starts at the far corner and the maximum at zero, so the projected corners can
    // pull them inwards and outwards.
    float minX = w, minY = h, maxX = 0, maxY = 0;
    if (const auto* renderer = node.GetComponent<Engine::Renderer>()) {
        const Engine::Bounds b = renderer->bounds();
        // The three bits of i choose minimum or maximum per axis: 5 is binary 101, so x and z take
        // the maximum and y the minimum. All eight corners are needed because a rotated camera can
        // place any of them outermost.
        for (int i = 0; i < 8; ++i) {
            const Engine::Vector3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                                         i & 4 ? b.max().z : b.min().z);
            const Engine::Vector3 p = camera.WorldToScreenPoint(corner);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    const float d = static_cast<float>(border);
    // The border is applied before clamping, so a left edge at 5 with border 10 becomes 0 and not
    // -5.
    minX = std::clamp(minX - d, 0.0f, w);
    minY = std::clamp(minY - d, 0.0f, h);
    maxX = std::clamp(maxX + d, 0.0f, w);
    maxY = std::clamp(maxY + d, 0.0f, h);
    return Engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

void SceneObjectExtensions::SetLayerRecursively(Engine::SceneObject* node, int layer) {
    Utils::SetLayerRecursively(node, layer);
}

std::string SceneObjectExtensions::FullName(const Engine::SceneObject* node) {
    std::string name;
    // Walks up through the parents and puts each name in front, as in "Root/Menu/Button"; a null
    // node gives an empty string.
    for (const Engine::SceneObject* n = node; n; n = n->parent())
        name = name.empty() ? n->name() : n->name() + "/" + name;
    return name;
}

} // namespace Morvane::Interface

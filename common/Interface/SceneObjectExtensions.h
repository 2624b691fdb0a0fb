#pragma once
#include <string>

#include "platform/Core/Geometry/Rect.h"

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Morvane::Interface {

// Operations on scene nodes the interface and the effects share. Main thread.
struct SceneObjectExtensions {
    // The screen rectangle (pixels, origin bottom-left) that the node's renderer
    // bounds cover in the camera, widened by `border` on every side and kept
    // inside the camera's pixel area; a node without a renderer gives the widened
    // empty box at the far corner, clamped.
    static Engine::Rect GetObjectScreenRect(Engine::SceneObject& node, const Engine::Camera& camera, int border);
    static void SetLayerRecursively(Engine::SceneObject* node, int layer);
    // The names from the root down to the node, joined with "/".
    static std::string FullName(const Engine::SceneObject* node);
};

} // namespace Morvane::Interface

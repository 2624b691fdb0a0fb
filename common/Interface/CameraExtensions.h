#pragma once
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Engine {
class Camera;
}

namespace Morvane::Interface {

// Conversions between a camera's screen pixels (origin bottom-left), the
// interface's screen-centred pixels (origin at the middle, y up), viewport and
// world points. Main thread, as the camera is.
struct CameraExtensions {
    static Engine::Vector2 ScreenToScreenCenteredPoint(const Engine::Camera& camera, Engine::Vector2 p);
    static Engine::Vector3 ScreenToScreenCenteredPoint(const Engine::Camera& camera, Engine::Vector3 p);
    static Engine::Vector2 ScreenCenteredToScreenPoint(const Engine::Camera& camera, Engine::Vector2 p);
    static Engine::Vector3 ScreenCenteredToScreenPoint(const Engine::Camera& camera, Engine::Vector3 p);
    // A viewport point in -1..1 to screen pixels; z is kept.
    static Engine::Vector3 ScreenCenteredViewPortToScreenPoint(const Engine::Camera& camera, Engine::Vector3 p);
    static Engine::Vector3 WorldToScreenCenteredPoint(const Engine::Camera& camera, Engine::Vector3 position);
    static Engine::Vector3 ScreenCenteredToWorldPoint(const Engine::Camera& camera, Engine::Vector3 position);
    static Engine::Vector3 ViewportToScreenCenteredPoint(const Engine::Camera& camera, Engine::Vector3 position);
    static Engine::Vector3 ScreenCenteredToViewportPoint(const Engine::Camera& camera, Engine::Vector3 position);
};

} // namespace Morvane::Interface

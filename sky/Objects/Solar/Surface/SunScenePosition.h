#pragma once
#include <optional>

#include "platform/Core/Geometry/Vector3.h"

namespace Engine {
class Transform;
}

namespace Morvane::Sky {

class IViewer;

// The Sun's scene position (camera-fixed, about the observer) at jdUtc for the
// shared navigator, in the local space of a node; none without Sun, navigator
// or camera.
std::optional<Engine::Vector3> SunInLocalSpace(const IViewer* viewer, double jdUtc, const Engine::Transform& node);

} // namespace Morvane::Sky

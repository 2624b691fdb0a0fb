#pragma once
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Interface/Styles.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"

#include <string>

namespace Morvane::Noctilo {

// The star camera's view-projection for layers that live 1024 units out
// (meteor streaks, the Milky Way box): scaled onto the camera's unit sphere.
inline Engine::Matrix4x4 FarViewProjection(const SkyViewerScript* viewer) {
    Engine::Matrix4x4 toUnit = Engine::Matrix4x4::identity();
    for (int i = 0; i < 3; ++i) toUnit(i, i) = 1.0f / 1024.0f;
    if (!viewer) return toUnit;
    return viewer->StarProjection() * viewer->StarWorldToCamera() * toUnit;
}

// A style colour of the sky layers; a table without the key keeps the layer's own default.
inline Engine::Color SkyStyleColor(const std::string& key, Engine::Color fallback) {
    Engine::Color c;
    return Interface::Styles::Instance().ColorByKey(key, c) ? c : fallback;
}

} // namespace Morvane::Noctilo

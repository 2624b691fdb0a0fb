#pragma once
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Interface/Styles.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"

#include <string>

namespace Morvane::Noctilo {

// The star camera's view-projection for nodes on the unit sphere round it (rotation only).
inline Engine::Matrix4x4 StarViewProjection(const SkyViewerScript* viewer) {
    return viewer ? viewer->StarProjection() * viewer->StarWorldToCamera() : Engine::Matrix4x4::identity();
}

// A style colour of the sky layers; a table without the key keeps the layer's own default.
inline Engine::Color SkyStyleColor(const std::string& key, Engine::Color fallback) {
    Engine::Color c;
    return Interface::Styles::Instance().ColorByKey(key, c) ? c : fallback;
}

} // namespace Morvane::Noctilo

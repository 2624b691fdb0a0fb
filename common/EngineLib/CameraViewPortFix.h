#pragma once
#include "platform/Core/Geometry/Rect.h"
#include "platform/Scene/Component.h"

namespace Morvane::EngineLib {

// Forces its camera's viewport to a fixed rectangle in pixels just before
// the camera renders, whatever changed it since.
class CameraViewPortFix : public Engine::Component {
public:
    Engine::Rect rect;

    void OnPreCull() override;
    static void RegisterComponentType();
};

} // namespace Morvane::EngineLib

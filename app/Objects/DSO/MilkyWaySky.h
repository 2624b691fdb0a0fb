#pragma once
#include "platform/Scene/Ref.h"
#include "sky/MilkyWay/IGalaSky.h"

namespace Morvane::Noctilo {

class SkyViewerScript;

// The sky scene as the Milky Way box sees it: the camera rig, the stored star
// magnitude and spectrum-bar fade, the style colour "gala".
class MilkyWaySky : public Sky::IGalaSky {
public:
    Engine::Ref<SkyViewerScript> viewer;

    float ZoomScale() const override;
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& rotation) const override;
    float Magnitude() const override;
    float VisibleSpectreFade() const override;
    Engine::Color GalaColor() const override;
    Engine::Matrix4x4 ViewProjection() const override;
};

} // namespace Morvane::Noctilo

/*
 * Adapts the sky scene to the interface the meteor layer reads. The public fields are the
 * bindings: the scene fills them, and the methods read them at call time, so a binding can be
 * changed between frames.
 */
#pragma once
#include <memory>
#include <vector>

#include "app/Objects/Meteors/IMeteorSky.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Sky {
class INavigator;
class ITimeProvider;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class InfoState;
class SkyViewerScript;

// The sky scene as the meteor layer sees it. The meteors switch is the stored
// view setting; the selection is the library's selected object.
class MeteorSky : public IMeteorSky {
public:
    Engine::Ref<SkyViewerScript> viewer;
    // Not owned: the clock must outlive this object or be reset to null first.
    const Sky::ITimeProvider* time = nullptr;
    std::shared_ptr<Sky::INavigator> navigator;
    // Not owned either; null makes InfoFade return 1.
    const InfoState* infoState = nullptr;
    std::vector<std::shared_ptr<Sky::Meteor>> showers;

    double Jd() const override;
    // Returns a copy of the list, so callers can change theirs without touching the binding,
    // though the showers themselves are shared.
    std::vector<std::shared_ptr<Sky::Meteor>> Showers() const override { return showers; }
    const Sky::SkyObject* SelectedObject() const override;
    // Null here; the close view reaches the layer through InfoFade.
    const Sky::SkyObject* InfoObject() const override { return nullptr; }
    float InfoFade() const override;
    bool MeteorsUserOn() const override;
    MathLib::QuaternionD LookRotation() const override;
    double UniversalFieldOfView() const override;
    double FieldOfView() const override;
    float PixelScale() const override;
    double ScreenHeight() const override;
    Engine::Color ObjectColor() const override;
    Engine::Vector3 AstroToScene(const MathLib::Vector3D& position) const override;
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& rotation) const override;
    bool GetVisibility(const MathLib::Vector3D& direction, double pixelSize) const override;
    Engine::Matrix4x4 ViewProjection() const override;
};

} // namespace Morvane::Noctilo

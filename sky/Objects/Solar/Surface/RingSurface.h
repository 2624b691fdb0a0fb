#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "math/AnimatedFloat.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"

namespace Morvane {
class LodMaterialTextureLoadParams;
}

namespace Morvane::Sky {

// A planet's ring system: a flat annulus in the planet's equator plane that
// keeps its shape when the globe beside it is flattened. It turns about its
// own axis so that the planet's shadow lies away from the Sun and stretches
// that shadow with the Sun's elevation over the ring plane.
class RingSurface : public SolidSurface {
public:
    // The shadow stretch never exceeds this, even with the Sun over the pole.
    static constexpr float kMaxShadowScale = 1000.0f;

    MathLib::AnimatedFloat anim;
    float animationTime = 0.35f;

    static void RegisterComponentType();
    // The shadow texture's y scale for the Sun at s in the ring's local space.
    static float ShadowScale(const Engine::Vector3& s);
    // The full name of the ring shadow texture for a level (capped at 04).
    static std::string ShadowTextureName(std::int32_t lod);
    // The extra "Shadow" texture of every ring's material at a level.
    static std::map<std::string, std::shared_ptr<LodMaterialTextureLoadParams>>
    ShadowTextureParams(std::optional<std::int32_t> lod);

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void ConfigureLoader() override;
    void UpdateTransformation(const Engine::Matrix4x4& matrix) override;
    using SolidSurface::UpdateTransformation;
    void UpdateMaterial() override;
    void Show() override;
    void Hide() override;
};

} // namespace Morvane::Sky

#pragma once
#include <memory>
#include <optional>

#include "sky/Objects/Solar/Surface/EclipseGeometry.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"

namespace Engine {
class Texture;
}

namespace Morvane::Sky {

// The Moon: phase shading, the Earth's umbra and penumbra for lunar eclipses,
// and a blend towards the landing view close to its surface.
class MoonSurface : public SolidSurface {
public:
    float _baseSoftShadow = 2.0f;
    float _baseBrightness = 1.0f;
    float _baseMoonTexContrastCoef = 1.0f;
    std::shared_ptr<Engine::Texture> earthShadowTexture;
    std::shared_ptr<Engine::Texture> gradientTexture;

    static void RegisterComponentType();

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void UpdateMaterial() override;
    void OnWillRenderObject() override;
    float LODCoef() const;
    // 0 on the surface, 1 from two radii away.
    static float Landing(double distance, double surfaceRadius);
    // The Earth's shadow now, from the object set; none without Sun, Earth or Moon.
    // shadowPoint and shadowAxis, when given, receive the shadow axis at the
    // Moon's distance and its direction in scene space.
    std::optional<EclipseGeometry::EarthShadow> EarthShadowNow(Engine::Vector3* shadowPoint,
                                                               Engine::Vector3* shadowAxis = nullptr) const;
};

} // namespace Morvane::Sky

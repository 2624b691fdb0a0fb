#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/Core/Geometry/Color.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Sky {

class SkyObject;

// A colour gradient of (position 0..1, colour) keys, linear between keys.
struct ColorGradient {
    std::vector<std::pair<float, Engine::Color>> keys;
    Engine::Color Evaluate(float t) const;
};

// A solid surface lit through a 1 x 64 gradient strip that tells, just before
// it is drawn, where the camera stands relative to it, so that the body's glow
// surfaces can switch to their fake-distance drawing. It can also draw an
// occluder's shadow (keyword "SHADOW_1").
class NewSolidSurface : public SolidSurface {
public:
    static constexpr int kLutSize = 64;

    float Power = 3.0f;
    float Density = 10.0f;
    Engine::Color RimColor;
    ColorGradient lightingColor;
    ColorGradient shadowColor;
    std::shared_ptr<Engine::Texture2D> shadowLut;
    std::shared_ptr<Engine::Texture2D> lightingLut;
    BaseBody::WillRenderInfo info;

    static void RegisterComponentType();

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void UpdateMaterial() override;
    void LoadingComplete(std::int32_t lod) override;
    void OnWillRenderObject() override;
    virtual void BeforeDraw();

    void RegenerateLightingLut();
    void RegenerateShadowLut();
    // The shadow of `shadow` lit by `light` on this body, on every material; off
    // while the occluder is not nearer to the light than the body.
    void WriteShadows(SkyObject& shadow, SolarObject& light,
                      const std::vector<std::shared_ptr<Engine::Material>>& materials);
    static void DisableShadows(const std::vector<std::shared_ptr<Engine::Material>>& materials);

protected:
    std::shared_ptr<Engine::Material> SharedMaterial() const;

private:
    static void Regenerate(std::shared_ptr<Engine::Texture2D>& lut, const ColorGradient& gradient);
};

} // namespace Morvane::Sky

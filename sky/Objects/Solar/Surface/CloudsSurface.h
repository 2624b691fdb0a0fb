#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector2.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"

namespace Morvane::Sky {

// A cloud layer: a solid surface whose cloud texture drifts slowly along the
// longitude (repeating every 285.7 s) and whose cloud tint follows the body's
// colour. The high-resolution globe reads both.
class CloudsSurface : public SolidSurface {
public:
    static void RegisterComponentType();

    const Engine::Vector2& CloudsOffset() const { return cloudsOffset_; }
    void CloudsOffset(Engine::Vector2 value) { cloudsOffset_ = value; }
    const Engine::Color& CloudsColor() const { return cloudsColor_; }
    // Stores the colour scaled to the cloud tint (alpha kept).
    void CloudsColor(const Engine::Color& color);

    // The drift after this many seconds of the scene: in [-0.5, 0.5].
    static float OffsetAt(double seconds);

    void UpdateMaterial() override;
    void UpdateColors(const Engine::Color& color) override;

private:
    Engine::Vector2 cloudsOffset_;
    Engine::Color cloudsColor_;
};

} // namespace Morvane::Sky

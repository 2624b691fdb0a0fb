/*
 * Wraps the solid surface's material and colour updates: the base class runs first, then the cloud
 * texture's offset and tint are stored here and, if there is a material, set on it.
 */
#include "sky/Objects/Solar/Surface/CloudsSurface.h"

#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Time/Time.h"

#include <cmath>

namespace Morvane::Sky {

void CloudsSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<CloudsSurface>("Morvane.Sky.CloudsSurface").Inherit<SolidSurface>();
}

void CloudsSurface::CloudsColor(const Engine::Color& c) {
    cloudsColor_ = Engine::Color(c.r * 0.196f, c.g * 0.156f, c.b * 0.117f, c.a);
}

// Wrapping in double before the cast keeps the float fine-grained however long the scene runs: 200
// s gives 0.7, which remainder turns into -0.3.
float CloudsSurface::OffsetAt(double seconds) { return static_cast<float>(std::remainder(seconds / 20 * 0.07, 1.0)); }

void CloudsSurface::UpdateMaterial() {
    SolidSurface::UpdateMaterial();
    cloudsOffset_ = Engine::Vector2(OffsetAt(Engine::Time::timeSinceLevelLoad()), 0);
    if (auto material = Material()) material->SetTextureOffset("_CloudsTex", cloudsOffset_);
}

void CloudsSurface::UpdateColors(const Engine::Color& color) {
    SolidSurface::UpdateColors(color);
    CloudsColor(color);
    if (auto material = Material()) material->SetColor("_CloudsColor", cloudsColor_);
}

} // namespace Morvane::Sky

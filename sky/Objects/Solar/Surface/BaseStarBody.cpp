/*
 * Turns a star's spectral type into a set of colours and hands them to its surfaces, which it
 * finds by name. SpectralTypeUpdated does both steps; it runs at the end of Init and again after a
 * surface is added. Assigning spectralType alone recolours nothing, so code that changes it later
 * has to call SpectralTypeUpdated.
 */
#include "sky/Objects/Solar/Surface/BaseStarBody.h"

#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Objects/Solar/Surface/NewStarSurface.h"

namespace Morvane::Sky {

void BaseStarBody::RegisterComponentType() {
    Engine::ComponentRegistry::Register<BaseStarBody>("Morvane.Sky.BaseStarBody")
        .Inherit<SolarBody>()
        .Field("spectralType", &BaseStarBody::spectralType);
}

// Types match exactly, with no rounding or blending: 5800 takes the default row, not the one for
// 6000.
BaseStarBody::ColorSettings BaseStarBody::GetColorSettings(std::int32_t type) {
    using V = Engine::Vector3;
    using C = Engine::Color;
    // clang-format off
    switch (type) {
    // The values fill ColorSettings by position, so reordering its fields would change the meaning
    // of each row.
    case 5000: return {V(16, 4, 0.8f), V(0, 0, 0), V(7, 2, 0.4f), C(1, 0.45f, 0, 1), C(0.25f, 0.1125f, 0, 0.25f)};
    case 6000: return {V(14, 4, 0.8f), V(0.05f, 0.05f, 0), V(7, 2, 0.4f), C(1, 0.45f, 0, 1), C(0.25f, 0.1125f, 0, 0.25f)};
    case 7500: return {V(11, 15, 12), V(0.2f, 0.02f, 0), V(1.8f, 1.1f, 1), C(1, 208 / 255.0f, 178 / 255.0f, 1),
                       C(0.25f, 0.25f, 0.20098f, 0.25f)};
    case 10000: return {V(5, 5, 5), V(0, 0.1f, 0.3f), V(1.1f, 1.8f, 3), C(75 / 255.0f, 151 / 255.0f, 1, 1),
                        C(0.139216f, 0.179412f, 0.248039f, 0.25f)};
    case 30000: return {V(1, 5, 5), V(0, 0, 1), V(0.4f, 0.8f, 2), C(66 / 255.0f, 121 / 255.0f, 1, 1),
                        C(0.0647059f, 0.118627f, 0.25f, 0.25f)};
    case 60000: return {V(1, 3, 1), V(0, 0, 14), V(0.4f, 1, 2), C(24 / 255.0f, 87 / 255.0f, 1, 1),
                        C(0.0235294f, 0.0852941f, 0.25f, 0.25f)};
    // Here the prominence colour is the corona colour times 1/3, alpha included; the rows for
    // 5000, 6000, 30000 and 60000 use 1/4 in the same way.
    default: return {V(1, 3, 0.3f), V(1, 0, 0), V(0.9f, 0.7f, 0.1f), C(1, 0.3f, 0, 1), C(1 / 3.0f, 0.1f, 0, 1 / 3.0f)};
    }
    // clang-format on
}

void BaseStarBody::Init(std::shared_ptr<SolarObject> object, std::shared_ptr<ITimeData> time,
                        std::shared_ptr<IViewer> viewer, std::shared_ptr<IInfoState> info, std::string tag) {
    SolarBody::Init(std::move(object), std::move(time), std::move(viewer), std::move(info), std::move(tag));
    Opacity(1.0f);
    SpectralTypeUpdated();
}

void BaseStarBody::SurfaceAdded(BaseSurface& surface) {
    SolarBody::SurfaceAdded(surface);
    // Pushes to all the named surfaces, not just the new one; repeating it is harmless because the
    // same type gives the same colours.
    SpectralTypeUpdated();
}

void BaseStarBody::SpectralTypeUpdated() {
    colorSettings = GetColorSettings(spectralType);
    // A missing surface, or one of another kind under this name, gives null and is skipped.
    if (auto* disc = dynamic_cast<NewStarSurface*>(GetSurface("Sun2"))) {
        disc->detailColor = colorSettings.detailColor;
        disc->detail2Color = colorSettings.detail2Color;
        disc->activityColor = colorSettings.activityColor;
        // The assignments above only fill fields, so this call has to come after them.
        disc->UpdateColors();
    }
    if (BaseSurface* corona = GetSurface("Corona")) corona->mainColor = colorSettings.coronaColor;
    if (BaseSurface* prominences = GetSurface("Prominences")) prominences->mainColor = colorSettings.prominenceColor;
}

} // namespace Morvane::Sky

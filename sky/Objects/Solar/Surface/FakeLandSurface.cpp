/*
 * Picks the landscape's source path from the body and its parent, then on each material update
 * sets light direction, colour and shadow. Opacity comes from the info view's flight: FlyShift
 * turns it into progress towards this body and AlphaForShift into a share of alpha.
 */
#include "sky/Objects/Solar/Surface/FakeLandSurface.h"

#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/PathManager.h"
#include "sky/Scene/IInfoState.h"

#include <algorithm>

namespace Morvane::Sky {

void FakeLandSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<FakeLandSurface>("Morvane.Sky.FakeLandSurface").Inherit<TemplateSurface>();
}

// 0.98 and below give 0, 0.99 gives 0.01 / 0.02 = 0.5, and 1 gives 1.
float FakeLandSurface::AlphaForShift(float flyShift) {
    return std::clamp((flyShift - StartShift) / (1 - StartShift), 0.0f, 1.0f);
}

float FakeLandSurface::FlyShift() const {
    if (!InfoState || !solarObject || !FlyProgress) return 0;
    const SkyObject* self = solarObject.get();
    if (InfoState->SkyObject().get() == self) return FlyProgress();
    // When leaving, progress 0.01 reads as 0.99, so the landscape is gone after the first 2 % of
    // the flight.
    if (InfoState->PrevSkyObject().get() == self) return 1 - FlyProgress();
    return 0;
}

void FakeLandSurface::ConfigureLoader() {
    if (!solarObject) return BindLoadingComplete();
    const std::string p =
        PathManager::FakelandSurfacePathPrefix ? PathManager::FakelandSurfacePathPrefix(*solarObject) : "";
    const std::string parent = solarObject->ParentName(Jd());
    std::string path = p;
    // Empty parts are skipped so that no doubled or leading slash appears: prefix "A", no template
    // and parent "P" give "A/P/FakeSurface".
    for (const std::string& part : {templateSourcePath, parent, std::string("FakeSurface")})
        if (!part.empty()) path = path.empty() ? part : path + "/" + part;
    SetSource(path, PathManager::UseStreamingAssets && PathManager::UseStreamingAssets());
}

void FakeLandSurface::UpdateMaterial() {
    if (!solarObject) return;
    const MathLib::Vector3D toSun = -solarObject->GetPosition(Jd(), MathLib::Vector3D(0, 0, 0));
    if (toSun.magnitude() > 0) UpdateLightDir(toSun.normalized());
    // Scaled in a copy, since mainColor would otherwise shrink further with each call.
    Engine::Color color = mainColor;
    color.a *= opacity * AlphaForShift(FlyShift());
    UpdateColors(color);
    UpdateShadow();
}

} // namespace Morvane::Sky

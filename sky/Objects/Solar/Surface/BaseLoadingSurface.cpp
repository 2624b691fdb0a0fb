/*
 * Feeds a loader-backed surface's material with values derived from the sky's state. Update pushes
 * the matrix on each call and goes on to UpdateMaterial once the loader is ready; LoadingComplete
 * takes the same two steps without asking the loader. UpdateMaterial works out light, colour and
 * shadow here and hands each to a virtual writer, so a subclass can change where a value goes
 * without repeating the calculation.
 */
#include "sky/Objects/Solar/Surface/BaseLoadingSurface.h"

#include "common/LOD/BaseResourceLoaderObject.h"
#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>

namespace Morvane::Sky {

void BaseLoadingSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<BaseLoadingSurface>("Morvane.Sky.BaseLoadingSurface").Inherit<BaseSurface>();
}

BaseResourceLoaderObject* BaseLoadingSurface::loader() {
    // The flag, not the pointer, records the search, so a node without a loader is searched only
    // once; a loader added after the first call is not picked up.
    if (!loaderLooked_) {
        loaderLooked_ = true;
        loader_ = GetComponent<BaseResourceLoaderObject>();
    }
    return loader_;
}

void BaseLoadingSurface::BindLoadingComplete() {
    if (auto* l = loader()) {
        Engine::Ref<BaseLoadingSurface> self(this);
        l->LoadingComplete = [self](std::int32_t lod) {
            if (self && self->sceneObject()) self->LoadingComplete(lod);
        };
    }
}

void BaseLoadingSurface::LoadResources() {
    if (auto* l = loader()) l->LoadResources();
}

void BaseLoadingSurface::UnloadResources() {
    if (auto* l = loader()) l->UnloadResources();
}

bool BaseLoadingSurface::IsReady() const {
    // The cast is needed because loader() fills its cache on first use. Without a loader the
    // surface is never ready, so Update leaves its colours and light alone.
    auto* self = const_cast<BaseLoadingSurface*>(this);
    auto* l = self->loader();
    return l && l->IsReady();
}

void BaseLoadingSurface::Update() {
    UpdateTransformation();
    if (IsReady()) UpdateMaterial();
}

void BaseLoadingSurface::LoadingComplete(std::int32_t /*lod*/) {
    UpdateTransformation();
    UpdateMaterial();
}

void BaseLoadingSurface::UpdateMaterial() {
    if (!meshRenderer || !solarObject) return;
    const double jdUtc = Jd();
    MathLib::Vector3D toSun = -solarObject->GetPosition(jdUtc, MathLib::Vector3D(0, 0, 0));
    // The Sun itself is lit from the eye, so its whole disc shines, dimming towards the rim.
    if (toSun.magnitude() == 0 && Viewer())
        if (auto navigator = DezOdirBase::Navigator())
            toSun = Viewer()->Position() - solarObject->GetPosition(jdUtc, *navigator);
    // A zero vector has no direction, so without a viewer or navigator the Sun's material keeps
    // the light direction it had.
    if (toSun.magnitude() > 0) UpdateLightDir(toSun.normalized());

    Engine::Color color = mainColor;
    color.a *= opacity;
    if (InfoState) {
        // A landing mission here of either the current or the previous sky object skips the
        // animation fade. Otherwise the factors multiply: main alpha 0.8, opacity 0.5 and
        // animation 0.5 give 0.2.
        const bool landedHere = solarObject->HasLandingMission(InfoState->SkyObject().get(), jdUtc) ||
                                solarObject->HasLandingMission(InfoState->PrevSkyObject().get(), jdUtc);
        if (!landedHere) color.a *= InfoState->AnimationAlpha(solarObject.get(), jdUtc);
    }
    UpdateColors(color);
    UpdateShadow();
}

float BaseLoadingSurface::ShadowBySize(double pixels) {
    // With MagicMissionDistance at 7, 4 pixels give (4 - 1) / (7 - 1) = 0.5 and a shadow of 0.35;
    // the clamp holds 0 pixels at 0.2 and 20 pixels at 0.5.
    const double share = std::clamp((pixels - 1.0) / (MagicMissionDistance - 1.0), 0.0, 1.0);
    return static_cast<float>(share * 0.3 + 0.2);
}

void BaseLoadingSurface::UpdateShadow() {
    auto navigator = DezOdirBase::Navigator();
    // An early return keeps the last shadow value. solarObject must be set before this call, which
    // UpdateMaterial checks first.
    if (!Viewer() || !navigator || !InfoState) return;
    const MathLib::Vector3D at = solarObject->GetPosition(Jd(), *navigator);
    const double distance = (at - Viewer()->Position()).magnitude();
    const double pixels =
        SkyUtils::PixelSizeByRadius(InfoState->ScreenGap(), Viewer()->UniversalTan(), solarObject->Radius, distance);
    shadow_ = ShadowBySize(pixels);
    UpdateShadowIntensity(shadow_);
}

void BaseLoadingSurface::UpdateColors(const Engine::Color& color) {
    if (auto material = Material()) material->SetColor("_Color", color);
}

void BaseLoadingSurface::UpdateShadowIntensity(float shadow) {
    // The two weights add up to 1, so 0.35 is sent as (0.35, 0.65, 0, 0).
    if (auto material = Material()) material->SetVector("_ShadowIntensity", Engine::Vector4(shadow, 1 - shadow, 0, 0));
}

void BaseLoadingSurface::UpdateLightDir(const MathLib::Vector3D& direction) {
    auto material = Material();
    if (!material || !Viewer()) return;
    Engine::Vector3 scene = Viewer()->AstroToScene(direction, Jd(), true, true);
    Engine::Vector3 local = transform()->InverseTransformDirection(scene);
    material->SetVector("_LightDir", Engine::Vector4(local.x, local.y, local.z, 0));
}

} // namespace Morvane::Sky

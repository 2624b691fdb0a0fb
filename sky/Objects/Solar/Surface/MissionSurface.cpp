/*
 * Draws a spacecraft's model. ConfigureLoader turns the object's kind, parent and tags into the
 * path to load from, and UpdateMaterial lights the model from the Sun and sets its shadow
 * intensity by where it stands over its parent. ModelFor and ShadowMix hold the choices behind
 * these two and depend on their arguments alone. A second, separate class at the end only reports
 * being enabled and disabled.
 */
#include "sky/Objects/Solar/Surface/MissionSurface.h"

#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "sky/Objects/Solar/Mission/MissionObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/PathManager.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>

namespace Morvane::Sky {

void MissionSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<MissionSurface>("Morvane.Sky.MissionSurface").Inherit<TemplateSurface>();
}

// An empty record model counts as a missing one, so a satellite gets "Default" in both cases.
std::string MissionSurface::ModelFor(bool isSatellite, const std::optional<std::string>& recordModel,
                                     const std::string& missionModelTag, const std::string& mainTag) {
    if (isSatellite) return recordModel && !recordModel->empty() ? *recordModel : "Default";
    return missionModelTag.empty() ? mainTag : missionModelTag;
}

// The dark values apply in full up to a dot of -0.5 and the light ones from 0.5, with a straight
// blend between. With dark.x 0.2, light.x 1 and a dot of 0, t is 0.5 and x is 0.6.
Engine::Vector2 MissionSurface::ShadowMix(float lightDotNormal, Engine::Vector2 dark, Engine::Vector2 light) {
    const float t = std::clamp(lightDotNormal + 0.5f, 0.0f, 1.0f);
    return Engine::Vector2(dark.x + (light.x - dark.x) * t, dark.y + (light.y - dark.y) * t);
}

void MissionSurface::ConfigureLoader() {
    const bool streaming = PathManager::UseStreamingAssets && PathManager::UseStreamingAssets();
    if (!solarObject) return BindLoadingComplete();
    const std::string p =
        PathManager::MissionSurfacePathPrefix ? PathManager::MissionSurfacePathPrefix(*solarObject) : "";
    const auto join = [](const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; };
    const bool isSatellite = solarObject->type() == SkyObjectType::Satellite;
    if (isSatellite) return SetSource(join(p, ModelFor(true, satelliteModel, "", MainTag)), streaming);
    // Stays empty when the service, its provider or the mission is absent, and ModelFor then falls
    // back to MainTag.
    std::string tag;
    if (solarObject->type() == SkyObjectType::Mission && MissionsService)
        if (IMissionsProvider* missions = MissionsService())
            if (auto mission = missions->Mission(solarObject->id())) tag = mission->modelTag;
    const std::string parent = solarObject->ParentName(Jd());
    SetSource(join(join(join(p, templateSourcePath), parent), ModelFor(false, std::nullopt, tag, MainTag)), streaming);
}

void MissionSurface::UpdateTransformation() {
    // Tests whether a model was set, not what it says, so an empty name also resets the rotation
    // before the base class does its update.
    if (satelliteModel) transform()->SetLocalRotation(Engine::Quaternion::identity());
    TemplateSurface::UpdateTransformation();
}

void MissionSurface::UpdateMaterial() {
    if (!solarObject) return;
    const double jdUtc = Jd();
    const MathLib::Vector3D toSun = -solarObject->GetPosition(jdUtc, MathLib::Vector3D(0, 0, 0));
    const MathLib::Vector3D l = toSun.magnitude() > 0 ? toSun.normalized() : MathLib::Vector3D(0, 0, -1);
    UpdateLightDir(l);
    Engine::Color color = mainColor;
    color.a *= opacity * (InfoState ? InfoState->AnimationAlpha(solarObject.get(), jdUtc) : 1.0f);
    UpdateColors(color);
    float dot = 0.5f; // over the day side unless the parent says otherwise
    if (auto navigator = DezOdirBase::Navigator())
        if (auto parent = solarObject->Parent(jdUtc)) {
            // Points from the parent's centre to the craft. Both positions are taken about the
            // same navigator, which cancels out in the difference. The dot with l is then 1 above
            // the middle of the parent's day side and -1 above the middle of its night side.
            const MathLib::Vector3D n =
                (solarObject->GetPosition(jdUtc, *navigator) - parent->GetPosition(jdUtc, *navigator)).normalized();
            dot = static_cast<float>(MathLib::Vector3D::Dot(l, n));
        }
    const Engine::Vector2 s = ShadowMix(dot, shadowIntensityOnDarkSide, shadowIntensityOnLightSide);
    ForAllMaterials([s](Engine::Material& m) { m.SetVector("_ShadowIntensity", Engine::Vector4(s.x, s.y, 0, 0)); });
}

void MissionsSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<MissionsSurface>("Morvane.Sky.MissionsSurface").Inherit<BaseSurface>();
}

void MissionsSurface::OnEnableSurface() { DezOdirBase::SurfaceEnabled(this); }

void MissionsSurface::OnDisableSurface() { DezOdirBase::SurfaceDisabled(this); }

} // namespace Morvane::Sky

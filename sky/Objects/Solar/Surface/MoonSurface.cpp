/*
 * Feeds the Moon's material from the positions of the Sun, Earth and Moon. Init fetches two
 * textures, UpdateMaterial writes them with the detail and eclipse values, and OnWillRenderObject
 * adds the values that depend on the camera now drawing. EarthShadowNow supplies the eclipse
 * numbers and, on request, a point and axis in scene space. The calculations share the date from
 * Jd(), so positions and sizes belong to the same moment.
 */
#include "sky/Objects/Solar/Surface/MoonSurface.h"

#include "common/Initializer/ServiceInitializer.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>

namespace Morvane::Sky {

namespace {

// Drops each component from double to float. Take differences between large coordinates before
// this call, since the digits lost here cannot be recovered.
Engine::Vector3 ToFloat(const MathLib::Vector3D& v) {
    return Engine::Vector3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

} // namespace

void MoonSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<MoonSurface>("Morvane.Sky.MoonSurface")
        .Inherit<SolidSurface>()
        .Field("_baseSoftShadow", &MoonSurface::_baseSoftShadow)
        .Field("_baseBrightness", &MoonSurface::_baseBrightness)
        .Field("_baseMoonTexContrastCoef", &MoonSurface::_baseMoonTexContrastCoef);
}

void MoonSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                       std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    // The shared pointers are moved from here and are empty afterwards, so code added below must
    // not use the parameters. A picture that is not found leaves its member as it was, null on a
    // first Init, and UpdateMaterial passes that on to SetTexture.
    SolidSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    // Built pictures: loaded as 2D textures, and only when the build wrote them.
    if (!Engine::Resources::Find("Textures/Planets/Sprites/Earth-shadow").empty())
        earthShadowTexture = Engine::Resources::Load<Engine::Texture2D>("Textures/Planets/Sprites/Earth-shadow");
    if (!Engine::Resources::Find("Textures/Gradient").empty())
        gradientTexture = Engine::Resources::Load<Engine::Texture2D>("Textures/Gradient");
}

// Gives 0 while there is no viewer or body; UpdateMaterial then leaves the soft shadow at its base
// value and sets the bumps to 0.
float MoonSurface::LODCoef() const {
    return Viewer() && solarObject ? Viewer()->LODCoef(*solarObject, Jd(), 2, 6) : 0.0f;
}

// The distance is measured from the body's centre: 1.5 radii gives 0.5, and anything inside the
// surface clamps to 0. A radius of 0 or less counts as far away and avoids the division.
float MoonSurface::Landing(double distance, double surfaceRadius) {
    if (surfaceRadius <= 0) return 1.0f;
    return static_cast<float>(std::clamp(distance / surfaceRadius - 1.0, 0.0, 1.0));
}

// The result and the outputs are independent: without a viewer the shadow is still returned but
// neither pointer is written. shadowAxis is filled only when shadowPoint is given too.
std::optional<EclipseGeometry::EarthShadow> MoonSurface::EarthShadowNow(Engine::Vector3* shadowPoint,
                                                                        Engine::Vector3* shadowAxis) const {
    auto* objects = ServiceInitializer::Instance<IObjects>();
    auto navigator = DezOdirBase::Navigator();
    if (!objects || !navigator) return std::nullopt;
    auto sun = objects->Sun(), earth = objects->Earth(), moon = objects->Moon();
    if (!sun || !earth || !moon) return std::nullopt;
    const double jdUtc = Jd();
    const MathLib::Vector3D s = sun->GetPosition(jdUtc, *navigator), e = earth->GetPosition(jdUtc, *navigator),
                            m = moon->GetPosition(jdUtc, *navigator);
    auto shadow =
        EclipseGeometry::EarthShadowAt(ToFloat(s), static_cast<float>(sun->Radius), ToFloat(e),
                                       static_cast<float>(earth->Radius), ToFloat(m), static_cast<float>(moon->Radius));
    if (shadowPoint && Viewer()) {
        // The axis is the Earth's position taken against (0, 0, 0) instead of the navigator,
        // scaled to unit length. The shadow point lies on it, beyond the Earth by the Earth-Moon
        // distance.
        MathLib::Vector3D n = earth->GetPosition(jdUtc, MathLib::Vector3D(0, 0, 0));
        // A vector this short has no usable direction, so it is replaced by the default vector
        // instead of being normalised.
        n = n.magnitude() <= 1e-5 ? MathLib::Vector3D() : n.normalized();
        *shadowPoint = Viewer()->AstroToScene(e + n * (m - e).magnitude(), jdUtc, true, false);
        if (shadowAxis) *shadowAxis = Viewer()->AstroToScene(n, jdUtc, true, true);
    }
    return shadow;
}

void MoonSurface::UpdateMaterial() {
    SolidSurface::UpdateMaterial();
    auto material = Material();
    if (!material) return;
    const float coef = LODCoef();
    material->SetTexture("_ShadowTex", earthShadowTexture);
    material->SetTexture("_LightTex", gradientTexture);
    material->SetFloat("_PhaseAlpha", 0.03f);
    // More detail means a harder shadow edge and stronger bumps: with the default base of 2, a
    // coefficient of 0.5 gives 1.5 here and 0.25 for _BumpIntensity below.
    material->SetFloat("_SoftShadow", _baseSoftShadow - coef);
    material->SetFloat("_ShiftShadow", 0.5f);
    material->SetFloat("_Brightness", _baseBrightness);
    // At exactly 1 nothing is written and the material keeps the contrast it already has.
    if (_baseMoonTexContrastCoef != 1.0f) material->SetFloat("_MoonTexContrastCoef", _baseMoonTexContrastCoef);
    auto* objects = ServiceInitializer::Instance<IObjects>();
    // The ratio of the drawn radius to the Moon's own: 1 at equal size, 2 when drawn twice as
    // large. The radius test keeps the divisor above 0.
    if (auto moon = objects ? objects->Moon() : nullptr; moon && Viewer() && solarObject && moon->Radius > 0)
        material->SetFloat("_FakeSize", static_cast<float>(Viewer()->SurfaceRadius(*solarObject, Jd()) / moon->Radius));
    Engine::Vector3 point, axis;
    // With no result, the material keeps the shadow values it last held.
    if (auto shadow = EarthShadowNow(&point, &axis)) {
        material->SetVector("_EarthShadowPoint", Engine::Vector4(point.x, point.y, point.z, 0));
        material->SetVector("_EarthShadowAxis", Engine::Vector4(axis.x, axis.y, axis.z, 0));
        material->SetFloat("_Umbra", shadow->umbra);
        material->SetFloat("_Penumbra", shadow->penumbra);
        material->SetFloat("_UmbraK", shadow->umbraK);
        material->SetFloat("_PenumbraK", shadow->penumbraK);
    }
    material->SetFloat("_BumpIntensity", coef * coef);
}

void MoonSurface::OnWillRenderObject() {
    auto material = Material();
    Engine::Camera* camera = Engine::Camera::current();
    if (!material || !camera || !Viewer() || !solarObject) return;
    const double jdUtc = Jd();
    // At least 1, because the height is a divisor below.
    const float height = static_cast<float>(std::max(1, camera->pixelHeight()));
    // Runs from 3 for a tiny disc to 6 for one as high as the view: a pixel size of 270 in a
    // height of 1080 gives 3.75.
    material->SetFloat("_AAFactor",
                       3.0f + 3.0f * std::clamp(Viewer()->PixelSize(*solarObject, jdUtc) / height, 0.0f, 1.0f));
    // The two parts of the pair add up to 1: infoFade 0 gives (0.2, 0.8), 0.5 gives (0.1, 0.9) and
    // 1 gives (0, 1).
    const float c = 0.2f * (1.0f - std::clamp(infoFade, 0.0f, 1.0f));
    material->SetVector("_ShadowIntensity", Engine::Vector4(c, 1 - c, 0, 0));
    if (auto navigator = DezOdirBase::Navigator()) {
        const double distance = (solarObject->GetPosition(jdUtc, *navigator) - Viewer()->Position()).magnitude();
        material->SetFloat("_Landing", Landing(distance, Viewer()->SurfaceRadius(*solarObject, jdUtc)));
    }
}

} // namespace Morvane::Sky

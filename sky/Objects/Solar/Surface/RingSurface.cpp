/*
 * Shows a planet's rings as a solid surface that follows the body's rotation and carries the
 * globe's shadow. Each transformation update turns the node about the ring axis by the Sun's
 * bearing and stretches the shadow map by the Sun's height, before the matrix is worked out.
 * Material updates add the globe's flattening and the current fade to what the base class sets.
 * Show and Hide share one animation, so either can take over while the other is under way.
 */
#include "sky/Objects/Solar/Surface/RingSurface.h"

#include "common/LOD/LodResourceLoadParams.h"
#include "common/LOD/LodResourceLoaderHelper.h"
#include "common/LOD/LodResourceLoaderObject.h"
#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/SolarBody.h"
#include "sky/Objects/Solar/Surface/SunScenePosition.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace Morvane::Sky {

void RingSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<RingSurface>("Morvane.Sky.RingSurface")
        .Inherit<SolidSurface>()
        .Field("animationTime", &RingSurface::animationTime);
}

// Takes the Sun's direction in the ring's local space, where y is the height above the ring plane.
// The cap is tested with a product, so a Sun exactly over the pole, with nothing across, takes the
// cap without a division by zero.
float RingSurface::ShadowScale(const Engine::Vector3& s) {
    const float across = std::sqrt(s.x * s.x + s.z * s.z);
    // With the Sun over the pole the ring plane sees no stretch to speak of: cap it.
    if (across * kMaxShadowScale <= 1.5f * std::fabs(s.y)) return kMaxShadowScale;
    // For (0.8, 0.6, 0) this is 1.5 * 0.6 / 0.8 = 1.125, if the cap is not reached. A Sun in the
    // ring plane gives 0, which is raised to 0.1.
    return std::max(0.1f, 1.5f * std::fabs(s.y) / across);
}

std::string RingSurface::ShadowTextureName(std::int32_t lod) {
    char level[8];
    // Levels outside 0 to 4 take the nearest one: 7 gives "04" and -1 gives "00".
    std::snprintf(level, sizeof level, "%02d", std::clamp(lod, 0, 4));
    return LodResourceLoader::MainLoader().Helper->GetAssetBundleStreamingAssetsPath(
        std::string("PlanetRings/Shadow") + level, LodAssetType::Texture);
}

std::map<std::string, std::shared_ptr<LodMaterialTextureLoadParams>>
RingSurface::ShadowTextureParams(std::optional<std::int32_t> lod) {
    auto shadow = std::make_shared<LodMaterialTextureLoadParams>();
    shadow->CustomFullName = ShadowTextureName(lod.value_or(0));
    return {{"Shadow", shadow}};
}

void RingSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                       std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    SolidSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    anim.StartAnimation(1.0f, 1.0f, MathLib::Curve::NonLinear, 0.0f);
}

void RingSurface::ConfigureLoader() {
    LodResourceLoaderObject* l = lodLoader();
    if (!l) return;
    BindLevelAndCompletion(*l);
    // Both paths extend what the loader already holds, so a second call on the same loader would
    // extend them again.
    l->texturesPath = Join(l->texturesPath, MainTag);
    const std::string mesh = Join(l->meshPath, MainTag);
    // An empty path stays empty instead of turning into a bare "Rings".
    l->meshPath = mesh.empty() ? mesh : mesh + "Rings";
    // The shader casts the globe's shadow itself; shipped shadow maps, where there are any, come on top.
    if (std::filesystem::exists(ShadowTextureName(0))) l->materialTextureNameParams = &RingSurface::ShadowTextureParams;
}

void RingSurface::UpdateTransformation(const Engine::Matrix4x4& matrix) {
    // Used as given when the viewer, the body or the navigator is missing.
    Engine::Matrix4x4 m = matrix;
    auto navigator = DezOdirBase::Navigator();
    if (Viewer() && solarObject && navigator) {
        const double jdUtc = Jd();
        // The body's rotation has to be in place first, because the Sun's direction is then read
        // in this node's local space.
        transform()->SetRotation(Viewer()->AstroToScene(solarObject->LocalRotation(jdUtc, *navigator), jdUtc, true));
        if (auto s = SunInLocalSpace(Viewer().get(), jdUtc, *transform())) {
            // The Sun's bearing about y in degrees, plus half a turn: a Sun along +x gives 90 +
            // 180 = 270. Turning about y keeps the rings in their plane and leaves the Sun's
            // height and its distance across unchanged, so the same vector still serves for the
            // shadow scale below.
            const float turn = std::atan2(s->x, s->z) * 57.29578f + 180.0f;
            transform()->SetLocalRotation(transform()->localRotation() *
                                          Engine::Quaternion::AngleAxis(turn, Engine::Vector3(0, 1, 0)));
            if (auto material = Material(); material && material->HasProperty("_ShadowTex"))
                material->SetTextureScale("_ShadowTex", Engine::Vector2(1, ShadowScale(*s)));
        }
        BaseBody::CalculateMatrix(m, jdUtc, *solarObject, Viewer().get(), *sceneObject(), MathLib::Vector3D(), true);
    }
    UseNodeMatrix(m);
}

void RingSurface::UpdateMaterial() {
    SolidSurface::UpdateMaterial();
    if (auto material = Material(); material && solarObject) {
        // The globe that shades the rings is flattened as its body's surfaces are.
        auto ratio = SolarBody::PolarToEquatorialRadiusRation().find({solarObject->type(), solarObject->id()});
        // A body with no entry in the table counts as a perfect sphere, with ratio 1.
        material->SetFloat("_Flattening",
                           ratio == SolarBody::PolarToEquatorialRadiusRation().end() ? 1.0f : ratio->second);
    }
    if (!anim.processing) return;
    const float k = anim.Update(Engine::Time::deltaTime());
    if (auto material = Material()) {
        Engine::Color c = material->GetColor("_Color");
        // Multiplies the alpha the material holds at this point, so the base update has to run
        // first.
        c.a *= k;
        material->SetColor("_Color", c);
    }
}

void RingSurface::Show() {
    // A node that is active with no animation running is already shown, and only the completion is
    // reported.
    if (!sceneObject()->activeSelf() || anim.processing) {
        if (VisibilityChangeFinished) VisibilityChangeFinished();
        sceneObject()->SetActive(true);
        // Drops the callback of a Hide still under way, which would otherwise switch the node off
        // when this fade-in ends.
        anim.OnFinish = nullptr;
        // Starts from the current value, so a Hide caught at 0.4 rises from 0.4 without a jump.
        anim.StartAnimation(1.0f, anim.current, MathLib::Curve::NonLinear, animationTime);
        UpdateTransformation();
        return;
    }
    OnShowDone();
}

void RingSurface::Hide() {
    if (!sceneObject()->activeSelf() && !anim.processing) {
        OnHideDone();
        return;
    }
    if (VisibilityChangeFinished) VisibilityChangeFinished();
    Engine::Ref<RingSurface> self(this);
    // The node stays active until the fade has reached 0, since it must go on drawing until then.
    // The checked reference covers a surface that is gone by that time.
    anim.OnFinish = [self] {
        if (self) self->sceneObject()->SetActive(false);
    };
    anim.StartAnimation(0.0f, anim.current, MathLib::Curve::NonLinear, animationTime);
}

} // namespace Morvane::Sky

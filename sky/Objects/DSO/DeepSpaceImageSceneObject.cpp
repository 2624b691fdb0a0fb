/*
 * Draws a deep-sky object as a textured quad that takes over from its point as it grows on screen.
 * LoadResources chooses the orientation and requests the two textures, TextureArrived puts them on
 * the material once both are present, and Step recomputes the opacities through PictureAlphas.
 * SetTransform places the quad, using realRot_, so the orientation has to be settled before a
 * placement that relies on it.
 */
#include "sky/Objects/DSO/DeepSpaceImageSceneObject.h"
#include "sky/Objects/DSO/IDSOInfoProvider.h"

#include "math/MathEx.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/DSO/IDeepSkyContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Sky {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

void DeepSpaceImageSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DeepSpaceImageSceneObject>("Morvane.Sky.DeepSpaceImageSceneObject")
        .Inherit<DeepSpaceSceneObject>()
        .Field("fadeFovRate", &DeepSpaceImageSceneObject::fadeFovRate)
        .Field("fadeFovMax", &DeepSpaceImageSceneObject::fadeFovMax);
}

// The point fades in while a rises from -fadePointColorRate to 0, then gives up exactly what the
// body gains up to fadeColorRate. With rates 2 and 4, full opacity, a = 1 and no field dimming,
// the body gets 0.25 and the point 0.75. Both rates must be above zero, and bodyOpacity at most 1,
// or the point could go negative.
DeepSpaceImageSceneObject::Alphas DeepSpaceImageSceneObject::PictureAlphas(float a, float fadePointColorRate,
                                                                           float fadeColorRate, float bodyOpacity,
                                                                           bool busy, bool pictureLoaded,
                                                                           double universalFov, float fadeFovRate,
                                                                           float fadeFovMax) {
    const float e = busy ? 1.0f : Clamp01((a + fadePointColorRate) / fadePointColorRate);
    float f = 1.0f;
    if (pictureLoaded) {
        // With the default rate of 40 and maximum of 0.7, a field up to 40 degrees is not dimmed,
        // 60 gives a factor of 0.5, and from 68 on it stays at 0.3. fadeFovRate is a divisor only
        // here, so it may be zero while no picture is loaded.
        const float x = static_cast<float>((universalFov - fadeFovRate) / fadeFovRate);
        f = x < 0 ? 1.0f : 1.0f - std::min(x, fadeFovMax);
    }
    const float body = bodyOpacity * Clamp01(a / fadeColorRate);
    return {(e - body) * f, body * f};
}

void DeepSpaceImageSceneObject::Step() {
    DeepSpaceSceneObject::Step();
    // The matrix is passed on before the test below, so the renderer follows the transform even
    // when there is no object to colour.
    PutMatrix(meshRenderer_, transform()->localToWorldMatrix());
    if (!dso_ || !Context) return;
    const Alphas alphas =
        PictureAlphas(SizeKoef(), fadePointColorRate, fadeColorRate, bodyOpacity_, IsBusy(), lodTexture_ != nullptr,
                      Context->UniversalFieldOfView(), fadeFovRate, fadeFovMax);
    UpdateColor(color_, alphas.point, alphas.body);
}

void DeepSpaceImageSceneObject::LoadResources() {
    if (!Context) return;
    // A picture the model catalogue does not orient faces the observer, its up
    // toward the frame's y axis: the frame its texels were laid out in.
    const bool oriented = Context->InfoProvider() && Context->InfoProvider()->TransformInfo(dso_->id());
    if (dso_ && !oriented) {
        const MathLib::Vector3D d = Context->Position(*dso_, Context->Jd());
        // A direction this short cannot be normalised reliably, so realRot_ keeps its earlier
        // value.
        if (d.magnitude() > 1e-5)
            realRot_ = MathLib::QuaternionD::LookRotation(d.normalized(), MathLib::Vector3D(0, 1, 0));
    }
    // The callbacks hold this reference instead of a bare pointer: it tests false once the
    // component is destroyed, and a late texture is then ignored.
    Engine::Ref<DeepSpaceImageSceneObject> self(this);
    auto arrive = [self](bool alpha) {
        return [self, alpha](std::shared_ptr<Engine::Texture> texture) {
            if (self) self->TextureArrived(alpha, std::move(texture));
        };
    };
    KeepLoad(Context->LoadTexture("DSO/Main/" + MainTag, arrive(false)));
    // The alpha request is skipped if the component is gone by the time the first call returns.
    if (self) KeepLoad(Context->LoadTexture("DSO/Alpha/" + MainTag, arrive(true)));
}

void DeepSpaceImageSceneObject::TextureArrived(bool alpha, std::shared_ptr<Engine::Texture> texture) {
    auto& slot = alpha ? lodAlphaTexture_ : lodTexture_;
    // A failed load leaves its slot empty, and a second arrival for a filled slot is ignored, so
    // the first texture stays.
    if (!texture || slot || !point) return;
    slot = std::move(texture);
    // The two loads may finish in either order; the one that completes the pair sets both textures
    // and reports them loaded.
    if (!HasTextures()) return;
    if (meshRenderer_)
        if (auto m = meshRenderer_->sharedMaterial()) {
            m->SetTexture("_MainTex", lodTexture_);
            m->SetTexture("_AlphaTex", lodAlphaTexture_);
        }
    ResourcesLoaded();
}

void DeepSpaceImageSceneObject::SetTransform(const DSOImageParams* params, bool fixedCameraLayer) {
    if (!params || !dso_ || !Context) {
        DeepSpaceSceneObject::SetTransform();
        return;
    }
    MathLib::Vector3D d = Context->Position(*dso_, Context->Jd()).normalized();
    // The offset is added in degrees: a direction at longitude 100, latitude 20 with offset (5,
    // -2) moves to 105, 18. A zero offset skips the conversion and its rounding.
    if (params->localPos.x != 0 || params->localPos.y != 0) {
        double lon = 0, lat = 0;
        MathLib::MathEx::DecartToLonLatDeg(d, lon, lat);
        d = MathLib::MathEx::LonLatDegToDecart(lon + params->localPos.x, lat + params->localPos.y);
    }
    Engine::Transform* t = transform();
    t->SetLocalPosition(Context->AstroToScene(d, fixedCameraLayer));
    // The turn is applied after realRot_ and about the shifted direction, so the picture spins in
    // place.
    const auto turn = MathLib::QuaternionD::AngleAxis(params->angle * std::numbers::pi / 180.0, d);
    t->SetLocalRotation(Context->AstroToScene(turn * realRot_, fixedCameraLayer));
    // The scale multiplies the angle before the tangent is taken: a diameter of 1 degree with
    // scale 2 gives tan(2 degrees), about 0.035, the quad's width at unit distance.
    const float s = static_cast<float>(std::tan(params->scale * dso_->AngularDiameter() * std::numbers::pi / 180.0));
    t->SetLocalScale(Engine::Vector3(s, s, s));
}

} // namespace Morvane::Sky

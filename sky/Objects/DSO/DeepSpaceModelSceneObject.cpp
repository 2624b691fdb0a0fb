/*
 * Drives the point-cloud body of a deep-sky object and the blend between it and the point sprite.
 * LoadModelMesh brings the mesh in asynchronously, SetUp prepares the material, and Step feeds it
 * point size, rotation and opacity each time. A subclass without its catalogue record can call
 * StepAsPoint in place of Step, which leaves only the point visible.
 */
#include "sky/Objects/DSO/DeepSpaceModelSceneObject.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/DSO/DeepSpaceImageSceneObject.h"
#include "sky/Objects/DSO/IDeepSkyContext.h"

#include <algorithm>

namespace Morvane::Sky {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

void DeepSpaceModelSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DeepSpaceModelSceneObject>("Morvane.Sky.DeepSpaceModelSceneObject")
        .Inherit<DeepSpaceSceneObject>()
        .Field("meshFilter", &DeepSpaceModelSceneObject::meshFilter)
        .Field("pointSize", &DeepSpaceModelSceneObject::pointSize)
        .Field("fadeSizeRate", &DeepSpaceModelSceneObject::fadeSizeRate)
        .Field("brightnessCorrection", &DeepSpaceModelSceneObject::brightnessCorrection);
}

void DeepSpaceModelSceneObject::SetUp() {
    DeepSpaceSceneObject::SetUp();
    // The factor multiplies whatever scale is present after the base set-up, so running this twice
    // on an untouched scale would give 4 times the size.
    transform()->SetLocalScale(transform()->localScale() * 2.0f);
    if (!meshRenderer_) return;
    if (auto m = meshRenderer_->sharedMaterial()) {
        m->SetFloat("_MinScale", Context ? Context->MinStarRadius() : 0.0f);
        // Gives the shader a valid rotation until the first Step writes the real one.
        m->SetMatrix("_Rotation", Engine::Matrix4x4::identity());
    }
}

void DeepSpaceModelSceneObject::Step() {
    DeepSpaceSceneObject::Step();
    PutMatrix(meshRenderer_, transform()->localToWorldMatrix());
    if (!Context || !dso_) return;
    const float a = SizeKoef();
    if (meshRenderer_)
        if (auto m = meshRenderer_->sharedMaterial()) {
            // Point size grows in proportion to a and stops at fadeSizeRate: with the defaults of
            // 18 and 4, a = 1 gives 4.5 times the pixel scale, and a = 4 or more gives 18 times. A
            // negative a gives zero.
            m->SetFloat("_Scale", Clamp01(a / fadeSizeRate) * pointSize * Context->PixelScale());
            const Engine::Quaternion viewer = Context->AstroToScene(Context->ViewerRotation(), false);
            // The inverse of the viewer's rotation comes first in the product, which expresses the
            // object's rotation relative to the viewer.
            m->SetMatrix("_Rotation",
                         Engine::Matrix4x4::Rotate(Engine::Quaternion::Inverse(viewer) * transform()->rotation()));
        }
    // The same split between point and body as in PictureAlphas, but without the wide-field
    // dimming. brightnessCorrection is applied after the point's share is taken, so changing it
    // leaves the point alone.
    const float l = IsBusy() ? 1.0f : Clamp01((a + fadePointColorRate) / fadePointColorRate);
    const float body = bodyOpacity_ * Clamp01(a / fadeColorRate);
    UpdateColor(color_, l - body, body * brightnessCorrection);
}

void DeepSpaceModelSceneObject::StepAsPoint() {
    // Calls the base step by name, which bypasses this class's own Step and its material updates.
    DeepSpaceSceneObject::Step();
    // Zero body opacity leaves the whole share to the point. The three zeros at the end are unused
    // because no picture is reported as loaded, so nothing is divided by them.
    const auto a = DeepSpaceImageSceneObject::PictureAlphas(SizeKoef(), fadePointColorRate, fadeColorRate, 0.0f,
                                                            IsBusy(), false, 0.0, 0.0f, 0.0f);
    UpdateColor(color_, a.point, 0.0f);
}

void DeepSpaceModelSceneObject::LoadModelMesh(const std::string& meshName) {
    if (!Context) return;
    Engine::Ref<DeepSpaceModelSceneObject> self(this);
    KeepLoad(Context->LoadMesh("DSO/Mesh/" + meshName, [self](std::shared_ptr<Engine::Mesh> mesh) {
        // A failed load, or a component or filter that has gone, changes nothing, so on a first
        // load HasMesh stays false.
        if (!self || !mesh || !self->meshFilter) return;
        self->lodMesh_ = mesh;
        self->meshFilter->SetSharedMesh(mesh);
        self->ResourcesLoaded();
    }));
}

} // namespace Morvane::Sky

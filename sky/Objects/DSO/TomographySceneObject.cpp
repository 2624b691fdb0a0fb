/*
 * Shows a volume view of an object in info mode, drawn off-screen and laid over the ordinary
 * picture. RequestVolume delivers lodMesh_ and lodMaterial_; CheckInfoBody, run on each step, then
 * switches the camera on, waits for its first drawing and switches on infoBody with that texture.
 * fade_ follows showTomography_, and UpdateColor uses it to trade the picture for the volume. On
 * leaving, the fade runs back to 0 before Release lets the resources go.
 */
#include "sky/Objects/DSO/TomographySceneObject.h"

#include "math/MathEx.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/DSO/IDeepSkyContext.h"
#include "sky/Objects/DSO/TomographyAvailability.h"
#include "sky/Objects/DSO/TomographyCamera.h"

#include <numbers>

namespace Morvane::Sky {

namespace {

Engine::Quaternion Single(const MathLib::QuaternionD& q) {
    return Engine::Quaternion(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
                              static_cast<float>(q.w));
}

// The matrix of a rotation alone.
Engine::Matrix4x4 RotationMatrix(const Engine::Quaternion& q) { return Engine::Matrix4x4::Rotate(q); }

} // namespace

void TomographySceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TomographySceneObject>("Morvane.Sky.TomographySceneObject")
        .Inherit<DeepSpaceImageSceneObject>()
        .Field("tomographyCamera", &TomographySceneObject::tomographyCamera)
        .Field("infoBody", &TomographySceneObject::infoBody);
}

// Without a context the level is 0, which SupportTomography turns down because it needs more than
// 1.
int TomographySceneObject::Quality() const { return Context ? Context->Quality() : 0; }

void TomographySceneObject::SetUp() {
    DeepSpaceImageSceneObject::SetUp();
    if (infoBody) infoBodyRenderer = infoBody->GetComponent<Engine::MeshRenderer>();
}

void TomographySceneObject::Step() {
    const bool support = TomographyAvailability::SupportTomography(Quality());
    // fade_ moves before CheckInfoBody, which releases the volume once it reads 0. The step is
    // half the frame time: 0.01 for a frame of 0.02 s.
    MathLib::MathEx::go_to(fade_, showTomography_ && support ? 1.0f : 0.0f, 0.5f * Engine::Time::deltaTime());
    CheckInfoBody();
    DeepSpaceImageSceneObject::Step();
    if (infoBody && infoBody->activeSelf()) {
        PutMatrix(infoBodyRenderer, infoBody->transform()->localToWorldMatrix());
        RefreshRotation();
    }
}

void TomographySceneObject::CheckInfoBody() {
    const int quality = Quality();
    const bool support = TomographyAvailability::SupportTomography(quality);
    const bool full = TomographyAvailability::SupportFullTomographyGrid(quality);
    const bool infoMode = Context && Context->IsInfoMode();
    Engine::SceneObject* cameraNode = tomographyCamera ? tomographyCamera->sceneObject() : nullptr;
    // The volume is asked for on the change into info mode, not on each step within it. Setting
    // useFullGrid_ here also keeps the quality check below from asking again in the same step.
    if (infoMode != lastIsInfoMode_) {
        lastIsInfoMode_ = infoMode;
        if (infoMode) {
            useFullGrid_ = full;
            RequestVolume();
        }
    }
    if (infoMode && full != useFullGrid_ && support) {
        useFullGrid_ = full;
        RequestVolume();
    }
    // After a quality change the other grid arrives while the camera may already be drawing. The
    // mesh name tells the two apart, and the camera takes the new one without a restart.
    if (tomographyCamera && tomographyCamera->mesh && lodMesh_ && lodMesh_->name() != tomographyCamera->mesh->name())
        tomographyCamera->mesh = lodMesh_;
    if (infoMode && lodMaterial_ && cameraNode && !cameraNode->activeSelf() && support) {
        if (!info_ && dso_ && Context && Context->InfoProvider())
            info_ = Context->InfoProvider()->NebulaInfo(dso_->id());
        if (info_) {
            tomographyRotation_ = Single(MathLib::QuaternionD::Inverse(info_->BaseRotation()));
            const int side = TomographyAvailability::SupportFullTomographyTexture(quality) ? 256 : 128;
            renderTexture_ = std::make_shared<Engine::RenderTexture>(side, side, 0);
            tomographyCamera->material = lodMaterial_;
            tomographyCamera->mesh = lodMesh_;
            tomographyCamera->renderTexture = renderTexture_;
            // Cleared so that infoBody waits for a drawing into the new texture, not one left from
            // an earlier opening.
            tomographyCamera->isReady = false;
            // The full grid takes half the fade: a record value of 0.4 is set as 0.2 there and
            // stays 0.4 on the smaller grid.
            lodMaterial_->SetFloat("_Fade", info_->fade * (full ? 0.5f : 1.0f));
            RefreshRotation();
            cameraNode->SetActive(true);
        }
    }
    if (infoMode && lodMaterial_ && cameraNode && cameraNode->activeSelf() && infoBody && !infoBody->activeSelf() &&
        tomographyCamera->isReady && support && info_) {
        if (infoBodyRenderer && infoBodyRenderer->sharedMaterial()) {
            infoBodyRenderer->sharedMaterial()->SetMainTexture(renderTexture_);
            // Fully transparent until UpdateColor writes the alpha from fade_, so the quad does
            // not flash at full strength.
            infoBodyRenderer->sharedMaterial()->SetColor("_Color", Engine::Color(0, 0, 0, 0));
        }
        infoBody->transform()->SetLocalScale(Engine::Vector3(info_->scale, info_->scale, info_->scale));
        if (dso_ && Context)
            infoBody->transform()->SetPosition(
                Context->AstroToScene(Context->Position(*dso_, Context->Jd()).normalized(), FixedCameraLayer()));
        infoBody->SetActive(true);
        showTomography_ = true;
    }
    // Leaving drops the flag but keeps the volume until fade_ is back at 0; releasing it here
    // would cut the view off in mid-fade.
    if ((!infoMode || !support) && fade_ != 0 && showTomography_) showTomography_ = false;
    if ((infoMode && support) || fade_ != 0 || showTomography_) return;
    Release();
}

// Runs on every step while the view is closed, so it must bear repeating. The render texture is
// held by the quad's material, the camera and renderTexture_, and each has to let go before it can
// be freed.
void TomographySceneObject::Release() {
    lodMaterial_.reset();
    lodMesh_.reset();
    if (infoBody) {
        if (infoBody->activeSelf()) infoBody->SetActive(false);
        if (infoBodyRenderer && infoBodyRenderer->sharedMaterial())
            infoBodyRenderer->sharedMaterial()->SetMainTexture(nullptr);
    }
    if (tomographyCamera) {
        if (tomographyCamera->sceneObject()->activeSelf()) tomographyCamera->sceneObject()->SetActive(false);
        tomographyCamera->material.reset();
        tomographyCamera->mesh.reset();
        tomographyCamera->renderTexture.reset();
    }
    renderTexture_.reset();
}

void TomographySceneObject::RequestVolume() {
    if (!Context) return;
    // The answer may come after this object is destroyed, so the callback holds a Ref and tests it
    // first instead of capturing a bare pointer.
    Engine::Ref<TomographySceneObject> self(this);
    KeepLoad(Context->LoadMeshAndMaterial(
        std::string("DSOTomography/Mesh/") + GridName(useFullGrid_), kShader, MainTag, "DSOTomography/Main/" + MainTag,
        [self](std::shared_ptr<Engine::Mesh> mesh, std::shared_ptr<Engine::Material> material) {
            // Late answers after the panel closed, or without a result, are dropped.
            if (!self || !mesh || !material || !self->point || !self->Context || !self->Context->IsInfoMode()) return;
            self->lodMesh_ = std::move(mesh);
            self->lodMaterial_ = std::move(material);
        }));
}

// Does nothing until CheckInfoBody has given the camera its material, which is why that method
// calls it after the assignment.
void TomographySceneObject::RefreshRotation() {
    if (tomographyCamera && tomographyCamera->material)
        tomographyCamera->material->SetMatrix("_Rotation",
                                              RotationMatrix(Engine::Quaternion::Inverse(tomographyRotation_)));
}

// The product applies from right to left: undo the record's base rotation, apply the given one,
// then take out the node's own. Calls before the record is fetched are ignored, and realRot_ is
// left alone, unlike in the base class.
void TomographySceneObject::Rotate(const MathLib::QuaternionD& rotation) {
    if (!info_) return;
    tomographyRotation_ = Engine::Quaternion::Inverse(transform()->rotation()) * Single(rotation) *
                          Single(MathLib::QuaternionD::Inverse(info_->BaseRotation()));
}

void TomographySceneObject::UpdateColor(const Engine::Color& color, float pointAlpha, float bodyAlpha) {
    // The base call comes first so that the picture's colour can be replaced below. With fade_ =
    // 0.25 and bodyAlpha = 0.8 the picture gets 0.6, and the volume a quarter of color.a.
    DeepSpaceImageSceneObject::UpdateColor(color, pointAlpha, bodyAlpha);
    auto quad = infoBodyRenderer ? infoBodyRenderer->sharedMaterial() : nullptr;
    if (!lodMaterial_ || !quad || !tomographyCamera || !tomographyCamera->sceneObject()->activeSelf()) return;
    lodMaterial_->SetColor("_Color", color);
    quad->SetColor("_Color", Engine::Color(color.r, color.g, color.b, color.a * fade_));
    // The picture gives way as the volume comes in, from the opacity it would have had.
    if (tomographyCamera->isReady && meshRenderer_ && meshRenderer_->sharedMaterial())
        meshRenderer_->sharedMaterial()->SetColor("_Color",
                                                  Engine::Color(color.r, color.g, color.b, bodyAlpha * (1 - fade_)));
}

} // namespace Morvane::Sky

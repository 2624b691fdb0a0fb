/*
 * Holds what surfaces share: the link to their body, showing and hiding, the matrix and the shader
 * keywords. A body's matrix comes in through the UpdateTransformation overload that takes one, is
 * stored as mvp1, and is written to the material by the overload without arguments, which Update
 * calls again. Keyword changes touch only the two lists until ApplyKeywords carries them to a
 * material. Init has to run first, since the time, viewer and solar object come from it.
 */
#include "sky/Objects/Solar/Surface/BaseSurface.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>

namespace Morvane::Sky {

namespace {

constexpr const char* kFadeColorKeyword = "COLOR_POST_EFFECT_ON";
// Bounds the engine's culling always lets through.
constexpr float kUnbounded = 2e30f;

bool Holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes every copy of the item; a list without it stays as it was.
void Drop(std::vector<std::string>& list, const std::string& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

void BaseSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<BaseSurface>("Morvane.Sky.BaseSurface")
        .Field("meshFilter", &BaseSurface::meshFilter)
        .Field("meshRenderer", &BaseSurface::meshRenderer)
        .Field("keywordsOn", &BaseSurface::keywordsOn)
        .Field("keywordsOff", &BaseSurface::keywordsOff);
}

void BaseSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                       std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    baseBody = body;
    timeData = std::move(time);
    viewer_ = std::move(viewer);
    InfoState = std::move(infoState);
    MainTag = std::move(mainTag);
    solarObject = body ? body->solarObject : nullptr;
    // Comes last so that an override finds the body, time, viewer and solar object already set.
    ConfigureLoader();
}

void BaseSurface::Launch(bool open) {
    if (open) {
        // The hook runs before Show because Show may report completion before it returns; the
        // closing branch keeps the same order.
        OnEnableSurface();
        Show();
    } else {
        OnDisableSurface();
        Hide();
    }
}

void BaseSurface::Show() {
    sceneObject()->SetActive(true);
    OnShowDone();
}

void BaseSurface::Hide() { OnHideDone(); }

void BaseSurface::OnShowDone() {
    if (VisibilityChangeFinished) VisibilityChangeFinished();
}

void BaseSurface::OnHideDone() {
    // The node goes off before the report, so a listener already sees it inactive. A fading hide
    // gets here only at its end, as an inactive node would not draw the fade.
    sceneObject()->SetActive(false);
    if (VisibilityChangeFinished) VisibilityChangeFinished();
}

void BaseSurface::ShowFading(MathLib::AnimatedFloat& alpha, float seconds) {
    // An active node with no fade running counts as shown, whatever its alpha. A fade-out under
    // way falls through and turns round from its current value, for example from 0.4 back up to 1.
    if (sceneObject()->activeSelf() && !alpha.processing) {
        OnShowDone();
        return;
    }
    sceneObject()->SetActive(true);
    Engine::Ref<BaseSurface> self(this);
    // Replaces the callback of an opposite fade still running, which would otherwise switch the
    // node off at the end. The handle is checked when called because the surface may be gone by
    // then.
    alpha.OnFinish = [self] {
        if (self) self->OnShowDone();
    };
    alpha.StartAnimation(1.0f, alpha.current, MathLib::Curve::NonLinear, seconds);
}

void BaseSurface::HideFading(MathLib::AnimatedFloat& alpha, float seconds) {
    if (!sceneObject()->activeSelf() && !alpha.processing) {
        OnHideDone();
        return;
    }
    Engine::Ref<BaseSurface> self(this);
    alpha.OnFinish = [self] {
        if (self) self->OnHideDone();
    };
    alpha.StartAnimation(0.0f, alpha.current, MathLib::Curve::NonLinear, seconds);
}

void BaseSurface::UpdateFakeDistance(float verticalScreenSize, Engine::Material* material) {
    constexpr float kScreen = 0.015f;
    if (!baseBody || !baseBody->bodyObject || !baseBody->bodyObject->UseFakeDistance()) return;
    // A size of 0.005 gives 0.015 / 0.005 = 3; at exactly 0.015 the keyword is already off.
    if (verticalScreenSize < kScreen) {
        EnableKeyword("FAKE_DISTANCE");
        if (material) material->SetFloat("_FakeDistance", kScreen / verticalScreenSize);
    } else {
        DisableKeyword("FAKE_DISTANCE");
    }
    // Needed after both branches, since enabling and disabling change only the lists.
    if (material) ApplyKeywords(*material);
}

Engine::Matrix4x4 BaseSurface::PartMatrix(const Engine::Transform& part) const {
    // Read from the right: part space to world, world to this node, then through mvp1. Going into
    // this node's space divides out its scale, which mvp1 already holds, so it is not applied
    // twice.
    return mvp1 * (transform()->worldToLocalMatrix() * part.localToWorldMatrix());
}

void BaseSurface::UseSkyProjection(Engine::Material* material, Engine::Mesh* mesh) {
    const bool high = DezOdirBase::ProjectionHighQuality();
    if (material) material->SetFloat("_ProjectionQuality", high ? 1.0f : 0.0f);
    // The extent test avoids setting the bounds again on a mesh already widened.
    if (high && mesh && mesh->bounds().extents.x < kUnbounded)
        mesh->SetBounds(Engine::Bounds(Engine::Vector3(), Engine::Vector3(kUnbounded, kUnbounded, kUnbounded)));
}

void BaseSurface::UpdateTransformation(const Engine::Matrix4x4& matrix) {
    const Engine::Vector3 scale = transform()->localScale();
    // The scale stands on the right so that it acts on the vertices before the body's matrix; a
    // unit scale skips the multiplication.
    UseNodeMatrix(scale == Engine::Vector3::one() ? matrix : matrix * Engine::Matrix4x4::Scale(scale));
}

void BaseSurface::UseNodeMatrix(const Engine::Matrix4x4& matrix) {
    mvp1 = matrix;
    // The body's matrix is built in doubles: far from the scene origin the engine's one loses digits,
    // and the engine's camera, which never sees that far, must not cull the mesh.
    if (DezOdirBase::ProjectionHighQuality()) {
        if (auto material = Material()) material->SetFloat("_ProjectionQuality", 1.0f);
        // This is the shared mesh, so the wide bounds apply to other renderers using it too.
        if (meshFilter)
            if (auto mesh = meshFilter->sharedMesh(); mesh && mesh->bounds().extents.x < kUnbounded)
                mesh->SetBounds(Engine::Bounds(Engine::Vector3(), Engine::Vector3(kUnbounded, kUnbounded, kUnbounded)));
    }
    // Virtual, and called after mvp1 is stored, so an override writes the new matrix.
    UpdateTransformation();
}

void BaseSurface::UpdateTransformation() {
    if (auto material = Material()) material->SetMatrix("mvp1", mvp1);
}

bool BaseSurface::EnabledFadeColor() const { return Holds(keywordsOn, kFadeColorKeyword); }

void BaseSurface::EnabledFadeColor(bool value) {
    if (value) EnableKeyword(kFadeColorKeyword);
    else DisableKeyword(kFadeColorKeyword);
}

void BaseSurface::UpdateFadeColor(const Engine::Color& color) {
    if (auto material = Material()) material->SetColor("_FadeColor", color);
}

int BaseSurface::LODNumber() const { return viewer_ && solarObject ? viewer_->LODNumber(*solarObject, Jd()) : 0; }

double BaseSurface::Jd() const { return timeData ? timeData->Jd() : 0.0; }

void BaseSurface::EnableKeyword(const std::string& keyword) {
    if (Holds(keywordsOn, keyword)) return;
    keywordsOn.push_back(keyword);
    Drop(keywordsOff, keyword);
}

void BaseSurface::DisableKeyword(const std::string& keyword) {
    // A keyword that was not on is not added to the off-list, so ApplyKeywords leaves the
    // material's own setting for it alone.
    if (!Holds(keywordsOn, keyword)) return;
    keywordsOff.push_back(keyword);
    Drop(keywordsOn, keyword);
}

void BaseSurface::ApplyKeywords(Engine::Material& material) const {
    for (const auto& k : keywordsOn)
        if (!material.IsKeywordEnabled(k)) material.EnableKeyword(k);
    // Runs after the on-list, so a keyword present in both lists ends up off.
    for (const auto& k : keywordsOff)
        if (material.IsKeywordEnabled(k)) material.DisableKeyword(k);
}

std::shared_ptr<Engine::Material> BaseSurface::Material() const {
    return meshRenderer ? meshRenderer->material() : nullptr;
}

} // namespace Morvane::Sky

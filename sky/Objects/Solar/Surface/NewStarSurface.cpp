/*
 * Draws a star's disc and keeps its material in step with time, opacity and size on screen.
 * ConfigureLoader ties the loader to LoadingComplete, which writes the colours, while
 * UpdateMaterial writes the values that change as it runs. Before a draw the surface sends its
 * view record through the body, and OnMainSurfaceWillRender turns such a record into a fake
 * distance for small discs. The link to the body's events is made in OnEnable, or in Init if the
 * body arrives later, and is cut in OnDisable.
 */
#include "sky/Objects/Solar/Surface/NewStarSurface.h"

#include "common/LOD/LodResourceLoaderObject.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/GlobeCap.h"
#include "sky/Objects/Solar/Surface/SunSurface.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Morvane::Sky {

void NewStarSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NewStarSurface>("Morvane.Sky.NewStarSurface")
        .Inherit<BaseLoadingSurface>()
        .Field("RenderQueueOffset", &NewStarSurface::RenderQueueOffset)
        .Field("Power", &NewStarSurface::Power)
        .Field("Density", &NewStarSurface::Density)
        .Field("AnimationSpeed", &NewStarSurface::AnimationSpeed)
        .Field("eclipseGlowTransform", &NewStarSurface::eclipseGlowTransform)
        .Field("eclipseGlowAlpha", &NewStarSurface::eclipseGlowAlpha);
}

// The speed is a divisor, so a larger value runs slower and it must not be 0. At 7 seconds and
// speed 10, x is 0.7, the phases are 0.2 and 0.7, and the blend is 0.6. The blend equals 1 - 2 *
// p0, falling from 1 towards 0 in each period. The work is done in double so that a long running
// time does not make the phase jerky.
Engine::Vector4 NewStarSurface::AnimPhase(double seconds, float animationSpeed) {
    const double x = seconds / animationSpeed;
    const double p0 = std::clamp(x - std::floor(2 * x) * 0.5, 0.0, 0.5);
    const double p1 = p0 + 0.5;
    const double b = std::clamp(2 * p1 - std::floor(p1) * 2, 0.0, 2.0);
    return Engine::Vector4(static_cast<float>(p0), static_cast<float>(p1), static_cast<float>(1 - std::fabs(b - 1)), 0);
}

// The negated test also sends NaN to 0. A share of 0.005 gives 0.015 / 0.005 = 3, and results for
// visible discs under the limit are above 1. 0 means no fake distance, which is also the answer
// for an empty or negative size.
float NewStarSurface::FakeDistance(float verticalScreenSize) {
    if (!(verticalScreenSize < kFakeDistanceBelow)) return 0;
    return verticalScreenSize > 0 ? kFakeDistanceBelow / verticalScreenSize : 0;
}

// Steps of 10 leave room for offsets 0 to 9 between neighbouring orders: offset 3 at order 2 gives
// 2023.
std::int32_t NewStarSurface::RenderQueueFor(std::int32_t offset, std::int32_t order) {
    return offset + order * 10 + 2000;
}

std::shared_ptr<Engine::Material> NewStarSurface::SharedMaterial() const {
    return meshRenderer ? meshRenderer->sharedMaterial() : nullptr;
}

// An active node whose link is not yet connected is linked here, after the base class has been
// given the body. An inactive one is left to OnEnable, and the Connected test prevents a second
// link.
void NewStarSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                          std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    BaseLoadingSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    // The body was not known when the node woke up.
    if (sceneObject()->activeInHierarchy() && !bodyEvents_.Connected()) bodyEvents_.Connect(baseBody, this);
}

void NewStarSurface::ConfigureLoader() {
    BaseResourceLoaderObject* base = loader();
    // An exact type match: a loader derived from LodResourceLoaderObject is left alone too. It
    // also makes the static_cast below valid.
    if (!base || typeid(*base) != typeid(LodResourceLoaderObject)) return;
    auto* l = static_cast<LodResourceLoaderObject*>(base);
    // The callbacks test this reference before using it, so a call made once it is empty asks for
    // level 0 or does nothing.
    Engine::Ref<NewStarSurface> self(this);
    l->NeededLOD = [self]() -> std::int32_t { return self && self->baseBody ? self->baseBody->LODNumber() : 0; };
    l->MaterialLoaded = [self](std::int32_t lod) {
        if (self) self->LoadingComplete(lod);
    };
    l->meshPath = "Planets/Default";
    l->meshAndMaterialAreNotSynced = true;
    GlobeCap::Attach(*l);
}

void NewStarSurface::LoadingComplete(std::int32_t lod) {
    BaseLoadingSurface::LoadingComplete(lod);
    UpdateColors();
}

// Power and the three colours reach the material here and not in UpdateMaterial, so call this
// after changing them. LoadingComplete calls it because a newly loaded material does not have them
// yet.
void NewStarSurface::UpdateColors() {
    auto material = SharedMaterial();
    if (!material) return;
    material->SetFloat("_Power", Power);
    auto four = [](const Engine::Vector3& c) { return Engine::Vector4(c.x, c.y, c.z, 0); };
    material->SetVector("_DetailColor", four(detailColor));
    material->SetVector("_Detail2Color", four(detail2Color));
    material->SetVector("_ActivityColor", four(activityColor));
}

void NewStarSurface::UpdateMaterial() {
    auto material = SharedMaterial();
    if (!material) return;
    // The disc fades through its density; the glow below fades through its alpha instead, where
    // mainColor alpha 1, opacity 0.5 and eclipseGlowAlpha 0.4 give 0.2.
    material->SetFloat("_Density", opacity * Density);
    material->SetVector("_AnimPhase", AnimPhase(Engine::Time::timeAsDouble(), AnimationSpeed));
    ApplyKeywords(*material);
    if (!eclipseGlowTransform) return;
    if (auto* glow = eclipseGlowTransform->sceneObject()->GetComponent<Engine::MeshRenderer>())
        if (const auto& m = glow->sharedMaterial())
            m->SetColor("_Color",
                        Engine::Color(mainColor.r, mainColor.g, mainColor.b, mainColor.a * opacity * eclipseGlowAlpha));
}

void NewStarSurface::UpdateTransformation() {
    BaseLoadingSurface::UpdateTransformation();
    // A glow with no alpha would not be seen, so it is left where it was.
    if (!eclipseGlowTransform || !(eclipseGlowAlpha > 0) || !Viewer() || !solarObject) return;
    const float radius = static_cast<float>(Viewer()->SurfaceRadius(*solarObject, Jd()));
    const Engine::Vector3 eye = Viewer()->AstroToScene(Viewer()->Position(), Jd(), true, false);
    // The eye and the centre are both in scene space, so their difference is the viewing distance.
    // The glow's size and its shift are multiples of the drawn radius.
    const Engine::Vector3 base = transform()->position();
    SunSurface::PlaceObjectBeforeCamera(*eclipseGlowTransform, SunSurface::kCrownRadius * radius,
                                        SunSurface::kCrownShift * radius, eye, (eye - base).magnitude(), base);
}

void NewStarSurface::OnWillRenderObject() {
    Engine::Camera* camera = Engine::Camera::current();
    if (!camera) return;
    info = BaseBody::InfoFor(*camera, *transform());
    if (baseBody) baseBody->RaiseMainSurfaceWillRender(info);
}

void NewStarSurface::OnMainSurfaceWillRender(const BaseBody::WillRenderInfo& record) {
    // Bodies that do not use a fake distance leave with their keyword untouched.
    if (!baseBody || !baseBody->bodyObject || !baseBody->bodyObject->UseFakeDistance()) return;
    auto material = SharedMaterial();
    if (!material) return;
    const float fake = FakeDistance(record.verticalScreenSize);
    if (fake > 0) {
        EnableKeyword(kFakeDistanceKeyword);
        material->SetFloat("_FakeDistance", fake);
    } else {
        DisableKeyword(kFakeDistanceKeyword);
    }
    // The keyword may just have changed, so it is applied now and not left until the next
    // UpdateMaterial.
    ApplyKeywords(*material);
}

void NewStarSurface::OnTransparentSort(std::int32_t order) {
    if (auto material = SharedMaterial()) material->SetRenderQueue(RenderQueueFor(RenderQueueOffset, order));
}

void NewStarSurface::OnEnable() {
    BaseLoadingSurface::OnEnable();
    bodyEvents_.Connect(baseBody, this);
}

void NewStarSurface::OnDisable() {
    // Unlinks before the base class shuts down, the reverse of OnEnable, so body events no longer
    // arrive while it does so.
    bodyEvents_.Disconnect();
    BaseLoadingSurface::OnDisable();
}

} // namespace Morvane::Sky

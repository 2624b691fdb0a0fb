/*
 * Runs the set of surfaces that together draw one solar body. Init has to come first: it creates
 * the action queue, and Update does nothing without it. Mode changes are turned into open and
 * close actions in that queue, which Update launches once every surface is ready; the end of each
 * action comes back through SurfaceActionFinished. Colour, opacity and the projection matrix are
 * kept here and pushed to the surfaces. The surfaces are held by references that can go empty, so
 * each use tests them first.
 */
#include "sky/Objects/Solar/Surface/BaseBody.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Template.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Objects/Solar/Surface/SolarBodyProvider.h"
#include "sky/Objects/Solar/Surface/SurfaceLoader.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/VisualState.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

namespace {

// Holds plain pointers without owning them: Init adds a body, while OnDestroy and the destructor
// take it out. The list is created at first use, so it does not depend on the order in which
// globals are set up.
std::vector<BaseBody*>& LiveBodies() {
    static std::vector<BaseBody*> bodies;
    return bodies;
}

} // namespace

// Put in front of whatever the style hook already does, once, so that every
// live body re-reads its colour on a style change.
struct BodiesStyleRelay {
    std::function<void()> previous;
    void operator()() const {
        if (previous) previous();
        BaseBody::StyleChangedForAll();
    }
};

void BaseBody::StyleChangedForAll() {
    // The loop walks a copy, because a colour change may add or destroy bodies. Each pointer is
    // looked up in the real list again before it is called, so a body that went away during the
    // loop is skipped.
    auto bodies = LiveBodies();
    for (BaseBody* body : bodies)
        if (std::find(LiveBodies().begin(), LiveBodies().end(), body) != LiveBodies().end()) body->ColorModeChanged();
}

BaseBody::BaseBody() = default;

// Erasing a body that OnDestroy has already taken out changes nothing, so both may run.
BaseBody::~BaseBody() { std::erase(LiveBodies(), this); }

void BaseBody::RegisterComponentType() {
    Engine::ComponentRegistry::Register<BaseBody>("Morvane.Sky.BaseBody")
        .Field("surfaceNames", &BaseBody::surfaceNames)
        .Field("mainSurfaceNames", &BaseBody::mainSurfaceNames);
}

double BaseBody::Jd() const { return timeData ? timeData->Jd() : 0.0; }

bool BaseBody::IsStationary(SolarObject* object, double jdUtc) {
    if (!object) return false;
    auto orbit = object->OrbitByJd(jdUtc);
    return orbit && orbit->orbitType == SolarOrbit::OrbitType::Stationary;
}

void BaseBody::Init(std::shared_ptr<SolarObject> object, std::shared_ptr<ITimeData> time,
                    std::shared_ptr<IViewer> viewer, std::shared_ptr<IInfoState> info, std::string tag) {
    actionQueue_ = std::make_unique<SurfaceActionQueue>(this);
    solarObject = std::move(object);
    timeData = std::move(time);
    viewer_ = std::move(viewer);
    infoState = std::move(info);
    mainTag = std::move(tag);
    bodyObject = std::make_unique<SolarBodyProvider>(solarObject, timeData, viewer_);
    surfaces_.clear();
    // The colour is read before any surface is added, because AddSurface hands mainColor_ to the
    // new one.
    ColorModeChanged();
    if (mainSurfaceNames.empty()) mainSurfaceNames = surfaceNames;
    for (const auto& name : mainSurfaceNames) AddSurface(name, true);
    // The relay is recognised by its type. When a second body is initialised it finds the relay in
    // place; wrapping it again would refresh each body twice per style change.
    if (!VisualState::OnStyleChanged.target<BodiesStyleRelay>())
        VisualState::OnStyleChanged = BodiesStyleRelay{VisualState::OnStyleChanged};
    // The search keeps a body that is initialised twice from being listed twice.
    if (std::find(LiveBodies().begin(), LiveBodies().end(), this) == LiveBodies().end()) LiveBodies().push_back(this);
    // Decided once, for the date at the time of Init; UpdateTransformation applies the shift.
    if (IsStationary(solarObject.get(), Jd())) shift = Engine::Vector3(0, 0.25f, 0);
}

void BaseBody::OnDestroy() { std::erase(LiveBodies(), this); }

void BaseBody::UpdateSolarObject(std::shared_ptr<SolarObject> object) {
    solarObject = std::move(object);
    // The provider was built with the old object, so it is made anew rather than updated.
    bodyObject = std::make_unique<SolarBodyProvider>(solarObject, timeData, viewer_);
    for (auto& [name, surface] : surfaces_)
        if (surface) surface->solarObject = solarObject;
}

void BaseBody::Opacity(float value) {
    // An unchanged value is not pushed again. A surface added later takes opacity_ in AddSurface
    // instead.
    if (value == opacity_) return;
    opacity_ = value;
    for (auto& [name, surface] : surfaces_)
        if (surface) surface->opacity = value;
}

void BaseBody::OpacityState(bool value) {
    const float target = value ? 1.0f : 0.0f;
    // A running fade is only given a new target and keeps its own timing. A new fade starts from
    // the current opacity and is ten times shorter while the info state is animating.
    if (animatedOpacity.processing) {
        animatedOpacity.target = target;
        return;
    }
    const bool fast = infoState && infoState->IsAnimating();
    animatedOpacity.StartAnimation(target, opacity_, MathLib::Curve::NonLinear, fast ? 0.05f : 0.5f);
}

bool BaseBody::IsReady() const {
    // A body without surfaces counts as ready, and so does a surface that has been destroyed;
    // otherwise the queue could wait for it forever.
    return std::all_of(surfaces_.begin(), surfaces_.end(),
                       [](const auto& e) { return !e.second || e.second->IsReady(); });
}

void BaseBody::LoadResources() {
    for (auto& [name, surface] : surfaces_)
        if (surface) surface->LoadResources();
}

BaseBody::WillRenderInfo BaseBody::InfoFor(Engine::Camera& camera, const Engine::Transform& surfaceNode) {
    WillRenderInfo info;
    const Engine::Vector3 world = camera.transform()->position();
    const Engine::Vector3 local = surfaceNode.InverseTransformPoint(world);
    const float t = std::tan(camera.fieldOfView() * 0.5f * 0.017453292f);
    info.cameraId = static_cast<std::int32_t>(camera.GetInstanceID());
    info.localCameraPosition = local;
    info.worldCameraPosition = world;
    info.localDistance = local.magnitude();
    info.cameraTan = t;
    // The share of half the screen height that one local unit takes up. With a 60 degree field of
    // view the tangent is 0.577, and at a local distance of 2 the result is 1 / 2 / 0.577 = 0.866.
    // It is 0 where the division has no meaning.
    info.verticalScreenSize = info.localDistance > 0 && t > 0 ? 1.0f / info.localDistance / t : 0.0f;
    return info;
}

void BaseBody::UnloadResources() {
    for (auto& [name, surface] : surfaces_)
        if (surface) surface->UnloadResources();
}

void BaseBody::Update() {
    if (!actionQueue_) return;
    if (animatedOpacity.processing) {
        const float dt = Engine::Time::deltaTime();
        Opacity(animatedOpacity.Update(infoState ? infoState->AnimationSpeed(dt) : dt));
    }
    // The transformation is updated before the queue may launch, so surfaces are placed before
    // their actions begin.
    UpdateTransformation();
    if (queueWaitsToLaunch_ && IsReady()) {
        actionQueue_->Launch();
        queueWaitsToLaunch_ = false;
    }
}

void BaseBody::OnEnable() {
    // The component may be enabled before Init has run; the queue exists only after it.
    if (solarObject && actionQueue_) UpdateTransformation();
}

void BaseBody::UpdateTransformation() {
    // The scale comes first because the shift below is multiplied by it, and the matrix comes
    // after both because it reads the node's final placement.
    UpdateScale();
    Engine::Transform* t = transform();
    // The position is computed from the parent each time, so repeated calls do not add up. The
    // factor is the length of the scale vector: a scale of 2 on all axes gives 3.46, and a shift
    // of 0.25 moves the node by 0.87.
    if (t->parent() && shift.sqrMagnitude() != 0.0f)
        t->SetPosition(t->parent()->position() - (t->rotation() * shift) * t->localScale().magnitude());
    if (solarObject)
        CalculateMatrix(mvp1, Jd(), *solarObject, viewer_.get(), *sceneObject(), MathLib::Vector3D(), true);
    for (auto& [name, surface] : surfaces_)
        if (surface) surface->UpdateTransformation(mvp1);
}

void BaseBody::CalculateMatrix(Engine::Matrix4x4& mvp1, double jdUtc, SolarObject& object, const IViewer* viewer,
                               Engine::SceneObject& node, const MathLib::Vector3D& cameraShift, bool withNeighbors) {
    // On this and the next early return mvp1 keeps its former contents, and the caller still hands
    // it to the surfaces.
    if (!DezOdirBase::ProjectionHighQuality() || !viewer) return;
    auto navigator = DezOdirBase::Navigator();
    if (!navigator) return;
    auto [nearPlane, farMNear] =
        object.GetLocalNearFar(jdUtc, viewer, viewer->Near(), viewer->FarMNear(), withNeighbors);
    const MathLib::Vector3D p = object.GetPosition(jdUtc, *navigator);
    const Engine::Vector3 w = node.transform()->position();
    const MathLib::Vector3D d = p - MathLib::Vector3D(w.x, w.y, w.z);
    // Moves the viewer into the node's coordinates with the offset to the body unchanged. Along
    // one axis, with the body at 1000, its node at 10 and the viewer at 1003, d is 990 and the
    // camera lands at 13, still 3 from the body.
    const MathLib::Vector3D camera = viewer->Position() - d + cameraShift;
    DezOdirBase::UpdateMatrix(mvp1, camera, node.transform()->localToWorldMatrix(), nearPlane, farMNear);
}

void BaseBody::ColorModeChanged() {
    const std::string key = "objectColor" + (solarObject ? solarObject->name : std::string());
    // The key is made from the object's name, with the default tag passed along for the lookup;
    // without a colour hook the body is white.
    mainColor_ =
        VisualState::GetColorByKey ? VisualState::GetColorByKey(key, DefaultMainColorTag()) : Engine::Color(1, 1, 1, 1);
    for (auto& [name, surface] : surfaces_)
        if (surface) surface->mainColor = mainColor_;
}

void BaseBody::UpdateFadeColor(const Engine::Color& color) {
    for (auto& [name, surface] : surfaces_)
        if (surface) surface->UpdateFadeColor(color);
}

bool BaseBody::EnabledFadeColor() const {
    return std::all_of(surfaces_.begin(), surfaces_.end(),
                       [](const auto& e) { return !e.second || e.second->EnabledFadeColor(); });
}

void BaseBody::EnabledFadeColor(bool value) {
    for (auto& [name, surface] : surfaces_)
        if (surface) surface->EnabledFadeColor(value);
}

BaseSurface* BaseBody::GetSurface(const std::string& name) const {
    for (const auto& [n, surface] : surfaces_)
        if (n == name) return surface.get();
    // Null means that no entry has this name; an entry whose surface was destroyed gives an empty
    // result as well.
    return nullptr;
}

bool BaseBody::SurfaceEnabled(const std::string& name) const {
    BaseSurface* surface = GetSurface(name);
    return surface && surface->sceneObject()->activeSelf();
}

bool BaseBody::IsMainSurface(const std::string& name) const {
    // The interior counts as a main surface even when it is not in the list.
    return name == "Interior" ||
           std::find(mainSurfaceNames.begin(), mainSurfaceNames.end(), name) != mainSurfaceNames.end();
}

// Does not look for an existing surface of the same name; EnableSurface does that before calling.
// Returns null when there is no template or the template has no surface component.
BaseSurface* BaseBody::AddSurface(const std::string& name, bool active) {
    auto original = SurfaceLoader::Instance().GetSurfaceTemplate(name);
    if (!original) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(original, transform());
    // The local placement is reset, so the surface follows the body's node exactly, whatever the
    // template carried.
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
    node->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
    node->transform()->SetLocalRotation(Engine::Quaternion::identity());
    auto* surface = node->GetComponent<BaseSurface>();
    if (!surface) {
        Engine::Debug::LogError("BaseBody.AddSurface: " + name + " has no surface component");
        // The node was already created under the body and would stay there as an orphan.
        Engine::Object::DestroyImmediate(node);
        return nullptr;
    }
    surface->Init(this, timeData, viewer_, infoState, mainTag);
    surfaces_.emplace_back(name, Engine::Ref<BaseSurface>(surface));
    node->SetActive(active);
    // Surfaces otherwise get colour and opacity only when these change, so a newcomer is brought
    // level here.
    surface->mainColor = mainColor_;
    surface->opacity = opacity_;
    SurfaceAdded(*surface);
    return surface;
}

void BaseBody::RemoveSurface(const std::string& name) {
    Engine::Debug::Log("Remove surface " + name);
    auto it = std::find_if(surfaces_.begin(), surfaces_.end(), [&](const auto& e) { return e.first == name; });
    if (it == surfaces_.end()) return;
    if (it->second) Engine::Object::Destroy(it->second->sceneObject());
    surfaces_.erase(it);
}

void BaseBody::EnableSurface(const std::string& name, bool immediate) {
    BaseSurface* surface = GetSurface(name);
    // Added inactive, so that it does not appear before its open action runs.
    if (!surface) surface = AddSurface(name, false);
    if (immediate) {
        if (surface) surface->Launch(true);
        return;
    }
    // The queue takes the name, not the surface pointer.
    actionQueue_->Enqueue(SurfaceAction(name, true));
}

void BaseBody::DisableSurface(const std::string& name, bool immediate) {
    BaseSurface* surface = GetSurface(name);
    if (!surface) return;
    if (immediate) surface->Launch(false);
    else actionQueue_->Enqueue(SurfaceAction(name, false));
}

void BaseBody::SurfaceMode(const std::string& value) {
    Engine::Debug::Log("Turn Mode " + value + " for " + (solarObject ? solarObject->name : std::string()));
    actionQueue_->UpdatePriority();
    // The empty mode name is the base mode; SurfaceActionFinished reads this flag later, when the
    // close actions end.
    baseModeOn_ = value.empty();
    std::vector<std::string> wanted;
    for (const auto& entry : SurfaceLoader::Instance().SurfacesOfMode(value)) {
        // The entry "Main" stands for this body's own list, so one mode definition can serve
        // bodies with different main surfaces.
        if (entry == "Main") wanted.insert(wanted.end(), mainSurfaceNames.begin(), mainSurfaceNames.end());
        else wanted.push_back(entry);
    }
    // The names are copied so that the loop does not walk surfaces_ while surfaces are being
    // switched. With A and B held and B and C wanted, A is queued to close, then B and C to open,
    // and C is created at once, inactive.
    std::vector<std::string> held;
    for (const auto& [name, surface] : surfaces_) held.push_back(name);
    for (const auto& name : held)
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) DisableSurface(name, false);
    for (const auto& name : wanted) EnableSurface(name, false);
    actionQueue_->Optimize(0);
    // Only marks the queue: surfaces just added may still be loading, so Update launches it when
    // IsReady holds.
    queueWaitsToLaunch_ = true;
    Engine::Debug::Log("Surface mode changed: " + actionQueue_->Description());
}

void BaseBody::SurfaceActionFinished(const SurfaceAction& action) {
    // Listeners are told before the removal, so they can still find the surface by name.
    OnSurfaceChanged.Invoke(this, action.SurfaceName());
    // Closed surfaces are dropped only in the base mode; in other modes they stay held and can be
    // opened again without being rebuilt.
    if (baseModeOn_ && !action.Open()) RemoveSurface(action.SurfaceName());
}

} // namespace Morvane::Sky

/*
 * Flies the sky camera from the observer to a chosen object, holds it there under the user's
 * gestures and flies it back. Show prepares the viewer and starts a flight whose progress calls go
 * to FlyToObject and whose end goes to FlyInCompleted; after that LateUpdate writes the viewer's
 * rotation, zoom and distance to the sky camera or to the object's model. Hide first resets the
 * view, then ZoomOut runs the same path backwards to FlyOutCompleted. Every flight carries the
 * token current at its start, and its callbacks do nothing once the token has moved on. Fade in
 * the shared InfoState drives how far the surrounding sky is dimmed.
 */
#include "app/InfoCamera/InfoCameraScript.h"

#include "app/InfoCamera/InfoCardEvents.h"
#include "app/Objects/Constellations/ConstellationsScript.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyDome.h"
#include "app/Objects/Sky/SkySolarViewer.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "math/MathEx.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/MilkyWay/GalaScript.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/StarGraph.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/DSO/DeepSpaceSceneObject.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/Lines/ITrajectoryManager.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Objects/Solar/Surface/StarSurface.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Noctilo::InfoCamera {

using Sky::SkyObjectType;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kMinCameraLift = 0.0523599; // 3 degrees over a body's horizon
constexpr double kMissionDistance = 7.0;     // a lander is seen from seven of its radii
constexpr double kLanderLookDown = 72.0;     // degrees
constexpr float kDistanceStep = 0.05f;       // the distance animation never steps further, seconds

// The kinds that get a body's set-up in InitViewer, provided the object is also a SolarObject.
// Stars, satellites and UFOs are left out because each has its own case there.
bool IsSolarKind(SkyObjectType t) {
    return t == SkyObjectType::Planet || t == SkyObjectType::Asteroid || t == SkyObjectType::Dwarf ||
           t == SkyObjectType::Comet || t == SkyObjectType::Mission;
}

MathLib::Vector3D ToD(const Engine::Vector3& v) { return {v.x, v.y, v.z}; }

MathLib::Vector3D Unit(const MathLib::Vector3D& v) { return v.normalized(); }

} // namespace

// Any of these may come back empty at this point, and Awake asks again for the empty ones.
InfoCameraScript::InfoCameraScript() {
    _infoProvider = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    _trajectoryManager = ServiceInitializer::Instance<Sky::ITrajectoryManager>();
    _infoState = ServiceInitializer::Instance<InfoState>();
}

InfoCameraScript::~InfoCameraScript() = default;

void InfoCameraScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<InfoCameraScript>("Morvane.Noctilo.InfoCamera.InfoCameraScript")
        .Field("starSurface", &InfoCameraScript::starSurface)
        .Field("fakeStarSize", &InfoCameraScript::fakeStarSize);
}

void InfoCameraScript::Awake() {
    // The sky core may register its services after this component was made.
    if (!_infoProvider) _infoProvider = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    if (!_trajectoryManager) _trajectoryManager = ServiceInitializer::Instance<Sky::ITrajectoryManager>();
    if (!_infoState) _infoState = ServiceInitializer::Instance<InfoState>();
    // With no shared state registered yet, one is made here and read back through the registry, so
    // this component and later readers use the same instance.
    if (!_infoState) {
        ServiceInitializer::RegisterInstance<InfoState>(std::make_shared<InfoState>());
        _infoState = ServiceInitializer::Instance<InfoState>();
    }
    // Registered by plain pointer, so the registration also carries a test that tells whether this
    // component still exists. OnDestroy removes the entry.
    ServiceInitializer::RegisterInstance<InfoView::IInfoCamera>(
        this, [self = Engine::Ref<InfoCameraScript>(this)] { return bool(self); });
}

// Fills in the references that are still empty; those already set are kept. The lookups may fail,
// so the rest of the class checks each of these for null before use.
void InfoCameraScript::Start() {
    if (!skyViewer) skyViewer = GetComponent<SkyViewerScript>();
    if (!selection) selection = ServiceInitializer::Instance<ISelection>();
    auto find = [](const char* path) { return Engine::SceneObject::FindGlobal(path); };
    if (!constelations) {
        if (auto* node = find("Constellations")) constelations = node->GetComponent<ConstellationsScript>();
    }
    if (!zodOda) {
        if (auto* node = find("/Sky Dome")) zodOda = node->GetComponent<SkyDome>();
        // The dome sits under the sky core's node, not at the top.
        if (!zodOda) zodOda = Engine::SceneObject::FindObjectOfType<SkyDome>();
    }
    if (!galaScript) {
        if (auto* node = find("/Sky/Gala")) galaScript = node->GetComponent<Sky::GalaScript>();
    }
    if (!_trajectoryManager) _trajectoryManager = ServiceInitializer::Instance<Sky::ITrajectoryManager>();
    if (skyViewer) {
        Engine::Ref<InfoCameraScript> self(this);
        // The sky camera asks here which way to look during a flight. An empty answer means this
        // component has no rotation to offer, which is the case unless the flight is between a
        // body and its parent.
        skyViewer->FlyRotation = [self](const Vector3D& up) -> std::optional<QuaternionD> {
            QuaternionD rot;
            if (self && self->FlyRotation(rot, up)) return rot;
            return std::nullopt;
        };
        skyViewer->TargetDistance = [self](const Sky::SkyObject& obj) -> std::optional<double> {
            if (!self) return std::nullopt;
            return self->TargetDistance(&obj);
        };
    }
    InstallProviderHandlers();
    // Makes this component the receiver of the close view's gestures. OnDestroy takes it back only
    // if it still points here.
    if (_infoState) _infoState->Gestures = this;
}

// Opens the close view once at start-up when the start options ask for it. It waits frame after
// frame until something is selected and the sky camera has stopped animating.
void InfoCameraScript::Update() {
    const auto& wanted = SkyStartOptions::Current().info;
    if (startInfoDone_ || !wanted || !selection || !skyViewer) return;
    auto selected = selection->SelectedObject();
    if (!selected || skyViewer->IsAnimating()) return;
    // Set before the flight begins, so the start view is tried a single time whatever happens
    // next.
    startInfoDone_ = true;
    // The StartFlight hook may take over by returning true; otherwise the selected object is shown
    // directly.
    if (!StartFlight || !StartFlight()) Show(selected);
    // Read after Show, which moves the token on: if it was 4 before, the flight runs under 5 and 5
    // is kept. HoldStartFlight compares against this number to recognise the start flight.
    startFlight_ = token_;
}

// The change and select events are cleared first, which leaves this component as their one
// listener at that moment. The mode event is shared with others, so here it is only added to, and
// OnDestroy removes just this one handler from it.
void InfoCameraScript::InstallProviderHandlers() {
    Engine::Ref<InfoCameraScript> self(this);
    using Card = InfoView::InfoCardEvents;
    Card::OnChangeInfoObject.Clear();
    changeHandler_ = Card::OnChangeInfoObject.Subscribe([self](const SkyObjectPtr& o) {
        if (self) self->OnChangeInfoObject(o);
    });
    Card::OnSelectObject.Clear();
    selectHandler_ = Card::OnSelectObject.Subscribe([self](const SkyObjectPtr& o) {
        if (self) self->OnSelectObject(o);
    });
    modeHandler_ = Card::OnInfoModeChanged.Subscribe([self](const std::optional<std::string>& s) {
        if (self) self->OnInfoModeChanged(s);
    });
}

void InfoCameraScript::OnDestroy() {
    using Card = InfoView::InfoCardEvents;
    if (modeHandler_) Card::OnInfoModeChanged.Unsubscribe(modeHandler_);
    if (changeHandler_) Card::OnChangeInfoObject.Clear();
    if (selectHandler_) Card::OnSelectObject.Clear();
    // Zero stands for "not subscribed", so running the clean-up again would leave the events
    // alone.
    modeHandler_ = changeHandler_ = selectHandler_ = 0;
    // The registry may have let the shared state go before the scene is torn down.
    if (_infoState && ServiceInitializer::Instance<InfoState>() == _infoState && _infoState->Gestures == this)
        _infoState->Gestures = nullptr;
    _infoState = nullptr;
    ServiceInitializer::UnregisterInstance<InfoView::IInfoCamera>(this);
    // Both callbacks lead back into this component, so the sky viewer must drop them when it goes.
    if (skyViewer) {
        skyViewer->FlyRotation = nullptr;
        skyViewer->TargetDistance = nullptr;
    }
}

// ---- the sky at the sky time

double InfoCameraScript::Jd() const { return skyViewer ? skyViewer->Jd() : 0.0; }

// The sky viewer's own navigator wins when it has one; otherwise the shared one is used. The
// result may be null, and the callers check for that.
std::shared_ptr<Sky::INavigator> InfoCameraScript::Nav() const {
    if (skyViewer && skyViewer->Navigator) return skyViewer->Navigator();
    return Sky::DezOdirBase::Navigator();
}

InfoCameraScript::Vector3D InfoCameraScript::Observer() const {
    auto nav = Nav();
    return nav ? nav->Position(Jd()) : Vector3D::zero();
}

InfoCameraScript::Vector3D InfoCameraScript::NavUp() const {
    auto nav = Nav();
    return nav ? nav->Up(Jd()) : Vector3D::up();
}

// Gives the origin for a null object or without a navigator, so a caller can't tell these cases
// from an object that really is at the origin.
InfoCameraScript::Vector3D InfoCameraScript::PositionOf(const SkyObjectPtr& obj) const {
    auto nav = Nav();
    if (!obj || !nav) return Vector3D::zero();
    return obj->GetPosition(Jd(), *nav);
}

std::shared_ptr<Sky::SolarObject> InfoCameraScript::Solar(const SkyObjectPtr& obj) const {
    return std::dynamic_pointer_cast<Sky::SolarObject>(obj);
}

// The parent is asked for at the current sky time, so the answer belongs to that moment. Null when
// the object is not a solar body or has no parent.
std::shared_ptr<Sky::SolarObject> InfoCameraScript::ParentOf(const SkyObjectPtr& obj) const {
    auto solar = Solar(obj);
    return solar ? solar->Parent(Jd()) : nullptr;
}

// Compares with AreObjectsEqual and not by pointer, so two instances that stand for the same body
// match. False when either object is null.
bool InfoCameraScript::IsParentOf(const SkyObjectPtr& parent, const SkyObjectPtr& child) const {
    if (!Solar(parent)) return false;
    auto p = ParentOf(child);
    return p && Sky::SkyObject::AreObjectsEqual(p.get(), parent.get());
}

// Judged by the orbit valid at the current sky time. The code below treats such an object as a
// lander: a fixed distance in radii, its own axis and a steep look down.
bool InfoCameraScript::IsStationary(const SkyObjectPtr& obj) const {
    auto solar = Solar(obj);
    if (!solar) return false;
    auto orbit = solar->OrbitByJd(Jd());
    return orbit && orbit->orbitType == Sky::SolarOrbit::OrbitType::Stationary;
}

// Null for anything but a constellation and while the constellation layer was not found; the
// callers have a fallback for both.
Sky::StarGraph* InfoCameraScript::Graph(const SkyObjectPtr& obj) const {
    auto* c = dynamic_cast<const Sky::Constellation*>(obj.get());
    return c && constelations ? constelations->StarGraph(c) : nullptr;
}

// One and a half times the distance between a and the current object when a is its child: a moon 4
// units from its planet gives 6. Otherwise 0, which drops out of the std::max calls that use it.
// It reads skyObject_, so that must be set before InitViewer runs.
double InfoCameraScript::MissionGap(const SkyObjectPtr& a) const {
    if (!Solar(a) || !Solar(skyObject_) || !IsParentOf(skyObject_, a)) return 0.0;
    return 1.5 * (PositionOf(a) - PositionOf(skyObject_)).magnitude();
}

// The distance at which the body's radius times the screen gap fills half the field. With radius
// 1, gap 1.2 and a field of 45 degrees it is 1.2 / 0.414, about 2.9. ColliderRadius and baseFov
// must be set first.
double InfoCameraScript::SolarCameraDistance() const {
    return viewer.ColliderRadius * InfoState::ScreenGap() / std::tan(viewer.baseFov * kDeg / 2);
}

// ---- set-up of a close view

Engine::SceneObject* InfoCameraScript::GetSceneObject(const SkyObjectPtr& obj) {
    if (!obj) return nullptr;
    // The provider's main tag, or the object's plain name when it has none.
    std::string tag = Sky::ISkyObjectsInfoProviderExtensions::GetMainTag(_infoProvider, obj.get()).value_or(obj->name);
    // A body switched off while it is off screen is still the one to fly to.
    auto find = [](const std::string& path) -> Engine::SceneObject* {
        // The search starts behind the leading slash, so "/Sky/Solar/Mars" splits into the root
        // "/Sky" and the rest "Solar/Mars". The root is looked up globally, with and without its
        // slash, and the rest below it.
        const auto slash = path.find('/', 1);
        if (slash == std::string::npos) return Engine::SceneObject::FindGlobal(path);
        Engine::SceneObject* root = Engine::SceneObject::FindGlobal(path.substr(0, slash));
        if (!root) root = Engine::SceneObject::FindGlobal(path.substr(1, slash - 1));
        return root ? root->Find(path.substr(slash + 1)) : nullptr;
    };
    switch (obj->type()) {
    case SkyObjectType::Planet:
    case SkyObjectType::Mission:
    case SkyObjectType::Asteroid:
    case SkyObjectType::Comet:
    case SkyObjectType::Dwarf: {
        // The solar layer names a body's node by the body's name, made safe for a path.
        if (auto solar = Solar(obj)) {
            if (auto* node = find("/Sky/Solar/" + SolarScript::MainTag(*solar))) return node;
        }
        return find("/Sky/Solar/" + tag);
    }
    case SkyObjectType::UFO: Engine::Debug::Log("Get UFO: /Sky/" + tag); return find("/Sky/" + tag);
    case SkyObjectType::Constellation: {
        if (auto* node = find("/Sky/Constellations/" + tag)) return node;
        return find("/Sky/Constellations/" + obj->name);
    }
    case SkyObjectType::DeepSpace: return find("/Sky/DeepSpaceObjects/" + tag);
    case SkyObjectType::Star: {
        // All stars share one globe, which is dressed here as the chosen star; without the globe a
        // star has no scene object.
        if (!starSurface) return nullptr;
        auto* star = dynamic_cast<const Sky::Star*>(obj.get());
        starSurface->skyObject = obj;
        if (!starSurface->Viewer && skyViewer) starSurface->Viewer = std::make_shared<SkySolarViewer>(skyViewer.get());
        // Magenta marks an object of star type that is not a Star.
        starSurface->color = star ? star->Color() : Engine::Color(1, 0, 1, 1);
        // Starts at size zero, and FlyToObject lets the globe grow during the flight.
        // FlyOutCompleted switches it off again.
        starSurface->Size = 0.0f;
        starSurface->sceneObject()->SetActive(true);
        SetInfoStar();
        return starSurface->sceneObject();
    }
    // Other kinds have no node of their own, so infoObject stays null for them and every use of it
    // has to allow for that.
    default: return nullptr;
    }
}

// Rebuilds the whole viewer state for obj, since one viewer serves all objects in turn. It reads
// infoObject, skyObject_ and prevSkyObject_, so Show sets those three first.
void InfoCameraScript::InitViewer(const SkyObjectPtr& obj) {
    viewer.StopAnimation();
    viewer.UserTan(1);
    viewer.MinUserTan = 0.25;
    const QuaternionD V = skyViewer ? skyViewer->Rotation() : QuaternionD::identity();
    const QuaternionD O = infoObject ? QuaternionD(infoObject->transform()->rotation()) : QuaternionD::identity();
    const Vector3D P = Observer();
    const double gap = InfoState::ScreenGap();
    const double jd = Jd();
    auto nav = Nav();
    const double targetFov = obj && nav ? obj->TargetFov(P, jd, *nav) : 45.0;
    const SkyObjectType type = obj ? obj->type() : SkyObjectType::None;
    const bool solar = IsSolarKind(type) && Solar(obj);
    double maxUserTan = 2.5;
    switch (type) {
    case SkyObjectType::Star:
        viewer.baseRotation = QuaternionD::identity();
        viewer.ColliderRadius = fakeStarSize;
        // The field that just holds the globe with its gap, seen from distance 1. A size of 0.1
        // and a gap of 1.2 give 2 * atan(0.12), about 13.7 degrees.
        viewer.baseFov = 2 * std::atan(gap * fakeStarSize) / kDeg;
        viewer.CameraDistance = 1;
        break;
    case SkyObjectType::Constellation: {
        // Without a star graph the case still works: radius 1 and the plain distance from the
        // observer to the object.
        Sky::StarGraph* graph = Graph(obj);
        // The figure's node turns toward its stars in the world's axes (the layer does not hold
        // it in the camera's frame), so its rotation is already the view of the figure.
        viewer.baseRotation = infoObject ? O : V;
        viewer.ColliderRadius = graph ? graph->rotationCenter.magnitude() - 40 : 1;
        viewer.baseFov = targetFov;
        viewer.CameraDistance = graph ? graph->rotationCenter.magnitude() : (PositionOf(obj) - P).magnitude();
        maxUserTan = ObjectViewer::MaxGoodTan(2.5, viewer.baseFov);
        break;
    }
    case SkyObjectType::DeepSpace: {
        auto* dso = dynamic_cast<const Sky::DeepSpaceObject*>(obj.get());
        // The model sits round the observer in scene units.
        const double distance = infoObject ? ToD(infoObject->transform()->position()).magnitude() : 1.0;
        // Chosen so that the model does not jump when the close view takes over. ApplyViewer hands
        // the model V * Inverse(R) * Inverse(V); with R equal to this base rotation the V terms
        // cancel and O, the model's present rotation, is what remains.
        viewer.baseRotation = QuaternionD::Inverse(V) * QuaternionD::Inverse(O) * V;
        // Half the angular diameter turned into a length at the model's distance: 1 degree across
        // at distance 100 gives tan(0.5 degrees) * 100, about 0.87.
        viewer.ColliderRadius = std::tan((dso ? dso->AngularDiameter() : 0.0) * kDeg / 2) * distance;
        viewer.baseFov = targetFov;
        viewer.CameraDistance = distance;
        break;
    }
    case SkyObjectType::MeteorShower:
        viewer.baseRotation = V;
        viewer.ColliderRadius = 1;
        viewer.baseFov = targetFov;
        viewer.CameraDistance = 5;
        break;
    case SkyObjectType::Satellite:
    case SkyObjectType::SatelliteGroup:
        viewer.baseRotation = V;
        viewer.ColliderRadius = skyViewer ? skyViewer->SurfaceRadius(obj, jd) : 1.0;
        // Keeps the field the sky camera has now, held between 0.5 and 45 degrees. The distance
        // below is then fitted to it by the same formula as in SolarCameraDistance.
        viewer.baseFov =
            std::clamp(skyViewer ? static_cast<double>(skyViewer->UniversalFieldOfView()) : 45.0, 0.5, 45.0);
        viewer.CameraDistance = viewer.ColliderRadius * gap / std::tan(viewer.baseFov * kDeg / 2);
        break;
    case SkyObjectType::UFO:
        viewer.baseRotation = V;
        viewer.ColliderRadius = skyViewer ? skyViewer->SurfaceRadius(obj, jd) : 1.0;
        viewer.baseFov = targetFov;
        viewer.CameraDistance = (PositionOf(obj) - P).magnitude();
        break;
    default:
        viewer.baseRotation = V;
        if (solar) {
            viewer.ColliderRadius = Solar(obj)->SurfaceRadiusAtMaximalZoom();
            maxUserTan = IsStationary(obj) ? 1.5 : 2.5;
        } else {
            viewer.ColliderRadius = 1;
        }
        // For a solar body these two values are provisional, because SolarAdjustment replaces them
        // at the end. Other kinds that land here keep them.
        viewer.baseFov = 45;
        viewer.CameraDistance = 5;
        break;
    }
    viewer.MaxUserTan = maxUserTan;
    // The viewer still holds the limits of the object before, so they are cleared first and then
    // set again for solar bodies alone.
    viewer.Axis.reset();
    viewer.MinCameraLift.reset();
    if (solar && IsStationary(obj)) viewer.Axis = Unit(Solar(obj)->LocalPosition(jd));
    if (solar) viewer.MinCameraLift = kMinCameraLift;
    viewer.userRotation = QuaternionD::identity();
    viewer.baseSpeed = type == SkyObjectType::Star ? std::numbers::pi / 15 : 0.0;
    viewer.speedDecrease = type == SkyObjectType::Constellation ? 0.9 : 0.95;
    // Comes last because it works from the ColliderRadius set above and overwrites the field and
    // the distance.
    if (solar) SolarAdjustment(obj);
}

void InfoCameraScript::SolarAdjustment(const SkyObjectPtr& obj) {
    const double gap = InfoState::ScreenGap();
    if (IsStationary(obj)) {
        // The radius cancels out of the field: with a gap of 1.2 it is 2 * atan(1.2 / 7), about
        // 19.5 degrees, for a lander of any size.
        viewer.CameraDistance = kMissionDistance * viewer.ColliderRadius;
        viewer.baseFov = 2 * std::atan2(gap * viewer.ColliderRadius, viewer.CameraDistance) / kDeg;
        return;
    }
    const double fov = skyViewer ? skyViewer->UniversalFieldOfView() : 45.0;
    // Must come before the next line, since SolarCameraDistance reads baseFov. The limits keep the
    // tangent it divides by well above zero.
    viewer.baseFov = std::clamp(fov, 3.0, 45.0);
    // Coming up from a child to its parent, the gap term places the camera farther from the parent
    // than the child is. In other cases it is 0 and the fitted distance counts.
    viewer.CameraDistance = std::max(SolarCameraDistance(), MissionGap(prevSkyObject_));
}

// ---- flights

void InfoCameraScript::SetPhase(Phase phase) { phase_ = phase; }

void InfoCameraScript::Interrupt() {
    // A newer step supersedes any flight, reset or turn still running: their
    // completions turn stale, so no event comes twice and nothing is left half done.
    ++token_;
}

// Works when the selection is a SelectionScript; any other implementation is left as it is.
void InfoCameraScript::MarkSelection(float alpha) {
    if (auto* s = dynamic_cast<SelectionScript*>(selection)) s->MarkAlpha(alpha);
}

// Starts a flight to obj, from the sky or from another close view. The steps build on each other:
// the objects are set first, then the scene node, then the viewer that reads them, and last the
// sky camera's flight. A null object or a missing InfoState changes nothing.
bool InfoCameraScript::Show(SkyObjectPtr obj) {
    if (!obj || !_infoState) return true;
    Interrupt();
    const unsigned token = token_;
    // Read before anything changes. Info mode still being on means the camera leaves one close
    // view for another, not the open sky.
    const bool between = _infoState->IsInfoMode;
    prevSkyObject_ = skyObject_;
    skyObject_ = obj;
    _infoState->InfoObject = skyObject_;
    _infoState->PrevInfoObject = prevSkyObject_;
    infoObject = GetSceneObject(obj);
    InitViewer(obj);
    // A distance animation begun for the last object would otherwise go on overwriting
    // CameraDistance in LateUpdate.
    animatedDistance.StopAnimation();
    if (skyViewer) {
        // The pose at the start of the flight. FlyToObject blends away from it, and ZoomOut flies
        // back to lastScale.
        lastPos = skyViewer->Position();
        lastScale = skyViewer->Scale();
        lastRotation = skyViewer->Rotation();
    }
    if (_trajectoryManager) _trajectoryManager->HideTrajectories(true);
    MarkSelection(0.0f);
    UpdateSceneObjectsInfoFade(0.0f);
    _infoState->IsAnimating = true;
    SetPhase(between ? Phase::FlyingBetween : Phase::FlyingIn);
    // Without a sky camera there is nothing to fly, so the view counts as reached at once.
    if (!skyViewer) {
        FlyInCompleted(token);
        return true;
    }
    Engine::Ref<InfoCameraScript> self(this);
    skyViewer->SetObserverCamera(
        obj, SkyViewerScript::ScaleByFov(viewer.baseFov),
        [self, token](float p) {
            if (!self || self->token_ != token) return;
            // Lets Fade fall but not rise. At p = 0.25 a flight from the sky has 0.75; one between
            // two close views starts at 0 and stays there, so the sky doesn't flash up on the way.
            // It is set before the calls below because they read it.
            self->_infoState->Fade = std::min(self->_infoState->Fade, 1.0f - p);
            self->UpdateSceneObjectsInfoFade(p);
            self->FlyToObject(p);
            self->HoldStartFlight(token, p);
        },
        [self, token] {
            if (self) self->FlyInCompleted(token);
        });
    return true;
}

// Freezes the start flight once it reaches the progress asked for in the start options, by
// stopping the time scale. With 0.5 wanted, the first frame at or past 0.5 is the one held. A
// value of 1 or more lets the flight finish, and clearing startFlight_ makes the hold happen once.
void InfoCameraScript::HoldStartFlight(unsigned token, float p) {
    const auto& wanted = SkyStartOptions::Current().info;
    if (!wanted || *wanted >= 1.0 || startFlight_ != token || p < *wanted) return;
    startFlight_.reset();
    Engine::Time::SetTimeScale(0.0f);
    Engine::Debug::Log("InfoCameraScript.Show: flight held at progress " + std::to_string(p));
}

void InfoCameraScript::FlyInCompleted(unsigned token) {
    if (token != token_) return;
    // After a flight from a child up to its parent, the child is made the selected object.
    if (Solar(skyObject_) && Solar(prevSkyObject_) && IsParentOf(skyObject_, prevSkyObject_) && selection)
        selection->SelectedObject(prevSkyObject_);
    // ApplyViewer returns early outside info mode, so the flag has to be on before it is called
    // below.
    _infoState->IsInfoMode = true;
    _infoState->Fade = 0.0f;
    UpdateSceneObjectsInfoFade(1.0f);
    ApplyViewer();
    // Cleared before the event is raised, so that a listener can turn the globe straight away:
    // SetRotationAndZoom refuses while this flag is on.
    _infoState->IsAnimating = false;
    SetPhase(Phase::CloseView);
    InfoCameraZoomedIn.Raise();
}

void InfoCameraScript::SetClipPlanes(double nearPlane) {
    if (!skyViewer) return;
    double n = SkyViewerScript::ObserverNearClipPlane, f = SkyViewerScript::ObserverFarClipPlane;
    skyViewer->GetObserverNearFar(skyObject_.get(), Jd(), _infoState->Fade, n, f);
    if (auto* camera = skyViewer->MainCamera()) {
        // The smaller of the sky viewer's near plane and the caller's wins, so the object being
        // approached isn't cut off.
        camera->SetNearClipPlane(static_cast<float>(std::min(n, nearPlane)));
        camera->SetFarClipPlane(static_cast<float>(f));
    }
}

// Places the camera for progress p, where 0 is the sky and 1 the close view. ZoomOut passes 1 - p,
// so the way back follows the same formulas in reverse.
void InfoCameraScript::FlyToObject(float p) {
    if (!skyViewer || !skyObject_) return;
    const SkyObjectType type = skyObject_->type();
    const Vector3D P = Observer();
    const double uTan = skyViewer->UniversalTan();
    // For these two kinds the camera stays where it is, and the flight consists of the sky
    // camera's zoom alone.
    if (type == SkyObjectType::MeteorShower || type == SkyObjectType::DeepSpace) return;
    if (type == SkyObjectType::Constellation) {
        skyViewer->SetRotation(QuaternionD::Slerp(lastRotation, viewer.baseRotation, p));
        skyViewer->SetPosition(P);
        return;
    }
    if (type == SkyObjectType::Star) {
        if (!starSurface) return;
        const float fake = static_cast<float>(fakeStarSize);
        const float t1 = static_cast<float>(std::tan(viewer.baseFov * kDeg / 2));
        // The globe starts at a thousandth of the field's tangent and, through the tenth power,
        // grows almost wholly at the end: at p = 0.5 the power is still about 0.001. At p = 1,
        // with uTan equal to t1, the term comes to exactly fakeStarSize.
        const float grown = static_cast<float>(uTan) * (std::pow(p, 10.0f) * (fake / t1 - 0.001f) + 0.001f);
        starSurface->Size = std::min(fake, grown);
        SetInfoStar();
        return;
    }
    const Vector3D forward = skyViewer->Forward();
    // From body to body. The point looked at slides from B to C while the distance behind it goes
    // from d to d1, both by the weight w.
    if (prevSkyObject_) {
        const Vector3D C = PositionOf(skyObject_), B = PositionOf(prevSkyObject_);
        const double d = (B - lastPos).magnitude();
        const double d1 = std::max(viewer.CameraDistance, MissionGap(prevSkyObject_));
        // The larger the change of distance, the stronger the easing. Moving out, w lags: d = 5
        // and d1 = 35 give k = 3, so at p = 0.5 w is 0.125 and the camera is 8.75 behind the
        // point. Moving in, w runs ahead instead, so the distance shrinks early.
        const double k = std::clamp(std::fabs(d - d1) / 10.0, 1.0, 10.0);
        const double w = d > d1 ? 1.0 - std::pow(1.0 - p, k) : std::pow(static_cast<double>(p), k);
        const double back = d1 * w + d * (1 - w);
        skyViewer->SetPosition(B * (1 - w) + C * w - forward * back);
        SetClipPlanes(back / (IsStationary(skyObject_) ? 10.0 : 2.0));
        const QuaternionD Q = QuaternionD::LookRotation(Unit(C - P), NavUp());
        // The base becomes the observer's view of the new object, and the user rotation takes up
        // the difference to the camera's present rotation. Their product is still that rotation,
        // so the view doesn't snap when ApplyViewer takes over.
        viewer.userRotation = skyViewer->Rotation() * QuaternionD::Inverse(Q);
        viewer.baseRotation = Q;
        return;
    }
    const Vector3D T = PositionOf(skyObject_);
    const double D = (T - P).magnitude();
    // Written this way round so that a NaN distance is turned away along with zero, before the
    // division below.
    if (!(D > 0)) return;
    const Vector3D n = (T - P) * (1.0 / D);
    const double t0 = std::tan(SkyViewerScript::FovByScale(lastScale) * kDeg / 2);
    const double t1 = std::tan(viewer.baseFov * kDeg / 2);
    // Apparent sizes per unit of radius at both ends, counting zoom and distance together. With t0
    // = 1, D = 100, t1 = 0.5 and a camera distance of 4, a is 0.01 and b is 0.5.
    const double a = 1 / (t0 * D), b = 1 / (t1 * viewer.CameraDistance);
    // Zooming in, the approach is held back to the end while the sky camera's zoom makes the object grow.
    const double s = a < b ? std::pow(static_cast<double>(p), 10.0) : p;
    // Turns the blended size back into a distance under the zoom of this moment. In the example
    // above, p = 0 with uTan 1 gives 100, the observer's place, and p = 1 with uTan 0.5 gives 4,
    // the close view's distance.
    const double r = 1 / ((a + (b - a) * s) * uTan);
    // A result beyond the object's real distance would put the camera behind the observer, so it
    // stays at the observer then.
    skyViewer->SetPosition(r < D ? T - n * r : P);
    SetClipPlanes(r / 2);
    viewer.baseRotation = QuaternionD::LookRotation(n, NavUp());
}

// Spreads the current Fade over the layers of the sky; q is just stored as the flight's progress.
// Fade and viewer.baseFov must therefore be up to date before the call. A meteor shower keeps its
// whole sky, since that is what one looks at.
void InfoCameraScript::UpdateSceneObjectsInfoFade(float q) {
    const float F = _infoState ? _infoState->Fade : 1.0f;
    const bool meteor = skyObject_ && skyObject_->type() == SkyObjectType::MeteorShower;
    const bool wide = viewer.baseFov >= GalaHidingThreshold;
    // The twentieth power takes the dome away right at the start of the flight: at F = 0.9 it is
    // already down to about 0.12.
    const float dome = meteor ? 1.0f : std::pow(F, 20.0f);
    // In a wide field the stars stay as a backdrop and go no lower than 0.6; in a narrow one they
    // vanish with F.
    const float stars = meteor ? 1.0f : (wide ? 0.4f * F + 0.6f : F);
    const float surfaces = meteor ? 1.0f : F;
    const float gala = meteor || wide ? 1.0f : F;
    if (zodOda) zodOda->infoFade = dome;
    Sky::StarMesh::infoFade = stars;
    Sky::BaseSurface::infoFade = surfaces;
    if (galaScript) galaScript->SetInfoFade(gala);
    if (_infoState) _infoState->FlyProgress = q;
}

// Begins the way back. The viewer first turns and zooms back to its base, and its completion calls
// ZoomOut if no newer step has come in between. Does nothing when no object is shown.
void InfoCameraScript::Hide() {
    if (!skyObject_ || !_infoState) return;
    Interrupt();
    const unsigned token = token_;
    _infoState->IsAnimating = true;
    if (_trajectoryManager) _trajectoryManager->HideTrajectories(true);
    SetPhase(Phase::Resetting);
    Engine::Ref<InfoCameraScript> self(this);
    viewer.AnimatedReset(skyObject_->type() != SkyObjectType::Star, [self, token] {
        if (self && self->token_ == token) self->ZoomOut();
    });
}

void InfoCameraScript::ZoomOut() {
    if (!skyObject_ || !_infoState) return;
    Interrupt();
    const unsigned token = token_;
    // Has to run while info mode is still on, because ApplyViewer does nothing outside it. It
    // brings the camera to the reset pose before the flight leaves from there.
    ApplyViewer();
    _infoState->IsInfoMode = false;
    // Aimed at the object as seen from the observer, so a constellation's flight ends facing its
    // figure and not where the user looked before.
    lastRotation = QuaternionD::LookRotation(Unit(PositionOf(skyObject_) - Observer()), NavUp());
    // Without a previous object FlyToObject takes its path between observer and object, not the
    // one between two bodies.
    prevSkyObject_.reset();
    _infoState->PrevInfoObject.reset();
    UpdateSceneObjectsInfoFade(1.0f);
    SetPhase(Phase::FlyingOut);
    if (!skyViewer) {
        FlyOutCompleted(token);
        return;
    }
    Engine::Ref<InfoCameraScript> self(this);
    skyViewer->SetObserverCamera(
        skyObject_, lastScale,
        [self, token](float p) {
            if (!self || self->token_ != token) return;
            // The sky comes back as the flight goes on: at p = 0.25 Fade is 0.25 and the camera is
            // placed as for 0.75 of the way in.
            self->_infoState->Fade = p;
            self->UpdateSceneObjectsInfoFade(1.0f - p);
            self->FlyToObject(1.0f - p);
        },
        [self, token] {
            if (self) self->FlyOutCompleted(token);
        });
}

void InfoCameraScript::FlyOutCompleted(unsigned token) {
    if (token != token_) return;
    if (selection) selection->SelectedObject(skyObject_);
    if (starSurface) starSurface->sceneObject()->SetActive(false);
    _infoState->Fade = 1.0f;
    UpdateSceneObjectsInfoFade(0.0f);
    // Puts the camera exactly on the observer, whatever the last progress step left.
    if (skyViewer) skyViewer->SetPosition(Observer());
    _infoState->IsAnimating = false;
    SetPhase(Phase::Sky);
    // Raised before the objects are dropped, so listeners can still read from InfoState which one
    // was left.
    InfoCameraZoomedOut.Raise();
    prevSkyObject_.reset();
    skyObject_.reset();
    infoObject = Engine::Ref<Engine::SceneObject>();
    _infoState->InfoObject.reset();
    _infoState->PrevInfoObject.reset();
}

// ---- the close view, each frame

void InfoCameraScript::LateUpdate() {
    const float dt = Engine::Time::deltaTime();
    // The globe's resources follow the selection and not the flight: they are loaded as soon as a
    // star is selected, before any close view, and let go when the selection is something else.
    if (starSurface) {
        auto selected = selection ? selection->SelectedObject() : nullptr;
        const bool star = selected && selected->type() == SkyObjectType::Star;
        if (star && !starSurface->IsReady()) starSurface->LoadResources();
        if (!star && starSurface->IsReady()) starSurface->UnloadResources();
    }
    // A frame of 0.2 seconds counts as 0.05 here, so one slow frame doesn't make the distance
    // leap. This runs before ApplyViewer, which then uses the new distance in the same frame.
    if (animatedDistance.Processing()) viewer.CameraDistance = animatedDistance.Update(std::min(dt, kDistanceStep));
    ApplyViewer();
    // The viewer's own motion rests during a flight, when FlyToObject has the camera.
    if (_infoState && _infoState->IsInfoMode && !(skyViewer && skyViewer->IsFlying())) viewer.Update(dt);
    if (_infoState && _infoState->IsInfoMode) ReportMotion();
}

// A close view on its way somewhere keeps the full rate; a turn or a zoom that
// carries on (a star spins on its own) as fast as it moves the picture.
void InfoCameraScript::ReportMotion() {
    if (animatedDistance.Processing() || viewer.IsZoomAnimating() || viewer.IsRotationAnimating())
        Engine::FrameDemand::KeepFullRate();
    const double w = Engine::Screen::width(), h = Engine::Screen::height();
    Engine::FrameDemand::Drift(
        motion_.Step({viewer.Rotation(), viewer.Tan(), h, std::max(w, h) / 2, 0.0}, Engine::Time::unscaledDeltaTime()));
}

InfoCameraScript::Vector3D InfoCameraScript::RotationCenter() const {
    if (!skyObject_) return Vector3D::zero();
    const SkyObjectType type = skyObject_->type();
    if (type == SkyObjectType::Constellation) {
        // The graph's centre is relative to the observer, so the observer's position is added.
        if (Sky::StarGraph* graph = Graph(skyObject_)) return graph->rotationCenter + Observer();
    }
    if ((type == SkyObjectType::DeepSpace || type == SkyObjectType::Star) && infoObject)
        return ToD(infoObject->transform()->position());
    return PositionOf(skyObject_);
}

// Places the star's globe in the star's direction from the observer and gives it its present size
// and turn. A change to starSurface->Size has no effect on the transform until this has run.
void InfoCameraScript::SetInfoStar() {
    if (!starSurface || !skyViewer || !starSurface->skyObject) return;
    auto nav = Nav();
    const Vector3D direction = nav ? starSurface->skyObject->GetDirection(Observer(), Jd(), *nav) : Vector3D::forward();
    Engine::Transform* t = starSurface->transform();
    t->SetPosition(skyViewer->AstroToScene(direction, false, true));
    t->SetLocalScale(Engine::Vector3(starSurface->Size, starSurface->Size, starSurface->Size));
    const QuaternionD R = viewer.Rotation(), V = skyViewer->Rotation();
    // For a star the camera itself isn't turned, so the user's rotation is applied to the globe
    // inverted.
    t->SetRotation(static_cast<Engine::Quaternion>(QuaternionD::Inverse(R) * QuaternionD::Inverse(V)));
}

// Writes the viewer's state to the sky camera, or to the model for deep-sky objects and stars. It
// stands back outside info mode and during flights, so the two don't move the camera against each
// other.
void InfoCameraScript::ApplyViewer() {
    if (!skyObject_ || !skyViewer || !_infoState || !_infoState->IsInfoMode || skyViewer->IsFlying()) return;
    skyViewer->SetUniversalFieldOfView(viewer.FieldOfView());
    const SkyObjectType type = skyObject_->type();
    if (type == SkyObjectType::MeteorShower) return;
    const QuaternionD R = viewer.Rotation(), V = skyViewer->Rotation();
    if (type == SkyObjectType::DeepSpace) {
        if (auto* model = infoObject ? infoObject->GetComponent<Sky::DeepSpaceSceneObject>() : nullptr)
            model->Rotate(V * QuaternionD::Inverse(R) * QuaternionD::Inverse(V));
        return;
    }
    if (type == SkyObjectType::Star) {
        SetInfoStar();
        return;
    }
    const Vector3D centre = RotationCenter();
    // The object moves with the sky time, so the base is aimed at it afresh each time. After a
    // flight between two bodies the base which that flight left is kept, and a constellation has
    // its base from InitViewer.
    if (!prevSkyObject_ && type != SkyObjectType::Constellation)
        viewer.baseRotation = QuaternionD::LookRotation(Unit(PositionOf(skyObject_) - Observer()), NavUp());
    if (type == SkyObjectType::Constellation) {
        if (Sky::StarGraph* graph = Graph(skyObject_))
            viewer.CameraDistance = graph->FunCameraDistance(V * Vector3D::back());
    }
    // The rotation goes first, because Forward() on the next line has to be the new direction.
    skyViewer->SetRotation(viewer.Rotation());
    skyViewer->SetPosition(centre - skyViewer->Forward() * viewer.CameraDistance);
}

// ---- answers for the sky camera

bool InfoCameraScript::FlyRotation(QuaternionD& rot, const Vector3D& up) {
    // Answers for flights between a body and its parent, while info mode from the earlier close
    // view is still on. Going down or up, the camera looks from the child toward the parent, so
    // the parent stands behind the child in the picture.
    if (!_infoState || !_infoState->IsInfoMode || !Solar(skyObject_) || !Solar(prevSkyObject_)) return false;
    if (IsParentOf(prevSkyObject_, skyObject_)) {
        rot = QuaternionD::LookRotation(Unit(PositionOf(prevSkyObject_) - PositionOf(skyObject_)), up);
        // A steep look down onto a lander.
        if (IsStationary(skyObject_))
            rot = QuaternionD::AngleAxis(kLanderLookDown * kDeg, rot * Vector3D::left()) * rot;
        return true;
    }
    if (IsParentOf(skyObject_, prevSkyObject_)) {
        rot = QuaternionD::LookRotation(Unit(PositionOf(skyObject_) - PositionOf(prevSkyObject_)), up);
        return true;
    }
    return false;
}

// The observer's distance to obj, or 0 without an object or navigator. As soon as the sky has
// begun to fade, the object being shown counts as no farther than the close view's camera
// distance.
double InfoCameraScript::TargetDistance(const Sky::SkyObject* obj) {
    auto nav = Nav();
    if (!obj || !nav) return 0.0;
    // GetPosition can't be called through the const pointer that the sky camera hands in.
    auto* mutableObj = const_cast<Sky::SkyObject*>(obj);
    const double d = (Observer() - mutableObj->GetPosition(Jd(), *nav)).magnitude();
    if (_infoState && _infoState->Fade < 1.0f && skyObject_ && Sky::SkyObject::AreObjectsEqual(obj, skyObject_.get()))
        return std::min(d, viewer.CameraDistance);
    return d;
}

// ---- steps inside the card

void InfoCameraScript::AnimateDistance(double to) {
    // Starts from the present distance, so a new target in the middle of an animation causes no
    // jump.
    animatedDistance.StartAnimation(to, viewer.CameraDistance, MathLib::Curve::NonLinear, 1.0f);
}

void InfoCameraScript::OnChangeInfoObject(const SkyObjectPtr& i) {
    if (!i) return;
    if (Solar(i) && Solar(skyObject_) && IsParentOf(i, skyObject_) && _infoState) {
        // Back up to the planet: first turn toward it and reset the zoom, then fly.
        Interrupt();
        const unsigned token = token_;
        _infoState->IsAnimating = true;
        SetPhase(Phase::TurningToParent);
        const QuaternionD rot = QuaternionD::LookRotation(Unit(PositionOf(i) - PositionOf(skyObject_)),
                                                          skyViewer ? skyViewer->Up() : Vector3D::up());
        Engine::Ref<InfoCameraScript> self(this);
        viewer.AnimatedRotationAndZoom(rot, 1.0, static_cast<float>(viewer.CalcTime(rot, 1.0)), [self, token, i] {
            // If another step came during the turn, the token no longer matches and the flight to
            // the parent is dropped.
            if (self && self->token_ == token) self->Show(i);
        });
        return;
    }
    Show(i);
}

// Turns the view so that the chosen body lies in front of its parent, and moves the distance at
// the same time. No flight starts and the shown object stays the same. Objects without a parent
// are ignored.
void InfoCameraScript::OnSelectObject(const SkyObjectPtr& object) {
    auto m = Solar(object);
    if (!m) return;
    auto parent = m->Parent(Jd());
    if (!parent) return;
    const Vector3D up = skyViewer ? skyViewer->Up() : Vector3D::up();
    const QuaternionD Q = QuaternionD::LookRotation(Unit(PositionOf(parent) - PositionOf(object)), up);
    // For a child of the shown body, this backs off to at least one and a half times its distance
    // from that body.
    AnimateDistance(std::max(SolarCameraDistance(), MissionGap(object)));
    viewer.AnimatedRotationAndZoom(Q, 1.0, static_cast<float>(viewer.CalcTime(Q, 1.0)), {});
}

void InfoCameraScript::OnInfoModeChanged(const std::optional<std::string>& s) {
    if (auto* solarLayer = Engine::SceneObject::FindObjectOfType<SolarScript>()) solarLayer->OnInfoModeChanged(s);
    if (auto solar = Solar(skyObject_)) {
        // A lander keeps the axis given by InitViewer; other bodies lose the one that the atlas
        // may have set.
        if (!IsStationary(skyObject_)) viewer.Axis.reset();
        if (s && *s != "Missions") AnimateDistance(SolarCameraDistance());
        if (s && *s == "Interior") {
            const QuaternionD B = InfoObjectRotation();
            // Looks at the body from the side and at a slant: 20 degrees about its up axis and -40
            // degrees about its right axis, starting from its own rotation.
            const QuaternionD target = QuaternionD::AngleAxis(20 * kDeg, B * Vector3D::up()) *
                                       QuaternionD::AngleAxis(-40 * kDeg, B * Vector3D::right()) * B;
            viewer.AnimatedRotationAndZoom(target, 1.0, static_cast<float>(viewer.CalcTime(target)), {});
        } else if (s && *s == "Atlas") {
            const QuaternionD B = solar->LocalRotation(Jd());
            viewer.AnimatedRotationAndZoom(B, 1.0, static_cast<float>(viewer.CalcTime(B, 1.0)), {});
            // In the atlas the globe turns about its own up axis, and the limit on the camera's
            // lift is taken off.
            viewer.Axis = B * Vector3D::up();
            viewer.MinCameraLift.reset();
        } else if (_infoState && !_infoState->IsAnimating) {
            viewer.AnimatedZoom(1.0, static_cast<float>(viewer.CalcTime(1.0)));
        }
    } else {
        viewer.Axis.reset();
    }
    // The atlas lets the user zoom in ten times closer than the other modes.
    viewer.MinUserTan = s && *s == "Atlas" ? 0.025 : 0.25;
}

// A solar body's rotation is computed for the current sky time; anything else uses its scene node,
// or no rotation at all without one.
InfoCameraScript::QuaternionD InfoCameraScript::InfoObjectRotation() {
    if (auto solar = Solar(skyObject_)) return solar->LocalRotation(Jd());
    if (infoObject) return QuaternionD(infoObject->transform()->rotation());
    return QuaternionD::identity();
}

void InfoCameraScript::SetRotationAndZoom(double lon, double lat, double tan) {
    if (_infoState && _infoState->IsAnimating) return;
    const QuaternionD B = InfoObjectRotation();
    // Longitude 0 lies a quarter turn from the body's own forward axis: 0 turns by -90 degrees and
    // 90 by -180. ScreenToLonLat adds the same 90 back. The latitude follows about the right axis
    // already turned by the longitude, so the order matters.
    const QuaternionD B1 = QuaternionD::AngleAxis((-90 - lon) * kDeg, B * Vector3D::up()) * B;
    const QuaternionD Q = QuaternionD::AngleAxis(lat * kDeg, B1 * Vector3D::right()) * B1;
    viewer.AnimatedRotationAndZoom(Q, tan, static_cast<float>(viewer.CalcTime(Q, tan)), {});
}

void InfoCameraScript::SetRotation(double lon, double lat) { SetRotationAndZoom(lon, lat, viewer.UserTan()); }

// Gives false and 0, 0 when the screen point doesn't meet the globe. Otherwise the hit point is
// turned back into the body's own axes before its longitude and latitude are taken.
bool InfoCameraScript::ScreenToLonLat(const Vector3D& screen, double& lon, double& lat) {
    lon = lat = 0;
    Vector3D vertex;
    if (!viewer.ScreenToVertex(screen, vertex)) return false;
    MathLib::MathEx::DecartToLonLatDeg(QuaternionD::Inverse(InfoObjectRotation()) * vertex, lon, lat);
    lon += 90;
    return true;
}

// ---- gestures

void InfoCameraScript::TouchBegin(Engine::Vector2 p) { OnBegin(Vector3D(p.x, p.y, 0)); }

void InfoCameraScript::TouchMove(Engine::Vector2 p, Engine::Vector2 m) {
    OnMove(Vector3D(p.x, p.y, 0), Vector3D(m.x, m.y, 0));
}

void InfoCameraScript::TouchMove2(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 m0, Engine::Vector2 m1) {
    OnMove2({Vector3D(p0.x, p0.y, 0), Vector3D(p1.x, p1.y, 0)}, {Vector3D(m0.x, m0.y, 0), Vector3D(m1.x, m1.y, 0)});
}

void InfoCameraScript::OnBegin(const Vector3D& position) {
    // Touching a constellation stops the slow turn back that OnEnd started. Fade is exactly 0 once
    // the flight in has completed, so the comparison holds in the close view. A touch by itself
    // raises no user action; the movements below do.
    if (_infoState && _infoState->Fade == 0 && skyObject_ && skyObject_->type() == SkyObjectType::Constellation)
        viewer.StopAnimation();
    viewer.OnBegin(position.x, position.y);
}

void InfoCameraScript::OnEnd() {
    if (_infoState && _infoState->Fade == 0 && skyObject_ && skyObject_->type() == SkyObjectType::Constellation)
        viewer.AnimatedRotation(viewer.baseRotation, 10.0f);
    viewer.OnEnd();
}

void InfoCameraScript::OnMove(const Vector3D& position, const Vector3D& delta) {
    InfoCameraUserAction.Raise();
    viewer.OnMove(position.x, position.y, delta.x, delta.y);
}

void InfoCameraScript::OnMove2(const std::vector<Vector3D>& positions, const std::vector<Vector3D>& deltas) {
    InfoCameraUserAction.Raise();
    viewer.OnMove2(positions, deltas);
}

// The last argument is not used.
void InfoCameraScript::OnSlide(const Vector3D& position, const Vector3D& delta, float) {
    InfoCameraUserAction.Raise();
    viewer.OnSlide(position.x, position.y, delta.x, delta.y);
}

void InfoCameraScript::OnWheel(float wheel) {
    InfoCameraUserAction.Raise();
    viewer.OnWheel(wheel);
}

} // namespace Morvane::Noctilo::InfoCamera

/*
 * Shows one solar object either as a full surface body or as a point, depending on its size on
 * screen. Create stores the object and its services, then instantiates the bodies from templates
 * as inactive child nodes. Update moves the node, decides between the two bodies and hands the
 * pair to ChangeState, which fades from one to the other over several calls. CloseViewBody adds a
 * surface to an object that was created without one, and Update removes it once the close view
 * ends.
 */
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"

#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarObjectExtensions.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/VisualState.h"

namespace Morvane::Sky {

void SolarSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SolarSceneObject>("Morvane.Sky.SolarSceneObject")
        .Field("IsAlwaysVisible", &SolarSceneObject::IsAlwaysVisible);
}

std::shared_ptr<Sky::SkyObject> SolarSceneObject::SkyObject() const { return solarObject; }

double SolarSceneObject::Jd() const { return timeData ? timeData->Jd() : 0.0; }

// The fields are filled before any body is made, because CreateBody passes them on to the body's
// Init and the template choice reads the tags and the time.
void SolarSceneObject::Create(std::shared_ptr<SolarObject> object, std::shared_ptr<ITimeData> time,
                              std::shared_ptr<IViewer> viewer, std::shared_ptr<IInfoState> info, std::string tag,
                              std::vector<std::string> objectTags) {
    solarObject = std::move(object);
    timeData = std::move(time);
    viewer_ = std::move(viewer);
    infoState = std::move(info);
    mainTag = std::move(tag);
    tags = std::move(objectTags);
    sceneObject()->SetName(mainTag);
    // Without a model no body is made, and with pointBody_ left null Update only moves the node.
    if (!solarObject || solarObject->ObjectModelType == SolarObject::ModelType::None) return;
    surfaceBody_ = LoadSurface();
    pointBody_ = CreateBody<PointBody>(PointTemplateNameByType(*solarObject));
    InitSurfaceState();
    if (viewer_ && surfaceBody_ && viewer_->IsNeeded(*solarObject)) surfaceBody_->LoadResources();
}

// A planet record with IsMoon set and the name Io gives PlanetMoon, but the one named Moon gives
// PlanetBody. A mission's template depends on whether it is stationary at jdUtc, so the answer
// holds for the moment the body is built.
std::string SolarSceneObject::TemplateNameByType(SolarObject& object, double jdUtc) {
    switch (object.type()) {
    case SkyObjectType::Planet: return object.IsMoon && object.name != "Moon" ? "PlanetMoon" : "PlanetBody";
    case SkyObjectType::Satellite: return "Mission";
    case SkyObjectType::Asteroid: return "Asteroid";
    case SkyObjectType::Dwarf: return "Dwarf";
    case SkyObjectType::Comet: return "Comet";
    case SkyObjectType::Mission: return BaseBody::IsStationary(&object, jdUtc) ? "LandingMission" : "Mission";
    case SkyObjectType::UFO: return "UFO";
    default: return "PlanetBody";
    }
}

std::string SolarSceneObject::PointTemplateNameByType(const SolarObject& object) {
    switch (object.type()) {
    case SkyObjectType::Mission: return "MissionPoint";
    case SkyObjectType::Comet: return "CometPoint";
    default: return "Point";
    }
}

BaseBody* SolarSceneObject::LoadSurface() {
    if (!solarObject->IsSelectable) return nullptr;
    return MakeSurfaceBody();
}

BaseBody* SolarSceneObject::MakeSurfaceBody() {
    if (SolarBody* byTag = CreateBody<SolarBody>(tags)) return byTag;
    return CreateBody<SolarBody>(TemplateNameByType(*solarObject, Jd()));
}

// closeViewOnly_ is set only for a surface built here, and that flag is what lets Update destroy
// it later; a surface made by Create is returned as it is and not flagged.
BaseBody* SolarSceneObject::CloseViewBody() {
    if (surfaceBody_ || !solarObject || solarObject->ObjectModelType == SolarObject::ModelType::None)
        return surfaceBody_.get();
    surfaceBody_ = MakeSurfaceBody();
    closeViewOnly_ = surfaceBody_ != nullptr;
    return surfaceBody_.get();
}

bool SolarSceneObject::ShowsCloseViewSection() const {
    if (!infoState || !infoState->IsInfoMode() || !surfaceBody_ || surfaceBody_->BaseModeOn()) return false;
    const auto shown = infoState->SkyObject();
    return shown && Sky::SkyObject::AreObjectsEqual(shown.get(), solarObject.get());
}

// The take function picks the wanted body component out of the new node. The node is left inactive
// after Init, since ChangeState decides which body shows. Callers get null for a refused name, a
// missing template or a missing component.
BaseBody* SolarSceneObject::CreateBody(const std::string& name, BaseBody* (*take)(Engine::SceneObject&)) {
    // Tags come from the catalogue: only a plain name may pick a template.
    const auto path = Paths::SafeJoin("Prefabs/Solar", name);
    if (!path) return nullptr;
    auto original = Engine::Template::Load(*path);
    if (!original) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(original, transform());
    BaseBody* body = take(*node);
    if (!body) {
        Engine::Object::DestroyImmediate(node);
        return nullptr;
    }
    body->Init(solarObject, timeData, viewer_, infoState, mainTag);
    node->SetActive(false);
    return body;
}

Engine::Vector3 SolarSceneObject::ScenePosition(const MathLib::Vector3D& position) const {
    return viewer_ ? viewer_->AstroToScene(position, true, false) : Engine::Vector3();
}

MathLib::Vector3D SolarSceneObject::CalculatePosition(double jdUtc, INavigator& navigator) {
    return solarObject->GetPosition(jdUtc, navigator);
}

bool SolarSceneObject::IsPlanetMoon() const {
    return solarObject && solarObject->IsMoon && solarObject->name != "Moon";
}

// Needs solarObject to be set once there is a viewer. A size equal to the minimum still counts as
// a point: with a minimum of 4 pixels, 4.0 gives the point and 4.1 the surface.
bool SolarSceneObject::IsPoint() const {
    if (!viewer_) return true;
    if (!solarObject->IsSelectable && !(closeViewOnly_ && ShowsCloseViewSection())) return true;
    return viewer_->PixelSize(*solarObject, Jd()) <= SolarObjectExtensions::MinAllowablePixelSize(solarObject.get());
}

// The bodies are kept and only told of the new object, so they remain those of the templates
// chosen for the previous one.
void SolarSceneObject::ResetSolarObject(std::shared_ptr<SolarObject> object) {
    solarObject = std::move(object);
    if (surfaceBody_) surfaceBody_->UpdateSolarObject(solarObject);
    if (pointBody_) pointBody_->UpdateSolarObject(solarObject);
}

bool SolarSceneObject::IsBusy() const { return infoState && DezOdirBase::IsBusy(solarObject.get(), *infoState); }

void SolarSceneObject::SetTransform() {
    auto navigator = DezOdirBase::Navigator();
    if (!solarObject || !navigator) return;
    transform()->SetPosition(ScenePosition(CalculatePosition(Jd(), *navigator)));
}

// Both nodes are still inactive when Create calls this, so ChangeState turns the surface on
// directly, with no visible point to fade from.
void SolarSceneObject::InitSurfaceState() {
    if (!surfaceBody_ || IsPoint() || (solarObject && solarObject->type() == SkyObjectType::Satellite)) return;
    // A surface that has not loaded would draw nothing: the point stays until
    // the frame step finds the surface ready.
    if (!surfaceBody_->IsReady()) return;
    ChangeState(pointBody_.get(), surfaceBody_.get());
}

void SolarSceneObject::Update() {
    SetTransform();
    if (!pointBody_ || !solarObject) return;
    // The close view is over: the sky draws this body as it always did, without a globe.
    if (closeViewOnly_ && !ShowsCloseViewSection() && !(infoState && infoState->IsAnimating())) {
        if (surfaceBody_) Engine::Object::Destroy(surfaceBody_->sceneObject());
        surfaceBody_ = nullptr;
        closeViewOnly_ = false;
    }
    // Taken only after the step above, so that the pointer does not refer to a surface just given
    // up.
    BaseBody* surface = surfaceBody_.get();
    BaseBody* point = pointBody_.get();
    const double jdUtc = Jd();
    const bool p = IsPoint();
    const bool v = IsAlwaysVisible || (viewer_ && viewer_->IsVisible(*solarObject, jdUtc));
    point->IsVisible(v);
    if (surface) surface->IsVisible(v);

    const bool n = surface == nullptr;
    const bool landerShown = infoState && solarObject->HasLandingMission(infoState->SkyObject().get(), jdUtc);
    if (p || n || (!v && !landerShown)) ChangeState(surface, point);

    const bool r = surface && surface->IsReady();
    // While the point is in use, a busy object has its surface loaded ahead, and an idle one gives
    // its resources back once its node is inactive.
    if ((p || n) && surface && VisualState::SupportPreloadSelectedObject &&
        VisualState::SupportPreloadSelectedObject()) {
        if (r && !IsBusy() && !surface->sceneObject()->activeInHierarchy()) surface->UnloadResources();
        else if (!r && IsBusy()) surface->LoadResources();
    }
    if (!p && !n && point->IsVisible()) {
        if (r) {
            ChangeState(point, surface);
        } else {
            surface->LoadResources();
            // Until the surface has loaded, the point stands for the object.
            if (!surface->sceneObject()->activeSelf()) ChangeState(nullptr, point);
        }
    }
}

// A fade takes several calls with the same pair. The first finds from active and to inactive,
// starts both fades and activates to; later ones change nothing until to reaches an opacity of
// exactly 1, when from is switched off. If the pair is reversed midway, to is active but fading
// out, so both fades are turned round. With from null, to is just switched on; with to null, from
// is switched off without a fade.
void SolarSceneObject::ChangeState(BaseBody* from, BaseBody* to) {
    if (!from && !to) return;
    if (!to) {
        if (from->sceneObject()->activeSelf()) from->sceneObject()->SetActive(false);
        return;
    }
    Engine::SceneObject* toNode = to->sceneObject();
    if (!from) {
        if (!toNode->activeSelf()) {
            toNode->SetActive(true);
            if (!to->OpacityState()) to->OpacityState(true);
        }
        return;
    }
    Engine::SceneObject* fromNode = from->sceneObject();
    const bool fromActive = fromNode->activeSelf(), toActive = toNode->activeSelf();
    if (fromActive && !toActive) {
        from->OpacityState(false);
        to->OpacityState(true);
        to->UpdateTransformation();
        toNode->SetActive(true);
    } else if (fromActive && toActive && !to->OpacityState()) {
        from->OpacityState(false);
        to->OpacityState(true);
    } else if (fromActive && toActive && to->Opacity() == 1.0f) {
        fromNode->SetActive(false);
        if (!IsBusy()) from->UnloadResources();
    } else if (!fromActive && !toActive) {
        to->OpacityState(true);
        to->UpdateTransformation();
        toNode->SetActive(true);
    }
}

} // namespace Morvane::Sky

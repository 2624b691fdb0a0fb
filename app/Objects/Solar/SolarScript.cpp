/*
 * Keeps the scene's solar bodies in step with the object set. Start builds the adapters, binds the
 * sky library's hooks, makes one scene object per body and then listens for updates; OnDestroy
 * undoes the hooks and listeners. Update switches nodes on and off and swaps globes for overlay
 * sprites in planetrail mode. The update handlers, the missions marker and Start share
 * CreateSolarSceneObject for adding bodies, and removals go through RemoveWhere, so sceneObjects
 * stays the one list that the lookups and visibility pass rely on.
 */
#include "app/Objects/Solar/SolarScript.h"

#include "app/Objects/Constellations/SkyConstellationView.h"
#include "app/Objects/Lines/SelectedPath.h"
#include "app/Objects/MissionsProvider.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/FeatureAvailability.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/PathManagerTune.h"
#include "app/Objects/Sky/PlanetrailPixelSize.h"
#include "app/Objects/Sky/SkySolarViewer.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/SkyViewerTime.h"
#include "app/Objects/Sky/States.h"
#include "app/Objects/Solar/PlanetSprites/SolarSprites.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Camera.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/FakeLandSurface.h"
#include "sky/Objects/Solar/Surface/MissionSurface.h"
#include "sky/Objects/Solar/Surface/PathManager.h"
#include "sky/Utils/VisualState.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace Morvane::Noctilo {

namespace {

// These kinds are rebuilt as a whole by OnObjectsUpdated. Planets and moons are left out, so they
// change only one by one, through UpdateSurface.
bool IsSmallBodyKind(Sky::SkyObjectType kind) {
    return kind == Sky::SkyObjectType::Asteroid || kind == Sky::SkyObjectType::Dwarf ||
           kind == Sky::SkyObjectType::Comet;
}

// The name is a body's one tag where a body template carries it (the Earth, the
// Moon, the ringed planets); asking for the others would only log misses.
std::vector<std::string> TagsOf(const Sky::SolarObject& body) {
    const auto path = Paths::SafeJoin("Prefabs/Solar", body.name);
    // A name that cannot be joined to the folder is treated like a body without a template: no
    // tags, and no lookup.
    if (!path || Engine::Resources::Find(*path).empty()) return {};
    return {body.name};
}

} // namespace

SolarScript::~SolarScript() = default;

SolarScript::PlanetrailHooks& SolarScript::Planetrail() {
    // One set of hooks serves every layer. It is made on the first call, so the hooks can be
    // installed before a layer exists.
    static PlanetrailHooks hooks;
    return hooks;
}

// Only the separators change: "C/2020 F3" becomes "C_2020 F3", with its space kept. The body's own
// name stays as it was, and name comparisons elsewhere in this class use that, not the tag.
std::string SolarScript::MainTag(const Sky::SolarObject& body) {
    std::string tag = body.name;
    // Comet designations carry a slash ("C/2020 F3"); the tag names a node and a path part.
    std::replace(tag.begin(), tag.end(), '/', '_');
    std::replace(tag.begin(), tag.end(), '\\', '_');
    return tag;
}

// The object set and the selection are not among the registered fields; Start takes them from the
// service registry unless they were assigned before.
void SolarScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SolarScript>("Morvane.Noctilo.SolarScript")
        .Field("bodyTemplate", &SolarScript::bodyTemplate)
        .Field("spriteTemplate", &SolarScript::spriteTemplate)
        .Field("mainCamera", &SolarScript::mainCamera)
        .Field("hudCamera", &SolarScript::hudCamera)
        .Field("skyViewer", &SolarScript::skyViewer)
        .Field("trajectory", &SolarScript::trajectory)
        .Field("trajectories", &SolarScript::trajectories);
}

// The date falls back to 0 when there is no rig or the rig has no clock, so callers get a number
// in either case.
double SolarScript::Now() const { return skyViewer && skyViewer->NowJd ? skyViewer->NowJd() : 0.0; }

// The hooks are global to the process, so each is bound only when nobody else holds it, and a flag
// records that this layer did so. Hooks that belong together are tested and bound as a group: if
// one of the path prefixes is already set, for instance, all four are left alone. A hook added
// here needs its flag and its counterpart in UnbindBodyHooks.
void SolarScript::BindBodyHooks() {
    auto& hooks = Sky::DezOdirBase::Instance();
    if (!hooks.GetViewer.IsBound()) {
        // The hook holds the adapter weakly, so a global does not keep it alive; once the layer
        // lets go of it, the hook returns null.
        hooks.GetViewer.Set([viewer = std::weak_ptr<Sky::IViewer>(viewer_)] { return viewer.lock(); });
        ownsViewerHook_ = true;
    }
    // The bodies build their matrices in doubles: Jupiter's moons stand 10^5 Earth radii out.
    if (!hooks.GetProjectionHighQuality.IsBound()) {
        hooks.GetProjectionHighQuality.Set([] { return true; });
        ownsQualityHook_ = true;
    }
    // Bodies are drawn where they were when their light left: Jupiter's moons move up to 8 arcseconds meanwhile.
    if (!hooks.GetSimulateLightSpeed.IsBound()) {
        hooks.GetSimulateLightSpeed.Set([] { return true; });
        ownsLightTimeHook_ = true;
    }
    if (!Sky::VisualState::GetColorByKey) {
        Sky::VisualState::GetColorByKey = [](const std::string& key, const std::optional<std::string>& fallback) {
            // A body without a colour of its own keeps its maps' colours.
            auto& styles = Interface::Styles::Instance();
            Engine::Color colour;
            // The body's own key is tried first, then the fallback key if one was given, and white
            // only when both are unknown to the styles.
            if (styles.ColorByKey(key, colour) || (fallback && styles.ColorByKey(*fallback, colour))) return colour;
            return Engine::Color(1, 1, 1, 1);
        };
        ownsColorHook_ = true;
    }
    // The Sun's glow and the close-up star ask the device's tier.
    if (!Sky::VisualState::SupportSunEffect && !Sky::VisualState::SupportPreloadSelectedObject) {
        Sky::VisualState::SupportSunEffect = &FeatureAvailability::SupportSunEffect;
        Sky::VisualState::SupportPreloadSelectedObject = &FeatureAvailability::SupportPreloadSelectedObject;
        ownsFeatureHooks_ = true;
    }
    // The interiors, spacecraft, landscapes and UFO models are read from their content packs.
    if (!Sky::PathManager::InteriorSurfacePathPrefix && !Sky::PathManager::UFOSurfacePathPrefix &&
        !Sky::PathManager::MissionSurfacePathPrefix && !Sky::PathManager::FakelandSurfacePathPrefix) {
        Sky::PathManager::InteriorSurfacePathPrefix = &PathManagerTune::InteriorSurfacePathPrefix;
        Sky::PathManager::UFOSurfacePathPrefix = &PathManagerTune::UFOSurfacePathPrefix;
        Sky::PathManager::MissionSurfacePathPrefix = [](const Sky::SkyObject&) {
            return PathManagerTune::MissionSurfacePathPrefix();
        };
        Sky::PathManager::FakelandSurfacePathPrefix = [](const Sky::SkyObject&) {
            return PathManagerTune::FakelandSurfacePathPrefix();
        };
        ownsPathHooks_ = true;
    }
    // A craft reads its model tag from the missions; a lander's landscape fades in with the flight.
    if (!hooks.OnSurfaceEnabled.IsBound() && !hooks.OnSurfaceDisabled.IsBound() &&
        !Sky::MissionSurface::MissionsService && !Sky::FakeLandSurface::FlyProgress) {
        // These hooks can be called from outside at any time, so they hold a reference that is
        // tested before each call instead of a bare this.
        Engine::Ref<SolarScript> self(this);
        hooks.OnSurfaceEnabled.Set([self](Sky::BaseSurface* surface) {
            if (self) self->OnMissionsSurfaceEnabled(surface);
        });
        hooks.OnSurfaceDisabled.Set([self](Sky::BaseSurface* surface) {
            if (self) self->OnMissionsSurfaceDisabled(surface);
        });
        Sky::MissionSurface::MissionsService = [] { return MissionsProvider::Registered(); };
        Sky::FakeLandSurface::FlyProgress = [] {
            const InfoState* info = ServiceInitializer::Instance<InfoState>();
            // Without an info record the flight counts as not begun, which gives a progress of 0.
            return info ? info->FlyProgress : 0.0f;
        };
        ownsMissionHooks_ = true;
    }
}

// Clears just the hooks whose flags are set, so bindings made by others survive this layer. The
// flags are reset at the end, which makes a second call do nothing.
void SolarScript::UnbindBodyHooks() {
    auto& hooks = Sky::DezOdirBase::Instance();
    if (ownsViewerHook_) hooks.GetViewer.Clear();
    if (ownsQualityHook_) hooks.GetProjectionHighQuality.Clear();
    if (ownsLightTimeHook_) hooks.GetSimulateLightSpeed.Clear();
    if (ownsColorHook_) Sky::VisualState::GetColorByKey = nullptr;
    if (ownsFeatureHooks_) {
        Sky::VisualState::SupportSunEffect = nullptr;
        Sky::VisualState::SupportPreloadSelectedObject = nullptr;
    }
    if (ownsPathHooks_) {
        Sky::PathManager::InteriorSurfacePathPrefix = nullptr;
        Sky::PathManager::UFOSurfacePathPrefix = nullptr;
        Sky::PathManager::MissionSurfacePathPrefix = nullptr;
        Sky::PathManager::FakelandSurfacePathPrefix = nullptr;
    }
    if (ownsMissionHooks_) {
        hooks.OnSurfaceEnabled.Clear();
        hooks.OnSurfaceDisabled.Clear();
        Sky::MissionSurface::MissionsService = nullptr;
        Sky::FakeLandSurface::FlyProgress = nullptr;
    }
    ownsViewerHook_ = ownsQualityHook_ = ownsLightTimeHook_ = ownsColorHook_ = ownsFeatureHooks_ = ownsPathHooks_ =
        ownsMissionHooks_ = false;
}

// The order matters: the adapters and hooks come first because CreateSolarSceneObject passes
// viewer_, time_ and info_ to each body, and the listeners come last, after the first set of
// bodies is made. With no object set the hooks stay bound but no body or listener is made.
void SolarScript::Start() {
    if (!objects) objects = ServiceInitializer::Instance<Sky::IObjects>();
    if (!selection) selection = ServiceInitializer::Instance<ISelection>();
    sceneObjects.clear();
    viewer_ = std::make_shared<SkySolarViewer>(skyViewer.get());
    time_ = std::make_shared<SkyViewerTime>(skyViewer.get());
    // The core's record, so bodies fade with the close-up flights; a scene
    // without a core rests in the sky view.
    auto* core = ServiceInitializer::Instance<DezOdir>();
    info_ = core && core->SharedInfoState() ? std::shared_ptr<Sky::IInfoState>(core->SharedInfoState())
                                            : std::make_shared<SkyViewInfoState>();
    BindBodyHooks();
    // The sprite size is another global taken only when free. The callback answers 0 once this
    // layer is gone.
    if (!PlanetrailPixelSize()) {
        PlanetrailPixelSize() = [self = Engine::Ref<SolarScript>(this)](const Sky::SkyObject& object) {
            return self ? self->SpriteSize(object) : 0.0f;
        };
        ownsSpriteHook_ = true;
    }
    if (!objects) {
        Engine::Debug::LogError("SolarScript.Start: no object set; the solar layer stays empty");
        return;
    }
    for (const auto& body : objects->SolarObjects()) CreateSolarSceneObject(body);
    // On one event the kind's rebuild runs before the replacement of the changed objects.
    refreshListener_ = objects->AddObjectsUpdated(
        [self = Engine::Ref<SolarScript>(this)](Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed) {
            if (self) self->OnObjectsUpdated(kind, changed);
        });
    replaceListener_ = objects->AddObjectsUpdated(
        [self = Engine::Ref<SolarScript>(this)](Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed) {
            if (self) self->UpdateSurface(kind, changed);
        });
}

// The sprites and hooks are released before the check for an object set, since Start may have
// bound hooks without finding one. A listener id of 0 means that none was registered, so those
// calls are skipped.
void SolarScript::OnDestroy() {
    DestroySprites();
    if (ownsSpriteHook_) PlanetrailPixelSize() = nullptr;
    ownsSpriteHook_ = false;
    UnbindBodyHooks();
    if (!objects) return;
    if (refreshListener_) objects->RemoveObjectsUpdated(refreshListener_);
    if (replaceListener_) objects->RemoveObjectsUpdated(replaceListener_);
    refreshListener_ = replaceListener_ = 0;
}

// Makes a node from the template under the layer, attaches the body and adds it to sceneObjects.
// It returns null, with nothing added, when the body, the template or the template's component is
// missing. It does not look for an existing scene object of the same body, so a caller must remove
// that one first, as the update handlers do, or check for it, as the missions handler does.
Sky::SolarSceneObject* SolarScript::CreateSolarSceneObject(const std::shared_ptr<Sky::SolarObject>& solarObject) {
    if (!solarObject || !bodyTemplate) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(bodyTemplate, transform());
    if (!node) return nullptr;
    auto* body = node->GetComponent<Sky::SolarSceneObject>();
    if (!body) {
        Engine::Debug::LogError("SolarScript.CreateSolarSceneObject: the body template has no body scene object");
        // The node is already in the scene at this point, so it must be destroyed or an empty one
        // would stay under the layer.
        Engine::Object::Destroy(node);
        return nullptr;
    }
    body->Create(solarObject, time_, viewer_, info_, MainTag(*solarObject), TagsOf(*solarObject));
    sceneObjects.emplace_back(body);
    return body;
}

Sky::SolarSceneObject* SolarScript::GetSolarSceneObject(std::int32_t id) const {
    for (const auto& each : sceneObjects)
        if (each && each->SkyObject() && each->SkyObject()->id() == id) return each.get();
    return nullptr;
}

std::shared_ptr<Sky::SolarObject> SolarScript::GetSolarObject(std::int32_t id) const {
    if (!objects) return nullptr;
    for (const auto& body : objects->SolarObjects())
        if (body && body->id() == id) return body;
    return nullptr;
}

void SolarScript::Update() {
    if (!skyViewer) return;
    const double jd = Now();
    const bool planetrail = States::isPlanetrailMode;
    const auto& shows = Planetrail().Shows;
    for (const auto& each : sceneObjects) {
        if (!each || !each->solarObject) continue;
        const auto& body = each->solarObject;
        // Planets stay on so they can be found off screen; moons and small bodies only while seen.
        // In planetrail mode the mode's bodies are drawn as sprites instead.
        const bool show =
            !(planetrail && shows && shows(*body)) &&
            ((body->type() == Sky::SkyObjectType::Planet && !body->IsMoon) || skyViewer->IsVisible(body, jd));
        Engine::SceneObject* node = each->sceneObject();
        // The node is switched only when its state differs, so an unchanged body costs no
        // activation call each frame.
        if (node->activeSelf() != show) node->SetActive(show);
    }
    // The sprite list itself tells whether the mode has been entered, so there is no separate
    // flag. CreateSprites leaves it empty when the body hook, the object set or the overlay camera
    // is missing, and the next frame tries again.
    if (planetrail && spriteSceneObjects.empty()) CreateSprites();
    else if (!planetrail && !spriteSceneObjects.empty()) DestroySprites();
}

// Builds one sprite node for each id the mode lists, in that order, under a common root that
// DestroySprites can drop in one go.
void SolarScript::CreateSprites() {
    const auto& bodies = Planetrail().Bodies;
    if (!bodies || !objects || !hudCamera) return;
    // On the overlay: beside the overlay camera, in its pixel space and on its layer.
    Engine::Transform* overlay = hudCamera->transform()->parent();
    if (!overlay) return;
    spritesRoot_ = Engine::SceneObject::Create("PlanetrailSprites", overlay->sceneObject());
    spritesRoot_->SetLayer(overlay->sceneObject()->layer());
    Engine::Ref<SolarScript> self(this);
    // Each sprite gets this function rather than fixed values, so the rig, the Sun and the date
    // are read when it is called. If the layer or its rig is gone it returns a default SpriteSky.
    // The rig's own navigator is preferred to the library's.
    auto sky = [self]() {
        PlanetsPanel::SpriteSky s;
        if (!self || !self->skyViewer) return s;
        s.viewer = self->skyViewer.get();
        s.navigator = self->skyViewer->Navigator ? self->skyViewer->Navigator() : Sky::DezOdirBase::Navigator();
        s.sun = self->objects ? self->objects->Sun() : nullptr;
        s.jdUtc = self->Now();
        return s;
    };
    for (const std::int32_t id : bodies()) {
        // The ids are planet numbers, so they are looked up under the Planet kind; an id that
        // yields no solar object is skipped.
        auto body = std::dynamic_pointer_cast<Sky::SolarObject>(objects->SkyObject(Sky::SkyObjectType::Planet, id));
        if (!body) continue;
        auto* node = Engine::SceneObject::Create(body->name, spritesRoot_.get());
        node->SetLayer(spritesRoot_->layer());
        auto* sprite = node->AddComponent<PlanetsPanel::SolarSpriteSceneObject>();
        // A sprite that cannot be made for its body takes its node with it and is not listed, so
        // SpriteSize reports 0 for that body.
        if (!sprite->Create(body)) {
            Engine::Object::Destroy(node);
            continue;
        }
        sprite->SetCameras(mainCamera.get(), hudCamera.get());
        sprite->UseSky(sky);
        // The layer is applied again to the whole subtree, because child nodes made during Create
        // would not be covered by setting it on the parent earlier.
        node->SetLayerRecursively(spritesRoot_->layer());
        spriteSceneObjects.emplace_back(sprite);
    }
}

// The sprite nodes are children of the root, so destroying the root removes them all. It can be
// called when there are none, as OnDestroy does.
void SolarScript::DestroySprites() {
    spriteSceneObjects.clear();
    if (spritesRoot_) Engine::Object::Destroy(spritesRoot_.get());
    spritesRoot_ = nullptr;
}

float SolarScript::SpriteSize(const Sky::SkyObject& object) const {
    for (const auto& each : spriteSceneObjects) {
        if (!each) continue;
        auto body = each->SkyObject();
        if (body && body->type() == object.type() && body->id() == object.id()) return each->SpriteSize();
    }
    return 0.0f;
}

// Destroys the nodes of the matching bodies and drops their entries. Entries whose scene object is
// already gone are dropped as well, while one that has no solar object yet is kept, since there is
// nothing to match. remove_if applies the test once to each entry, so destroying a node inside it
// happens once per body.
void SolarScript::RemoveWhere(const std::function<bool(const Sky::SolarObject&)>& match) {
    auto gone =
        std::remove_if(sceneObjects.begin(), sceneObjects.end(), [&](const Engine::Ref<Sky::SolarSceneObject>& p) {
            if (!p) return true;
            if (!p->solarObject || !match(*p->solarObject)) return false;
            Engine::Object::Destroy(p->sceneObject());
            return true;
        });
    sceneObjects.erase(gone, sceneObjects.end());
}

// Asks the object set again by kind and id, because the instance selected before the update may
// have been replaced. If the body no longer exists, the selection stays empty.
void SolarScript::Reselect(Sky::SkyObjectType kind, std::int32_t id) {
    if (!selection || !objects) return;
    if (auto again = objects->SkyObject(kind, id)) selection->SelectedObject(again);
}

// Rebuilds all bodies of one small-body kind. If comet 7 is selected when the comets are
// refreshed, its id is kept, the selection is cleared before its scene object is destroyed, the
// comets are made anew, and comet 7 is selected again from the object set. A selection of another
// kind is left alone.
void SolarScript::OnObjectsUpdated(Sky::SkyObjectType kind, const Sky::SkyObjectPtrs&) {
    if (!IsSmallBodyKind(kind) || !objects) return;
    std::optional<std::int32_t> remembered;
    if (selection)
        if (auto selected = selection->SelectedObject(); selected && selected->type() == kind) {
            remembered = selected->id();
            selection->SelectedObject(nullptr);
        }
    RemoveWhere([kind](const Sky::SolarObject& body) { return body.type() == kind; });
    for (const auto& body : objects->SkyObjects<Sky::SolarObject>(kind)) CreateSolarSceneObject(body);
    if (remembered) Reselect(kind, *remembered);
}

// Replaces the changed bodies one by one; for planets and moons this is the only handler that
// acts. For a small-body kind OnObjectsUpdated has just made the same bodies, so removing before
// creating is what keeps a single scene object for each.
void SolarScript::UpdateSurface(Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed) {
    if (kind != Sky::SkyObjectType::Planet && !IsSmallBodyKind(kind)) return;
    std::optional<std::pair<Sky::SkyObjectType, std::int32_t>> remembered;
    if (selection)
        if (auto selected = selection->SelectedObject(); selected && selected->IsElliptical()) {
            remembered = std::make_pair(selected->type(), selected->id());
            selection->SelectedObject(nullptr);
        }
    for (const auto& object : changed) {
        auto body = std::dynamic_pointer_cast<Sky::SolarObject>(object);
        if (!body) continue;
        // Ids repeat across kinds (asteroid 3 is not the Earth): match both.
        RemoveWhere(
            [&](const Sky::SolarObject& each) { return each.type() == body->type() && each.id() == body->id(); });
        CreateSolarSceneObject(body);
        // The selection is given the new instance from the update, not the one remembered, so it
        // does not hold on to replaced data. Both kind and id must agree.
        if (remembered && remembered->first == body->type() && remembered->second == body->id() && selection)
            selection->SelectedObject(body);
    }
}

void SolarScript::OnMissionsSurfaceEnabled(Sky::BaseSurface* surface) {
    // The hook reports surfaces of other types too; the cast lets only a missions marker through.
    auto* marker = dynamic_cast<Sky::MissionsSurface*>(surface);
    if (!marker || !marker->solarObject || !objects) return;
    const std::string& name = marker->solarObject->name;
    Engine::Debug::Log("OnEnableMissionsSurface: " + name);
    const double jdUtc = Now();
    std::vector<std::shared_ptr<Sky::SolarObject>> missions;
    for (const auto& mission : objects->SkyObjects<Sky::SolarObject>(Sky::SkyObjectType::Mission)) {
        // The parent is asked for at the current date, and is matched by the body's name.
        if (!mission || mission->ParentName(jdUtc) != name) continue;
        missions.push_back(mission);
        // The marker can open while some missions are already in the layer; those get no second
        // scene object, but they stay in the list so that their paths are shown too.
        const bool held = std::any_of(sceneObjects.begin(), sceneObjects.end(), [&mission](const auto& each) {
            return each && each->solarObject && each->solarObject->type() == Sky::SkyObjectType::Mission &&
                   each->solarObject->id() == mission->id();
        });
        if (!held) CreateSolarSceneObject(mission);
    }
    Engine::Debug::Log("OnEnableMissionsSurface: FillMissionObjects result = " + std::to_string(missions.size()));
    const InfoState* info = ServiceInitializer::Instance<InfoState>();
    // The missions have joined the layer by now; while the close view is moving only their paths
    // are left out.
    if (info && info->IsAnimating) return;
    auto* tags = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    Engine::Transform* under = trajectories ? trajectories.get() : transform();
    for (const auto& mission : missions)
        SelectedPath::Show(viewer_.get(), mission, trajectory, under,
                           Sky::ISkyObjectsInfoProviderExtensions::GetMainTag(tags, mission.get()).value_or(""), jdUtc);
}

void SolarScript::OnMissionsSurfaceDisabled(Sky::BaseSurface* surface) {
    auto* marker = dynamic_cast<Sky::MissionsSurface*>(surface);
    if (!marker || !marker->solarObject) return;
    const Sky::SolarObject& body = *marker->solarObject;
    Engine::Debug::Log("OnDisableMissionsSurface: " + body.name);
    const auto selected = selection ? selection->SelectedObject() : nullptr;
    if (body.type() == Sky::SkyObjectType::Mission || !body.HasMissions) return;
    Engine::Debug::Log("Remove Missions");
    // The paths are hidden before RemoveWhere, because the loop finds the missions through the
    // very entries that it removes.
    for (const auto& each : sceneObjects)
        if (each && each->solarObject && each->solarObject->type() == Sky::SkyObjectType::Mission)
            SelectedPath::Hide(viewer_.get(), each->solarObject);
    RemoveWhere([](const Sky::SolarObject& each) { return each.type() == Sky::SkyObjectType::Mission; });
    // The selection was read before the bodies were removed. A non-null value can only have come
    // from selection, so that pointer needs no further test here.
    if (selected && selected->type() == Sky::SkyObjectType::Mission) selection->SelectedObject(nullptr);
}

// Turns the close-view body to the surfaces of a card section. It does nothing unless the info
// object is a solar body that has a scene object in this layer and the view is at rest.
void SolarScript::OnInfoModeChanged(const std::optional<std::string>& section) {
    const InfoState* info = ServiceInitializer::Instance<InfoState>();
    if (!info) return;
    auto body = std::dynamic_pointer_cast<Sky::SolarObject>(info->InfoObject);
    if (!body) return;
    // A flight still running would switch the surfaces of a body that is leaving.
    if (info->Fade != 0.0f || info->IsAnimating) return;
    Sky::SolarSceneObject* scene = nullptr;
    for (const auto& each : sceneObjects)
        if (each && each->solarObject && each->solarObject->type() == body->type() &&
            each->solarObject->id() == body->id())
            scene = each.get();
    if (!scene) return;
    // The body the viewer stands on has no globe in the sky; a section of its card makes one.
    Sky::BaseBody* bodyObject = scene->BodyObject();
    // A globe is made only for a section that has a name; closing the card, with none or an empty
    // one, does not create a globe just to reset it.
    if (!bodyObject && section && !section->empty()) bodyObject = scene->CloseViewBody();
    if (!bodyObject) return;
    const bool atlas = section && *section == "Atlas";
    // The atlas surface reads the shared atlas when it is made: the body's first.
    auto& atlases = Sky::AtlasProvider::Instance();
    // The atlas is loaded when there is none or when it belongs to another planet, so opening the
    // section again for the same body reuses it. This must come before SurfaceMode.
    if (atlas && (!atlases.CurrentAtlas() || atlases.planetName() != body->name))
        atlases.LoadAtlasForPlanet(body->name, body->Radius);
    // The mode is the section's name with "Mode" added: "Atlas" gives "AtlasMode". No section, or
    // an empty one, gives an empty mode rather than a bare "Mode".
    bodyObject->SurfaceMode(section && !section->empty() ? *section + "Mode" : std::string());
}

} // namespace Morvane::Noctilo

/*
 * Keeps at most one drawn scene object per satellite and steps them each frame. Awake fills the
 * dependencies not yet set; Start finds the loader, draws what it holds and subscribes to its
 * updates. Those updates run UpdateSatellites, which adds, refreshes and removes drawings by id.
 * Two maps share these ids: one holds the satellite records, the other the drawings. Update sets
 * fade and visibility, and LateUpdate redraws during close-ups. OnDestroy drops the subscriptions
 * made in Start.
 */
#include "app/Objects/Satellites/SatellitesScript.h"

#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Satellites/NoctiloSatelliteLoader.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/PathManagerTune.h"
#include "app/Objects/Sky/SkySolarViewer.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/World.h"
#include "platform/Time/Time.h"
#include "sky/Data/SkyObjectType.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Constellations/IConstellationView.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/Scene/SatelliteSceneObject.h"
#include "sky/Objects/Solar/Surface/PathManager.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"
#include "sky/TimeProvider.h"

#include <set>
#include <typeinfo>
#include <utility>

namespace Morvane::Noctilo {

SatellitesScript::~SatellitesScript() = default;

void SatellitesScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SatellitesScript>("Morvane.Noctilo.SatellitesScript")
        .Field("template", &SatellitesScript::satelliteTemplate)
        .Field("skyViewer", &SatellitesScript::skyViewer);
}

SatellitesScript::SatellitesScript() {
    // The late step follows the close-up camera's, which places the sky camera for the frame.
    Engine::World::Get().SetExecutionOrder(typeid(SatellitesScript), 10);
}

void SatellitesScript::Awake() {
    // Reachable through the registry: search, links and taps add the satellites they pick.
    ServiceInitializer::RegisterInstance<SatellitesScript>(
        this, [self = Engine::Ref<SatellitesScript>(this)] { return bool(self); });
    // Values set before waking are kept; only empty ones are looked up.
    if (!objects) objects = ServiceInitializer::Instance<Sky::IObjects>();
    if (!selection) selection = ServiceInitializer::Instance<ISelection>();
    // The clock pointer taken from this core has no owner behind it: it neither keeps the clock
    // alive nor frees it.
    auto* core = ServiceInitializer::Instance<DezOdir>();
    // The sky core's clock, navigator and place, held by the core for the scene's life.
    if (!timeData && core && core->TimeProvider())
        timeData = std::shared_ptr<const Sky::ITimeData>(std::shared_ptr<void>(), &core->TimeProvider()->TimeData());
    if (!navigator) navigator = DezOdir::navigator;
    if (!CurrentLocation)
        CurrentLocation = []() -> const LocationService::Location* {
            return DezOdir::navigator ? DezOdir::navigator->Observer()->CurrentLocation().get() : nullptr;
        };
    if (!viewer && skyViewer) viewer = std::make_shared<SkySolarViewer>(skyViewer.get());
    // The close-up flights fade the satellites but the one shown.
    if (!infoState && core) infoState = core->SharedInfoState();
    // Where the satellite models are, unless someone bound it first.
    if (!Sky::PathManager::SatelliteModelPathPrefix)
        Sky::PathManager::SatelliteModelPathPrefix = &PathManagerTune::SatelliteModelPathPrefix;
}

void SatellitesScript::TakeStartSatellite() {
    // Tried each frame until the core has a start satellite, then never again, even if that
    // satellite is later removed.
    if (startSatelliteTaken_) return;
    auto* core = ServiceInitializer::Instance<DezOdir>();
    if (!core || !core->StartSatellite()) return;
    startSatelliteTaken_ = true;
    AddSatellite(core->StartSatellite());
}

void SatellitesScript::Start() {
    if (!viewer) viewer = Sky::DezOdirBase::Viewer();
    if (!navigator) navigator = Sky::DezOdirBase::Navigator();
    // A loader of another type gives null here; the script then follows no loader and draws just
    // the satellites added through AddSatellite.
    loader_ = objects ? dynamic_cast<NoctiloSatelliteLoader*>(objects->SatellitesLoader()) : nullptr;
    // Draws what is already loaded, since the subscriptions below report later changes only.
    UpdateSatellites();
    if (loader_) {
        Engine::Ref<SatellitesScript> self(this);
        categoryListener_ = loader_->CategoryUpdated.Subscribe([this, self](const auto& category) {
            // Compared by address: the loader merges its answers into one main category object, so
            // updates of other categories stop here.
            if (!self || !category || !loader_ || category != loader_->MainCategory()) return;
            Engine::Debug::Log("SatellitesScript.OnCategoryUpdated: " + category->Identifier);
            UpdateSatellites();
        });
        visibleListener_ = loader_->VisibleSatellitesUpdated.Subscribe([this, self](const auto&) {
            if (self) UpdateSatellites();
        });
        // Each new place asks for the satellites seen from it.
        if (auto planet = std::dynamic_pointer_cast<Sky::PlanetNavigator>(navigator)) {
            observer_ = planet->Observer();
            locationListener_ = observer_->LocationChanged.Subscribe([this, self] {
                if (self && loader_) loader_->UpdateLocation(observer_->CurrentLocation().get());
            });
            // The place the sky starts at is a new place too.
            if (const auto* place = CurrentLocation ? CurrentLocation() : nullptr) loader_->UpdateLocation(place);
        }
    }
    Engine::Ref<SatellitesScript> self(this);
    stylesListener_ = Interface::Styles::Instance().OnModeChanged.Subscribe([this, self] {
        if (self) UpdateColors();
    });
    UpdateColors();
}

void SatellitesScript::OnDestroy() {
    // Another instance may have registered since; its entry must stay.
    if (ServiceInitializer::Instance<SatellitesScript>() == this) ServiceInitializer::UnregisterInstance(this);
    // An id of 0 stands for no subscription, so parts that Start skipped are left out.
    if (stylesListener_) Interface::Styles::Instance().OnModeChanged.Unsubscribe(stylesListener_);
    if (observer_ && locationListener_) observer_->LocationChanged.Unsubscribe(locationListener_);
    observer_.reset();
    locationListener_ = 0;
    if (loader_) {
        if (categoryListener_) loader_->CategoryUpdated.Unsubscribe(categoryListener_);
        if (visibleListener_) loader_->VisibleSatellitesUpdated.Unsubscribe(visibleListener_);
    }
    stylesListener_ = categoryListener_ = visibleListener_ = 0;
}

// Main category first, then the satellites visible from the place. A satellite in both appears
// twice and entries may be null; UpdateSatellites copes with either.
std::vector<SatellitesScript::SatellitePtr> SatellitesScript::WantedSatellites() const {
    std::vector<SatellitePtr> wanted;
    if (!loader_) return wanted;
    wanted = loader_->MainCategory()->Satellites();
    const LocationService::Location* place = CurrentLocation ? CurrentLocation() : nullptr;
    if (place)
        for (auto& s : loader_->VisibleSatellites(place)) wanted.push_back(std::move(s));
    return wanted;
}

bool SatellitesScript::IsSelectedSatellite(std::int32_t id) const {
    if (!selection) return false;
    const auto selected = selection->SelectedObject();
    // Matches by type and id, not address, because a refresh may swap the record; the type test
    // keeps a planet with the same number from matching.
    return selected && selected->type() == Sky::SkyObjectType::Satellite && selected->id() == id;
}

void SatellitesScript::UpdateSatellites() {
    std::set<std::int32_t> gone;
    // Starts with all shown ids and strikes out those to keep. With 1, 2, 3 shown, 2 and 4 wanted
    // and 3 selected, 4 is added, 2 gets its new record, 3 is spared and 1 is destroyed.
    for (const auto& [id, s] : satellitesOnScreen_) gone.insert(id);
    if (loader_)
        for (const auto& s : loader_->MainCategory()->Satellites())
            if (s) gone.erase(s->id());
    for (const auto& s : WantedSatellites()) {
        if (!s) continue;
        const auto shown = satellitesOnScreen_.find(s->id());
        if (shown == satellitesOnScreen_.end()) {
            AddSatellite(s);
            continue;
        }
        gone.erase(s->id());
        if (auto it = satellitesSceneObjects_.find(s->id()); it != satellitesSceneObjects_.end() && it->second) {
            // The drawing stays and only its record changes; the map takes the same record, so
            // OnScreen lists what is drawn.
            it->second->SetSatellite(s);
            shown->second = s;
        }
    }
    // The selected satellite survives even when unwanted; it goes at a later refresh once
    // deselected, unless wanted again.
    for (const auto& [id, s] : satellitesOnScreen_)
        if (IsSelectedSatellite(id)) gone.erase(id);
    // The ids sit in a set of their own, so erasing from both maps does not disturb this loop. An
    // id without a drawing, as when the template gave none, just loses its record.
    for (std::int32_t id : gone) {
        if (auto it = satellitesSceneObjects_.find(id); it != satellitesSceneObjects_.end()) {
            if (it->second) Engine::Object::Destroy(it->second->sceneObject());
            satellitesSceneObjects_.erase(it);
        }
        satellitesOnScreen_.erase(id);
    }
    UpdateColors();
}

// Stores the colours in members before painting, because AddSatellite gives them to drawings made
// later.
void SatellitesScript::UpdateColors() {
    auto& styles = Interface::Styles::Instance();
    // A style without the key keeps white: the satellites stay drawn.
    for (auto [key, colour] : {std::pair{kPointColorKey, &pointColor_}, std::pair{kTailColorKey, &tailColor_},
                               std::pair{kModelColorKey, &modelColor_}})
        if (!styles.ColorByKey(key, *colour)) *colour = Engine::Color(1, 1, 1, 1);
    for (auto& [id, drawing] : satellitesSceneObjects_)
        if (drawing) drawing->UpdateColors(pointColor_, tailColor_, modelColor_);
}

void SatellitesScript::AddSatellite(const SatellitePtr& satellite) {
    // The id is claimed first: a null or already shown satellite ends here, without a second node.
    if (!satellite || !satellitesOnScreen_.emplace(satellite->id(), satellite).second) return;
    Engine::SceneObject* node = satelliteTemplate ? Engine::Instantiate(satelliteTemplate, transform()) : nullptr;
    auto* drawing = node ? node->GetComponent<Sky::SatelliteSceneObject>() : nullptr;
    if (!drawing) {
        Engine::Debug::LogError("SatellitesScript.AddSatellite: the satellite template has no satellite scene object");
        if (node) Engine::Object::Destroy(node);
        return;
    }
    drawing->Create(satellite, timeData.get(), navigator.get(), nullptr, viewer.get());
    // The callback holds the viewer weakly, so it does not prolong its life; with the viewer gone
    // the satellite counts as not visible.
    std::weak_ptr<Sky::IViewer> seenBy = viewer;
    drawing->IsVisible = [seenBy](Sky::Satellite& s, double jdUtc) {
        const auto v = seenBy.lock();
        return v && v->IsVisible(s, jdUtc);
    };
    std::weak_ptr<Sky::IInfoState> info = infoState;
    drawing->IsBusy = [this, info](const Sky::Satellite& s) {
        // While the info state lives it decides; otherwise the selected satellite is the busy one.
        if (const auto i = info.lock()) return Sky::DezOdirBase::IsBusy(&s, *i);
        return IsSelectedSatellite(s.id());
    };
    drawing->UpdateColors(pointColor_, tailColor_, modelColor_);
    satellitesSceneObjects_[satellite->id()] = drawing;
}

std::vector<SatellitesScript::SatellitePtr> SatellitesScript::OnScreen() const {
    std::vector<SatellitePtr> out;
    for (const auto& [id, s] : satellitesOnScreen_) out.push_back(s);
    return out;
}

// Skips drawings whose reference is empty. The pointers own nothing, so a caller should not keep
// them past a refresh.
std::vector<Sky::SatelliteSceneObject*> SatellitesScript::GmOnScreen() const {
    std::vector<Sky::SatelliteSceneObject*> out;
    for (const auto& [id, drawing] : satellitesSceneObjects_)
        if (drawing) out.push_back(drawing.get());
    return out;
}

void SatellitesScript::Update() {
    // Comes before the check below, so the start satellite is added even while clock or viewer is
    // missing.
    TakeStartSatellite();
    if (!timeData || !viewer) return;
    const float dt = Engine::Time::deltaTime();
    const auto tracked = viewer->TrackedObject();
    for (auto& [id, drawing] : satellitesSceneObjects_) {
        if (!drawing || !drawing->satellite()) continue;
        auto& satellite = *drawing->satellite();
        // Without an info state nothing fades and each satellite keeps full alpha 1.
        drawing->fade = infoState ? infoState->AnimationAlpha(&satellite, timeData->Jd()) : 1.0f;
        drawing->UpdateVisibility(tracked.get() == &satellite, dt, satellite.IsValidTime(*timeData, *viewer));
    }
}

void SatellitesScript::LateUpdate() {
    // Only the close-up camera, flying in or in its close view, moves the sky camera after the updates.
    if (!infoState || !(infoState->IsInfoMode() || infoState->IsAnimating())) return;
    // A missing info state counts as no close-up, so this loop runs only with one present and
    // active.
    for (auto& [id, drawing] : satellitesSceneObjects_)
        if (drawing) drawing->Redraw();
}

} // namespace Morvane::Noctilo

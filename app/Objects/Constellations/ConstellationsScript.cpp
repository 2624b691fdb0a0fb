/*
 * Runs the constellation layer: each frame settles on one constellation, creates its missing
 * artwork and figure, fades all it holds and destroys what is finished. Start connects the clock,
 * view, info state and object set unless Bind has already given a view. Update passes the chosen
 * constellation on to UpdateBrightness, which asks ConstellationsHelper about the entries of both
 * lists and gathers those to remove, so that nodes are destroyed only after the loops. The timer
 * in Update decides when FindNearest may choose again.
 */
#include "app/Objects/Constellations/ConstellationsScript.h"

#include "app/Objects/Constellations/ConstellationObjectSet.h"
#include "app/Objects/Constellations/ConstellationSceneObject.h"
#include "app/Objects/Constellations/SkyConstellationView.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/ConstellationColors.h"
#include "sky/Objects/Constellations/IConstellationView.h"
#include "sky/Objects/Constellations/StarGraph.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarsScript.h"
#include "sky/TimeProvider.h"

#include <algorithm>

namespace Morvane::Noctilo {

namespace {

// Keys are compared by address, not by the sky objects' own equality, so an equal constellation
// held as a separate object is not found.
template <class T>
T* Find(const ConstellationsScript::Objects<T>& list, const Sky::Constellation* c) {
    for (const auto& [key, value] : list)
        if (key.get() == c) return value.get();
    return nullptr;
}

template <class T>
void Remove(ConstellationsScript::Objects<T>& list, std::vector<const Sky::Constellation*>& gone) {
    // The gathered pointers are only compared, never followed; the entry's shared key keeps the
    // constellation alive until the erase. A pointer without an entry is skipped, and an entry
    // whose component is already gone is erased without a Destroy.
    for (const Sky::Constellation* c : gone) {
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& e) { return e.first.get() == c; });
        if (it == list.end()) continue;
        if (it->second) Engine::Object::Destroy(it->second->sceneObject());
        list.erase(it);
    }
    gone.clear();
}

// A node of the template, or without one the bare tree the component needs.
Engine::SceneObject* MakeNode(const std::shared_ptr<const Engine::Template>& templ, Engine::Transform* parent,
                              std::initializer_list<const char*> children) {
    // With a template the child names are ignored, so the template must bring its own children.
    if (templ) return Engine::Instantiate(templ, parent);
    auto* node = Engine::SceneObject::Create("Constellation");
    node->transform()->SetParent(parent, false);
    for (const char* name : children) {
        auto* child = Engine::SceneObject::Create(name);
        child->transform()->SetParent(node->transform(), false);
        child->AddComponent<Engine::MeshRenderer>();
    }
    return node;
}

} // namespace

void ConstellationsScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ConstellationsScript>("Morvane.Noctilo.ConstellationsScript")
        .Field("starsScript", &ConstellationsScript::starsScript)
        .Field("baseTemplate", &ConstellationsScript::baseTemplate)
        .Field("graphTemplate", &ConstellationsScript::graphTemplate);
}

// The four pointers are stored without ownership, so what they point to must outlive the layer or
// be replaced by another Bind. Each may be null: a missing clock, for one, reads as Julian date 0.
void ConstellationsScript::Bind(const Sky::ITimeData* timeData, Sky::IConstellationView* viewer,
                                Sky::IConstellationInfoState* infoState, Sky::IObjects* objects) {
    timeData_ = timeData;
    viewer_ = viewer;
    infoState_ = infoState;
    objects_ = objects;
}

void ConstellationsScript::Start() {
    // The view alone tells whether Bind came first; after a Bind with a null view all four are
    // taken afresh here.
    if (viewer_) return;
    auto* core = ServiceInitializer::Instance<DezOdir>();
    ownView_ = std::make_unique<SkyConstellationView>(core ? core->_skyViewer.get() : nullptr);
    // The core's record, so the figures fade with the close-up flights.
    ownInfo_ = core && core->SharedInfoState() ? core->SharedInfoState() : std::make_shared<SkyViewInfoState>();
    Sky::IObjects* objects = ServiceInitializer::Instance<Sky::IObjects>();
    if (!objects) {
        // The layer's own set is built only when no shared object set is registered.
        ownObjects_ = std::make_unique<ConstellationObjectSet>(Sky::SolarConstructor::DataProvider());
        objects = ownObjects_.get();
    }
    const Sky::ITimeData* time = core && core->TimeProvider() ? &core->TimeProvider()->TimeData() : nullptr;
    // The view and info record passed here are held by this component, which keeps the stored
    // pointers valid.
    Bind(time, ownView_.get(), ownInfo_.get(), objects);
}

void ConstellationsScript::OnEnable() {
    // The callback captures this, so OnDisable has to end the subscription. Mode changes made
    // while disabled are not heard, which is why the colour is also read right away.
    styleSubscription_ = Interface::Styles::Instance().OnModeChanged.Subscribe([this] { UpdateColors(); });
    UpdateColors();
}

void ConstellationsScript::OnDisable() { Interface::Styles::Instance().OnModeChanged.Unsubscribe(styleSubscription_); }

void ConstellationsScript::UpdateColors() { imageColor = Sky::ConstellationColors::ByKey("objectConstellationImage"); }

bool ConstellationsScript::IsConstellationAvailable(const Sky::Constellation& constellation) {
    // Refuses a constellation only when it is of the Ondrik kind and that switch is off. This
    // filters the search alone; a selected constellation is taken without asking.
    return !(constellation.IsOndrik() && !States::isOndrikConstellationsOn);
}

Sky::StarGraph* ConstellationsScript::StarGraph(const Sky::Constellation* constellation) const {
    return constellation ? Find(starGraphs_, constellation) : nullptr;
}

ConstellationSceneObject* ConstellationsScript::SceneObject(const Sky::Constellation* constellation) const {
    return constellation ? Find(SceneObjects, constellation) : nullptr;
}

bool ConstellationsScript::IsVisible(Sky::Constellation& constellation) const {
    return viewer_ && viewer_->IsVisible(constellation, timeData_ ? timeData_->Jd() : 0.0);
}

void ConstellationsScript::Update() {
    auto selected = std::dynamic_pointer_cast<Sky::Constellation>(Sky::DezOdirBase::SelectedObject());
    // FindNearest must come before the timer changes, as it reads the timer and the previous
    // nearest_.
    auto nearest = FindNearest(selected);
    // The timer counts in units of VisibilityTime. At 60 frames a second each frame still counts
    // as 0.05 s and adds 0.05 / 1.5 = 0.033, so about 30 frames, half a real second, pass before a
    // new choice. Once past 1 it keeps growing, and the choice is made anew every frame until the
    // result changes and resets it.
    if (nearest == nearest_) visibleTimer_ += std::max(Engine::Time::deltaTime(), 0.05f) / VisibilityTime;
    else nearest_ = nearest, visibleTimer_ = 0;
    const bool isSelectedVisible = selected && IsVisible(*selected);
    const bool animating = viewer_ && viewer_->IsAnimating();
    // The selected constellation is created whatever the switches say. Another one needs its
    // switch on, the selected one out of sight and a view that is not animating.
    auto wanted = [&](bool switchOn) { return nearest == selected || (!isSelectedVisible && !animating && switchOn); };
    if (nearest && !SceneObject(nearest.get()) && wanted(States::isConstellationImageVisible)) CreateImage(nearest);
    if (nearest && !StarGraph(nearest.get()) && wanted(States::isConstellationLinesVisible)) CreateGraph(nearest);
    // The aimed figure is created regardless of switches, selection and animation.
    if (aimed_ && !StarGraph(aimed_.get())) CreateGraph(aimed_);
    UpdateBrightness(selected, isSelectedVisible);
}

std::shared_ptr<Sky::Constellation>
ConstellationsScript::FindNearest(const std::shared_ptr<Sky::Constellation>& selected) {
    // Until the timer has run out the last choice stands, even if the selection has changed
    // meanwhile.
    if (visibleTimer_ <= 1.0f) return nearest_;
    // Short of a full fade the selection is taken without a search; with nothing selected the
    // answer is none.
    if (infoState_ && infoState_->Fade() < 1.0f) return selected;
    // A selected constellation gives way to a search only once it has its artwork and is out of
    // sight.
    if (selected && (!SceneObject(selected.get()) || IsVisible(*selected))) return selected;
    // With both switches off a found constellation would not be shown, so the search is spared.
    if (!States::isConstellationImageVisible && !States::isConstellationLinesVisible) return nearest_;
    ++searches_;
    std::vector<std::shared_ptr<Sky::Constellation>> all;
    if (objects_) all = objects_->SkyObjects<Sky::Constellation>(Sky::SkyObjectType::Constellation);
    auto navigator = Sky::DezOdirBase::Navigator();
    return ConstellationsHelper::FindNearestConstellation(all, viewer_, timeData_, navigator.get(),
                                                          IsConstellationAvailable);
}

void ConstellationsScript::CreateImage(const std::shared_ptr<Sky::Constellation>& constellation) {
    auto* node = MakeNode(baseTemplate, transform(), {"Image"});
    // A template may already carry the component; a bare node gets it here.
    auto* object = node->GetOrAddComponent<ConstellationSceneObject>();
    object->Create(constellation, timeData_, viewer_, infoState_);
    SceneObjects.emplace_back(constellation, Engine::Ref<ConstellationSceneObject>(object));
}

void ConstellationsScript::CreateGraph(const std::shared_ptr<Sky::Constellation>& constellation) {
    auto* node = MakeNode(graphTemplate, transform(), {"Vertices", "Lines", "FakeStars"});
    auto* graph = node->GetOrAddComponent<Sky::StarGraph>();
    node->SetName(constellation->name + " graph");
    // The callback keeps the object set's pointer rather than the layer, so a figure goes on using
    // the set it was created with even after another Bind.
    Sky::IObjects* objects = objects_;
    graph->GetStar = [objects](std::int32_t id) {
        return objects ? objects->SkyObject<Sky::Star>(Sky::SkyObjectType::Star, id) : nullptr;
    };
    graph->Set(constellation, timeData_, viewer_, infoState_);
    starGraphs_.emplace_back(constellation, Engine::Ref<Sky::StarGraph>(graph));
}

void ConstellationsScript::SwitchActiveConstellation(const std::shared_ptr<Sky::Constellation>& selected) {
    // With artwork switched off only the selected constellation can be shown, so the nearest is no
    // target then.
    const auto& target = States::isConstellationImageVisible ? nearest_ : selected;
    if (!target) return;
    ConstellationSceneObject* targetObject = SceneObject(target.get());
    if (!targetObject) return;
    for (const auto& [c, object] : SceneObjects) {
        // Looks for another constellation that is still visible and uses the same model name as
        // the target.
        if (!object || c == target || c->brightness() <= 0 || c->model != target->model) continue;
        // Two constellations sharing one artwork: the arriving one takes the
        // mesh at once, at full strength, and the leaving one fades with it.
        if (object->ImageLodMesh() && targetObject->ImageLodMesh() != object->ImageLodMesh())
            targetObject->SetLodMesh(object->ImageLodMesh(), 1.0f);
        // The first such match ends the search, whether or not a mesh was handed over.
        return;
    }
}

void ConstellationsScript::UpdateBrightness(const std::shared_ptr<Sky::Constellation>& selected,
                                            bool isSelectedVisible) {
    // This runs before the fades, while a leaving object still has its entry and mesh; further
    // down it may be removed.
    SwitchActiveConstellation(selected);
    const bool infoMode = infoState_ && infoState_->IsInfoMode();
    // Finished entries are only noted here, because erasing from the vector would invalidate the
    // running loop.
    for (const auto& [c, object] : SceneObjects)
        if (object && ConstellationsHelper::UpdateImageBrightness(*object, selected.get(), nearest_.get(),
                                                                  isSelectedVisible, infoMode, imageColor))
            imagesToRemove_.push_back(c.get());
    for (const auto& [c, graph] : starGraphs_)
        if (graph && ConstellationsHelper::UpdateGraphBrightness(*graph, selected.get(), nearest_.get(), aimed_.get(),
                                                                 isSelectedVisible, infoMode))
            linesToRemove_.push_back(c.get());
    Remove(SceneObjects, imagesToRemove_);
    Remove(starGraphs_, linesToRemove_);
}

// Drops the artwork at once, without a fade. The next Update creates again what is still wanted.
void ConstellationsScript::ClearImageBuffer() {
    for (const auto& [c, object] : SceneObjects) imagesToRemove_.push_back(c.get());
    Remove(SceneObjects, imagesToRemove_);
}

void ConstellationsScript::ClearLineBuffer() {
    for (const auto& [c, graph] : starGraphs_) linesToRemove_.push_back(c.get());
    Remove(starGraphs_, linesToRemove_);
}

void ConstellationsScript::ClearBuffers() {
    ClearImageBuffer();
    ClearLineBuffer();
}

} // namespace Morvane::Noctilo

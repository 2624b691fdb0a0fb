/*
 * Keeps the sky's current selection and works out which object a tap or an aim point picks.
 * OnClick tries captions first and then HitTest, which compares candidates from one search per
 * kind of object by their pixel distance. The winner passes through SetSelectedObject, which
 * stores it, raises SelectionChanged and starts the sound and the trajectory. Awake registers the
 * component as a service, Start fills in collaborators that were not supplied, and Update performs
 * a single selection taken from the start options. Tap positions are pixels from the screen
 * centre, and pick radii scale with Ps().
 */
#include "app/Objects/Selection/SelectionScript.h"

#include "app/Objects/Constellations/ConstellationSceneObject.h"
#include "app/Objects/Constellations/ConstellationsScript.h"
#include "app/Objects/Other/Caption.h"
#include "app/Objects/Other/CaptionsScript.h"
#include "app/Objects/Satellites/SatellitesScript.h"
#include "app/Objects/Selection/SelectedObjectTargets.h"
#include "app/Objects/Selection/SelectionMarkScript.h"
#include "app/Objects/Selection/SelectionTrajectories.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Analytics/Analytics.h"
#include "common/Analytics/AnalyticsParameters.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/ConstellationBoundaryCollection.h"
#include "sky/Objects/Constellations/StarGraph.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/Santa/ISantaObjects.h"
#include "sky/Objects/Santa/Santa.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarMesh.h"
#include "sky/Objects/Stars/StarQuad.h"
#include "sky/Objects/Stars/StarsScript.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Morvane::Noctilo {

namespace {

using MathLib::Vector3D;
using Sky::SkyObject;
using Sky::SkyObjectType;
using ObjectPtr = std::shared_ptr<SkyObject>;

// Stands for "out of reach". Nearest gives it to objects that are too small to pick, so they fail
// its distance limit, and the star search starts its best distance from it.
constexpr float kFar = std::numeric_limits<float>::max();

// Ignores a.z, which tells front from behind and is no part of the distance on screen. Callers
// check the z or the depth before they trust the result.
float PointDistance(const Vector3D& a, Engine::Vector2 p) {
    return static_cast<float>(std::hypot(a.x - p.x, a.y - p.y));
}

// Bodies of these types stay points at almost any zoom, so NearestSolar exempts them from the
// minimum size it demands of other bodies when aiming.
bool IsSmallBody(SkyObjectType t) {
    return t == SkyObjectType::Asteroid || t == SkyObjectType::Comet || t == SkyObjectType::Dwarf;
}

} // namespace

SelectionScript::SelectionScript() = default;
SelectionScript::~SelectionScript() = default;

void SelectionScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SelectionScript>("Morvane.Noctilo.SelectionScript")
        .Field("observerCamera", &SelectionScript::observerCamera)
        .Field("starCamera", &SelectionScript::starCamera)
        .Field("hudCamera", &SelectionScript::hudCamera)
        .Field("skyViewer", &SelectionScript::skyViewer)
        .Field("constellationScript", &SelectionScript::constellationScript)
        .Field("starsScript", &SelectionScript::starsScript)
        .Field("captionsScript", &SelectionScript::captionsScript)
        .Field("selectionMarkScript", &SelectionScript::selectionMarkScript)
        .Field("solarScript", &SelectionScript::solarScript)
        .Field("trajectory", &SelectionScript::trajectory)
        .Field("trajectories", &SelectionScript::trajectories);
}

// Registers the same component under three types, each with a callback reporting whether it still
// exists. The registered_ flag keeps a repeated call from registering twice, and OnDestroy takes
// back the same three, so a type added here has to be added there as well.
void SelectionScript::Awake() {
    if (!registered_) {
        ServiceInitializer::RegisterInstance<ISelection>(
            static_cast<ISelection*>(this), [self = Engine::Ref<SelectionScript>(this)] { return bool(self); });
        ServiceInitializer::RegisterInstance<ISelectionAim>(
            static_cast<ISelectionAim*>(this), [self = Engine::Ref<SelectionScript>(this)] { return bool(self); });
        ServiceInitializer::RegisterInstance<SelectionScript>(
            this, [self = Engine::Ref<SelectionScript>(this)] { return bool(self); });
        registered_ = true;
    }
    // The sky library and the camera read the one selection through this hook.
    Sky::DezOdirBase::Instance().GetSelectedObject.Set(
        [self = Engine::Ref<SelectionScript>(this)] { return self ? self->SelectedObject() : ObjectPtr(); });
}

// Fills only what is still empty, so services, cameras and callbacks assigned before Start are
// kept. A service that cannot be found leaves its pointer null, and the methods below test for
// that before use.
void SelectionScript::Start() {
    if (!objects) objects = ServiceInitializer::Instance<Sky::IObjects>();
    if (!skyObjectsInfoProvider) skyObjectsInfoProvider = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    if (!infoState) infoState = ServiceInitializer::Instance<InfoState>();
    if (skyViewer) {
        if (!observerCamera) observerCamera = skyViewer->ObserverCamera;
        if (!starCamera) starCamera = skyViewer->StarCamera;
        // The viewer receives a raw pointer while targets_ keeps ownership. Targets that someone
        // else installed are left alone, and OnDestroy withdraws the pointer only if it is still
        // this one.
        if (!skyViewer->Targets) {
            targets_ = std::make_unique<SelectedObjectTargets>([this] { return SelectedObject(); });
            skyViewer->Targets = targets_.get();
        }
    }
    // The satellite layer of the registry when no one hands in its own.
    if (!SatellitesOnScreen)
        SatellitesOnScreen = [] {
            std::vector<ObjectPtr> list;
            if (auto* layer = ServiceInitializer::Instance<SatellitesScript>())
                for (auto& satellite : layer->OnScreen()) list.push_back(satellite);
            return list;
        };
    if (!AddSatellite)
        AddSatellite = [](const ObjectPtr& object) {
            auto* layer = ServiceInitializer::Instance<SatellitesScript>();
            // Objects that are not satellites fail the cast and are ignored, as is everything when
            // no satellite layer is registered.
            if (auto satellite = std::dynamic_pointer_cast<Sky::Satellite>(object); layer && satellite)
                layer->AddSatellite(satellite);
        };
    // Boundaries handed in earlier through SetConstellationBoundaries are kept. Without an object
    // set nothing is built here, and GetConstellationFromBoundariesPoint tries again on demand.
    if (!constellationBoundaries_) PrepareBoundaries();
    if (solarScript) {
        // The solar layer makes its camera adapter in its own Start, which may come later.
        Engine::Transform* parent = trajectories ? trajectories.get() : solarScript->transform();
        SelectionTrajectories::Bind(
            *this, [solar = solarScript]() -> const Sky::IViewer* { return solar ? solar->Viewer().get() : nullptr; },
            trajectory, parent);
    }
    if (!GetStar) {
        // Turns a position in the star meshes into a catalogue object. A negative id means there
        // is no star at that place, while 0 counts as a valid id.
        GetStar = [this](int buffer, int index) -> ObjectPtr {
            if (!objects || !starsScript) return nullptr;
            const int id = starsScript->StarIdAt(buffer, index);
            return id < 0 ? nullptr : objects->SkyObject(SkyObjectType::Star, id);
        };
    }
}

void SelectionScript::OnDestroy() {
    // The viewer's raw pointer has to go before targets_ is destroyed with this component. It
    // comes ahead of the registered_ test because it does not depend on the service registration.
    if (targets_ && skyViewer && skyViewer->Targets == targets_.get()) skyViewer->Targets = nullptr;
    if (!registered_) return;
    ServiceInitializer::UnregisterInstance<ISelection>(this);
    ServiceInitializer::UnregisterInstance<ISelectionAim>(this);
    ServiceInitializer::UnregisterInstance<SelectionScript>(this);
    registered_ = false;
}

// Searches in two passes: own names and titles over every kind first, then short titles,
// designations and nicknames. An object whose title is the wanted text therefore wins over one
// that merely has it as a nickname, whatever their kinds. Within a pass the first match in search
// order is returned, and null means nothing matched.
ObjectPtr SelectionScript::FindByName(const std::string& name) const {
    if (!objects) return nullptr;
    // Letter case and spaces ignored: "m 31" is "M31".
    auto fold = [](const std::string& s) {
        std::string out;
        for (char c : s)
            if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string wanted = fold(name);
    // A blank name has to stop here. Missing titles fold to an empty text through value_or, so an
    // empty wanted text would match the first object that lacks a title.
    if (wanted.empty()) return nullptr;
    using Info = Sky::ISkyObjectsInfoProviderExtensions;
    auto* info = skyObjectsInfoProvider;
    auto titled = [&](const Sky::SkyObject* o) {
        return fold(o->name) == wanted || fold(Info::GetEnglishTitle(info, o).value_or("")) == wanted ||
               fold(Info::GetTitle(info, o).value_or("")) == wanted;
    };
    // The other names the search knows an object by: its short title, catalogue designations, nicknames.
    auto designated = [&](const Sky::SkyObject* o) {
        if (fold(Info::GetShortTitle(info, o).value_or("")) == wanted) return true;
        for (const auto& list : {Info::GetAlternativeNames(info, o), Info::GetSpecialNames(info, o)})
            if (list)
                for (const auto& text : *list)
                    if (fold(text) == wanted) return true;
        return false;
    };
    // Fetched once for both passes, since the callback may build a new list on each call.
    std::vector<ObjectPtr> satellites;
    if (SatellitesOnScreen) satellites = SatellitesOnScreen();
    for (bool byDesignation : {false, true}) {
        auto matches = [&](const Sky::SkyObject* o) { return byDesignation ? designated(o) : titled(o); };
        for (auto& body : objects->SolarObjects())
            if (body && matches(body.get())) return body;
        // Stars go last among the designations: there are many of them, and most designations are not theirs.
        std::vector<SkyObjectType> kinds{SkyObjectType::DeepSpace, SkyObjectType::Constellation,
                                         SkyObjectType::MeteorShower, SkyObjectType::UFO};
        // Stars lead in the title pass and close the designation pass. The list is rebuilt for
        // each pass, so the insertion does not pile up.
        kinds.insert(byDesignation ? kinds.end() : kinds.begin(), SkyObjectType::Star);
        for (SkyObjectType kind : kinds)
            for (auto& o : objects->SkyObjects(kind))
                if (o && matches(o.get())) return o;
        for (auto& satellite : satellites)
            if (satellite && matches(satellite.get())) return satellite;
    }
    return nullptr;
}

// Does its work once and then returns at the first line on later frames. If framesSeen_ begins at
// 0, the first two calls only count and the third makes the selection.
void SelectionScript::Update() {
    if (startSelectionDone_) return;
    const auto& wanted = SkyStartOptions::Current().select;
    // A few frames first, so the sky's layers have placed their objects.
    if (!wanted || ++framesSeen_ < 3) {
        if (!wanted) startSelectionDone_ = true;
        return;
    }
    // Set before the attempt, so a name that is not found is logged once and not tried again every
    // frame.
    startSelectionDone_ = true;
    float x = 0, y = 0;
    char tail = 0;
    // The trailing %c tells a coordinate pair from a name. "100,200" converts two values and
    // counts as a tap, "100,200x" converts three and "47 Tuc" only one, so both of those go to the
    // name search.
    if (std::sscanf(wanted->c_str(), "%f,%f%c", &x, &y, &tail) == 2) {
        // Start coordinates count from the screen's corner, while OnClick expects them from the
        // centre. On a screen of 1000 by 2000 the pair "500,1000" becomes (0, 0).
        OnClick(Engine::Vector2(x - Engine::Screen::width() / 2.0f, y - Engine::Screen::height() / 2.0f));
        return;
    }
    auto object = FindByName(*wanted);
    if (!object) {
        Engine::Debug::LogError("SelectionScript.Update: no object named '" + *wanted + "' to select");
        return;
    }
    SelectedObject(object);
    // Brought into view at the present zoom, as a panel's pick would be; a start
    // view's narrower field, held at the unselected floor until now, is let through.
    if (!skyViewer) return;
    float scale = skyViewer->Scale();
    // The larger scale wins, so a start view can only zoom in further than the present scale,
    // never out.
    if (const auto& view = SkyStartOptions::Current().view)
        scale = std::max(scale, SkyViewerScript::ScaleByFov(view->fov));
    skyViewer->SetObserverCamera(object, scale, std::function<void()>());
}

// Replaces the lookup that PrepareBoundaries would build. Passing null brings that one back at the
// next query, provided there is an object set.
void SelectionScript::SetConstellationBoundaries(std::shared_ptr<Sky::ConstellationBoundaryCollection> boundaries) {
    constellationBoundaries_ = std::move(boundaries);
}

ObjectPtr SelectionScript::SelectedObject() const { return selected_ ? selected_->Obj : nullptr; }

// An object takes the same route as a tapped one, including sound and trajectory. Null clears the
// selection directly and raises the event even if nothing was selected, but leaves the mark's
// alpha as it was.
void SelectionScript::SelectedObject(ObjectPtr object) {
    if (object) {
        SetSelectedObject(SearchSelectionObject{std::move(object), 0, 0});
        return;
    }
    // The trajectory has to be hidden before the reset, because the call needs the object that is
    // about to be dropped. In info mode the trajectory is left in place.
    if (selected_ && !InfoMode() && HideTrajectory) HideTrajectory(selected_->Obj);
    selected_.reset();
    SelectionChanged.Raise(nullptr);
}

Sky::SkyObjectType SelectionScript::SelectedObjectType() const {
    return selected_ && selected_->Obj ? selected_->Obj->type() : SkyObjectType::None;
}

// Gives 0 when nothing is selected, which can also be a real id, so test SelectedObject or
// SelectedObjectType to learn whether there is a selection.
std::int32_t SelectionScript::SelectedId() const { return selected_ && selected_->Obj ? selected_->Obj->id() : 0; }

bool SelectionScript::InfoMode() const { return infoState && infoState->IsInfoMode; }
bool SelectionScript::InfoAnimating() const { return infoState && infoState->IsAnimating; }
double SelectionScript::Jd() const { return skyViewer ? skyViewer->Jd() : 0.0; }
// The factor for the pick distances in this class. At a value of 2, a limit written as 10 * ps is
// 20 pixels.
float SelectionScript::Ps() const { return Utils::PixelScale(1); }

float SelectionScript::MarkAlpha() const {
    return selectionMarkScript ? selectionMarkScript->externSettedAlpha : ownMarkAlpha_;
}

// Writes both places, so the own copy can answer the getter when no mark script is attached. With
// a script attached its value is the one that counts, including changes made to it elsewhere.
void SelectionScript::MarkAlpha(float value) {
    ownMarkAlpha_ = value;
    if (selectionMarkScript) selectionMarkScript->externSettedAlpha = value;
}

// Takes a point in pixels from the screen centre. Info captions are asked first, then sky
// captions, then the objects themselves, so a label wins over whatever lies behind it. Without the
// three cameras and the viewer the tap is dropped.
void SelectionScript::OnClick(Engine::Vector2 p) {
    if (!observerCamera || !starCamera || !hudCamera || !skyViewer) return;
    if (selected_ && !InfoMode() && HideTrajectory) HideTrajectory(selected_->Obj);
    ObjectPtr tapped;
    if (InfoMode() && InfoCaptionHit) tapped = InfoCaptionHit(p);
    if (!tapped && captionsScript) tapped = CaptionHit(p);
    if (!tapped) tapped = ObjectByScreenPosition(p);
    const ObjectPtr info = InfoObject ? InfoObject() : nullptr;
    // Tapping the current pick again falls through to the clearing code below, as does tapping the
    // info object or empty sky. That makes a second tap on the same object undo the first.
    if (tapped && tapped != info && tapped != SelectedObject()) {
        SetSelectedObject(SearchSelectionObject{tapped, 0, 0});
        if (TryToShowInterstitial) TryToShowInterstitial("SelectObject");
        return;
    }
    // Info mode returns to its own object instead of ending with no selection.
    if (InfoMode() && info) SetSelectedObject(SearchSelectionObject{info, 0, 0});
    else SetSelectedObject(std::nullopt);
    // Has to follow SetSelectedObject, which ends by setting the alpha to 1. In the other order
    // the mark would stay visible after the selection was cleared.
    MarkAlpha(0.0f);
}

// Tests the tap against each caption's box, widened by a margin on all sides. There is no early
// exit, so of several overlapping captions the last one in the list is returned. Nearly
// transparent captions do not count.
ObjectPtr SelectionScript::CaptionHit(Engine::Vector2 p) {
    if (!captionsScript || !skyViewer) return nullptr;
    const float margin = 5.0f * Ps();
    ObjectPtr hit;
    for (const auto& [object, caption] : captionsScript->Captions()) {
        if (!caption || !object || caption->Alpha() <= 0.1f) continue;
        // A planet's caption answers only while the planet itself can be picked, under the same
        // two conditions that NearestSolar applies.
        if (object->type() == SkyObjectType::Planet) {
            auto* body = dynamic_cast<Sky::SolarObject*>(object.get());
            if (!body || !body->IsSelectable || !skyViewer->IsVisible(object, Jd())) continue;
        }
        const Engine::Vector2 size = caption->size;
        const float left = caption->position.x - size.x / 2 - margin;
        const float bottom = caption->position.y - size.y / 2 - margin;
        // The position is the middle of the box. A caption of 100 by 20 at (0, 0) with a margin of
        // 5 accepts x from -55 up to 55 and y from -15 up to 15, without the upper ends.
        if (left <= p.x && p.x < left + size.x + 2 * margin && bottom <= p.y && p.y < bottom + size.y + 2 * margin) {
            Engine::Debug::Log(caption->Text() + " hit");
            hit = object;
        }
    }
    return hit;
}

// Preset to z = -1 and depth 0, so a missing object, viewer or navigator looks the same to callers
// as an object behind the observer. Depth is the squared distance, which is enough for telling
// which of two objects is nearer, and it is filled in only for objects in front.
void SelectionScript::CalcObjectScreenPositionAndDepth(const ObjectPtr& object, Vector3D& screen, float& depth) {
    screen = Vector3D(0, 0, -1);
    depth = 0;
    if (!object || !skyViewer) return;
    auto navigator = Sky::DezOdirBase::Navigator();
    if (!navigator) return;
    const double jd = Jd();
    screen = skyViewer->WorldToScreenCenteredPoint(object->GetDirection(skyViewer->Position(), jd, *navigator));
    // The mirrored view swaps left and right, so x is negated to compare with the tap on the
    // picture as shown.
    if (skyViewer->IsTelescopeMirrorModeActive()) screen.x = -screen.x;
    if (screen.z > 0)
        depth = static_cast<float>((object->GetPosition(jd, *navigator) - skyViewer->Position()).sqrMagnitude());
}

// The finger variant: objects answer by their drawn size where they have one, and the
// constellation at the view centre is discarded.
ObjectPtr SelectionScript::ObjectByScreenPosition(Engine::Vector2 p) {
    std::shared_ptr<Sky::Constellation> constellation;
    return HitTest(p, false, constellation);
}

// The aiming variant: mostly wider radii, no search of constellation figures, and the
// constellation at the view centre as the answer when no object is found.
ObjectPtr SelectionScript::ObjectByScreenPosition(Engine::Vector2 p,
                                                  std::shared_ptr<Sky::Constellation>& constellation) {
    return HitTest(p, true, constellation);
}

ObjectPtr SelectionScript::ObjectCaptionByScreenPosition(Engine::Vector2) {
    // Not offered by the tap selection; answering none keeps a caller's frame whole.
    Engine::Debug::LogError("SelectionScript.ObjectCaptionByScreenPosition: not supported, answering none");
    return nullptr;
}

// Strictly nearer, so on a tie the earlier find stays and the order of the searches in HitTest
// decides. An empty candidate never wins.
bool SelectionScript::Better(const std::optional<SearchSelectionObject>& candidate,
                             const std::optional<SearchSelectionObject>& best) {
    return candidate && (!best || candidate->Distance < best->Distance);
}

// Runs the searches in order of precedence and keeps the nearest find in best. A Distance of 0
// means the point lies within the object's pick radius, and such a direct hit shuts out several of
// the later searches. The constellation output is null until it is filled from the view centre
// near the end, and stays null without a viewer.
ObjectPtr SelectionScript::HitTest(Engine::Vector2 p, bool smartAim,
                                   std::shared_ptr<Sky::Constellation>& constellation) {
    constellation = nullptr;
    if (!skyViewer) return nullptr;
    const float ps = Ps();
    std::optional<SearchSelectionObject> best;
    // Set by a direct hit on a mission or satellite. It skips the solar and seasonal searches, so
    // a satellite passing in front of the Moon is picked and not the Moon.
    bool toConstellations = false;
    // Missions in info mode: the info captions are not part of the sky yet, so the nearest visible mission answers.
    if (!smartAim && InfoMode() && !InfoAnimating() && Missions) {
        if (auto mission = Nearest(
                Missions(), p, [ps](const ObjectPtr&, float) { return 32 * ps; }, nullptr)) {
            best = mission;
            toConstellations = best->Distance <= 0;
        }
    }
    if (!best) {
        if (auto satellite = NearestSatellite(p, smartAim)) {
            best = satellite;
            toConstellations = best->Distance <= 0;
        }
    }
    if (!toConstellations) {
        if (auto solar = NearestSolar(p, smartAim); Better(solar, best)) best = solar;
        if (!(best && best->Distance <= 0)) {
            if (auto seasonal = NearestSeasonal(p, smartAim); Better(seasonal, best)) best = seasonal;
        }
    }
    if (!smartAim && (!best || best->Distance > 0)) {
        auto figure = NearestConstellation(p);
        if (Better(figure, best)) best = figure;
        // Comes before the star and deep sky searches, so a tap within 32 * ps of the pick clears
        // it instead of jumping to a faint neighbour. OnClick does the clearing when it gets its
        // own selection back, or the info object in info mode.
        if (!figure && !best && selected_) {
            // Empty sky close to the current pick answers the pick, so the tap clears it.
            Vector3D screen;
            float depth = 0;
            CalcObjectScreenPositionAndDepth(selected_->Obj, screen, depth);
            if (depth > 0 && PointDistance(screen, p) < 32 * ps) {
                constellation = ConstellationAtViewCentre();
                const ObjectPtr info = InfoObject ? InfoObject() : nullptr;
                return InfoMode() && info ? info : selected_->Obj;
            }
        }
    }
    if (!InfoMode() && !InfoAnimating()) {
        if (!smartAim) {
            // Nearest returns nothing farther away than 10 * ps, so a find from the searches above
            // ends the matter here. Deep sky objects and stars get their turn only when best is
            // still empty.
            if (!(best && best->Distance <= 10 * ps)) {
                if (auto dso = NearestDeepSky(p, false); Better(dso, best)) best = dso;
                // A star under the finger also beats a nebula whose disc holds the tap: the
                // catalogue's largest nebulae span whole constellations and would hide every star.
                auto star = CalcNearestStarObject(p, {0, Sky::StarsScript::MinSelectionRadius(), 16 * ps});
                // Better alone would leave the nebula in place when both distances are 0, since 0
                // is not less than 0. A star that is 3 pixels away from the tap still loses to a
                // nebula that contains it.
                const bool starInNebula = star && best && star->Distance <= 0 && best->Distance <= 0 &&
                                          best->Obj->type() == SkyObjectType::DeepSpace;
                if (Better(star, best) || starInNebula) best = star;
            }
        } else if (!best) {
            // Aiming goes by order and not by distance: an ordinary star first, then a star of the
            // aimed constellation within a wider radius, and a deep sky object last.
            best = CalcNearestStarObject(p, {12 * ps, 1 * ps, 16 * ps});
            if (!best) best = CalcNearestStarObjectInAimedConstellation(p, 30 * ps);
            if (!best) best = NearestDeepSky(p, true);
        }
    }
    // Taken from the direction of view and not from p, so it is the same wherever the tap or aim
    // falls.
    constellation = ConstellationAtViewCentre();
    if (smartAim && !best) return constellation;
    return best ? best->Obj : nullptr;
}

// Finds the best object in a list by screen distance less the radius that detect returns. With a
// radius of 20, a tap 25 pixels away gives 5 and one 18 pixels away gives 0. The optional minimum
// returns the smallest half size that may be picked. Null entries and objects not in front of the
// observer are skipped.
std::optional<SelectionScript::SearchSelectionObject> SelectionScript::Nearest(const std::vector<ObjectPtr>& list,
                                                                               Engine::Vector2 p, const Radius& detect,
                                                                               const Radius& minimum) {
    std::optional<SearchSelectionObject> candidate;
    const float ps = Ps();
    const double jd = Jd();
    for (const ObjectPtr& object : list) {
        if (!object) continue;
        Vector3D screen;
        float depth = 0;
        CalcObjectScreenPositionAndDepth(object, screen, depth);
        if (depth <= 0) continue;
        const float half = skyViewer->PixelSize(object, jd) / 2;
        float d = kFar;
        // An object below the minimum keeps kFar and is dropped by the limit on the next lines.
        if (!(minimum && half < minimum(object, half)))
            d = std::max(0.0f, PointDistance(screen, p) - detect(object, half));
        // Near misses within 10 * ps compete by distance. A direct hit replaces any near miss, and
        // among direct hits the smaller depth wins, with the earlier one kept when depths are
        // equal.
        if (d != 0) {
            if (d <= 10 * ps && (!candidate || d < candidate->Distance))
                candidate = SearchSelectionObject{object, d, depth};
        } else if (!(candidate && candidate->Distance == 0 && candidate->Depth <= depth)) {
            // Of the objects under the tap the one nearest the observer wins.
            candidate = SearchSelectionObject{object, 0, depth};
        }
    }
    return candidate;
}

// Runs while satellites are shown, or while one is selected even though the layer is hidden. A
// finger has to meet the satellite's own size, whereas aiming uses a fixed radius of 18 * ps.
std::optional<SelectionScript::SearchSelectionObject> SelectionScript::NearestSatellite(Engine::Vector2 p,
                                                                                        bool smartAim) {
    const bool selectedSatellite = SelectedObjectType() == SkyObjectType::Satellite;
    if (!SatellitesOnScreen || !(States::isSatellitesVisible || selectedSatellite)) return std::nullopt;
    std::vector<ObjectPtr> list;
    const double jd = Jd();
    for (auto& satellite : SatellitesOnScreen()) {
        if (!satellite) continue;
        // An optional filter of the viewer; when it is not set, every satellite passes.
        if (skyViewer->SatelliteValid && !skyViewer->SatelliteValid(*satellite, jd)) continue;
        // With satellites hidden only the picked one can be picked again.
        if (!States::isSatellitesVisible && satellite->id() != SelectedId()) continue;
        list.push_back(satellite);
    }
    const float ps = Ps();
    return Nearest(
        list, p, [=](const ObjectPtr&, float half) { return smartAim ? 18 * ps : half; }, nullptr);
}

std::optional<SelectionScript::SearchSelectionObject> SelectionScript::NearestSolar(Engine::Vector2 p, bool smartAim) {
    if (!objects) return std::nullopt;
    std::vector<ObjectPtr> list;
    const double jd = Jd();
    for (auto& body : objects->SolarObjects()) {
        if (!body || !body->IsSelectable) continue;
        ObjectPtr object = body;
        if (!skyViewer->IsVisible(object, jd)) continue;
        list.push_back(std::move(object));
    }
    const float ps = Ps();
    return Nearest(
        list, p, [=](const ObjectPtr&, float half) { return smartAim ? 18 * ps + half : half; },
        [=](const ObjectPtr& o, float) { return smartAim && !IsSmallBody(o->type()) ? 2 * ps : 0.0f; });
}

std::optional<SelectionScript::SearchSelectionObject> SelectionScript::NearestSeasonal(Engine::Vector2 p,
                                                                                       bool smartAim) {
    // The seasonal object is an extra interface that an object set may or may not implement. The
    // cast gives null when it does not, and also when objects is null.
    auto* seasonal = dynamic_cast<Sky::ISantaObjects*>(objects);
    if (!seasonal || !seasonal->Santa()) return std::nullopt;
    const float ps = Ps();
    return Nearest(
        {seasonal->Santa()}, p, [=](const ObjectPtr&, float half) { return smartAim ? 18 * ps : half; }, nullptr);
}

// Figures can be picked only while their lines or images are switched on and their scene objects
// are active.
std::optional<SelectionScript::SearchSelectionObject> SelectionScript::NearestConstellation(Engine::Vector2 p) {
    if (!(States::isConstellationLinesVisible || States::isConstellationImageVisible)) return std::nullopt;
    if (!constellationScript || !constellationScript->sceneObject()->activeInHierarchy()) return std::nullopt;
    std::vector<ObjectPtr> list;
    for (auto& [constellation, scene] : constellationScript->SceneObjects)
        if (constellation && scene && scene->sceneObject()->activeInHierarchy()) list.push_back(constellation);
    const float ps = Ps();
    return Nearest(
        list, p, [=](const ObjectPtr&, float half) { return std::min(32 * ps, half); }, nullptr);
}

std::optional<SelectionScript::SearchSelectionObject> SelectionScript::NearestDeepSky(Engine::Vector2 p,
                                                                                      bool smartAim) {
    if (!objects) return std::nullopt;
    std::vector<ObjectPtr> list;
    const double jd = Jd();
    for (auto& object : objects->SkyObjects(SkyObjectType::DeepSpace))
        if (skyViewer->IsVisible(object, jd)) list.push_back(object);
    const float ps = Ps();
    return Nearest(
        list, p, [=](const ObjectPtr&, float half) { return smartAim ? 18 * ps + half : half; },
        [=](const ObjectPtr&, float) { return smartAim ? 2 * ps : 0.0f; });
}

// Lets the star search accept stars beyond the magnitude limit if they belong to the nearest
// constellation's figure. Images shown without lines switch this off.
bool SelectionScript::InNearestFigure(int buffer, int index) {
    if (States::isConstellationImageVisible && !States::isConstellationLinesVisible) return false;
    if (!constellationScript || !constellationScript->Nearest()) return false;
    auto* graph = constellationScript->StarGraph(constellationScript->Nearest().get());
    if (!graph) return false;
    auto star = std::dynamic_pointer_cast<Sky::Star>(GetStar ? GetStar(buffer, index) : nullptr);
    return star && graph->Contains(*star);
}

// Searches the star meshes directly, without making an object for each star. It discards most
// stars by direction, projects the remaining ones to the screen, and resolves only the winner
// through GetStar. Buffers 0 and 1 carry a size for each star, while later buffers share one
// radius.
std::optional<SelectionScript::SearchSelectionObject> SelectionScript::CalcNearestStarObject(Engine::Vector2 p,
                                                                                             const StarRadii& radii) {
    if (!starsScript || !starsScript->sceneObject()->activeInHierarchy() || !skyViewer) return std::nullopt;
    const double tan = skyViewer->Tan(), halfH = Engine::Screen::height() / 2.0;
    if (!(halfH > 0)) return std::nullopt;
    // Turns the tap into a direction in the sky. At the top edge p.y equals halfH, so y becomes
    // tan; z is 1, and the viewer's rotation carries the vector into the frame of the star
    // directions.
    const Vector3D tap = (skyViewer->Rotation() * Vector3D(p.x * tan / halfH, p.y * tan / halfH, 1)).normalized();
    const Engine::Vector3 tapF(static_cast<float>(tap.x), static_cast<float>(tap.y), static_cast<float>(tap.z));
    // The tolerance is radii.extra pixels converted by the field of view per pixel. It is squared
    // so the loop can compare squared distances between directions and needs no square root per
    // star.
    const double coarse = radii.extra * skyViewer->FieldOfView() / Engine::Screen::height();
    const float T = static_cast<float>(coarse * coarse);
    const float limit = Sky::StarsScript::Limit(0, States::magnitude, skyViewer->Scale());
    const float w2 = Engine::Screen::width() / 2.0f, h2 = Engine::Screen::height() / 2.0f;
    int bestBuffer = -1, bestIndex = -1;
    float bestD = kFar;
    // The two lists run in parallel, so the loop ends with the shorter one.
    for (std::size_t i = 0; i < starsScript->stars.size() && i < starsScript->starMeshes.size(); ++i) {
        const auto& buffer = starsScript->stars[i];
        const auto& mesh = starsScript->starMeshes[i];
        if (!buffer || !mesh || !buffer->sceneObject()->activeInHierarchy()) continue;
        const int b = static_cast<int>(i);
        const float s = buffer->scale;
        const float R = starsScript->RadiusScale(b, States::magnitude, skyViewer->Scale());
        if (b > 1 && R < radii.minimum) continue;
        // The CPU copy in place: vertex 4k is the star's direction, normal 4k its
        // magnitude in z, second channel 4k+2 its size factor in x.
        const auto& vertices = mesh->vertices();
        const auto& normals = mesh->normals();
        const auto& uv2 = mesh->uv2();
        const int count =
            i < starsScript->starCounts.size() ? starsScript->starCounts[i] : static_cast<int>(vertices.size() / 4);
        // Each star takes four vertices, and the loop reads entries 4k and 4k + 2. Clamping to the
        // shorter array keeps both in range even if the stored count is larger: 4000 vertices with
        // 3996 size entries give at most 999 stars.
        const int n = std::min<int>(count, static_cast<int>(std::min(vertices.size(), uv2.size()) / 4));
        for (int k = 0; k < n; ++k) {
            const Engine::Vector3& v = vertices[4 * k];
            const float f = uv2[4 * k + 2].x;
            // Leaving the loop, not just skipping the star, relies on the stars being ordered by
            // falling size factor. In any other order, larger stars further on would be missed.
            if (b <= 1 && s * f < radii.minimum) break;
            const float dx = v.x - tapF.x, dy = v.y - tapF.y, dz = v.z - tapF.z;
            if (dx * dx + dy * dy + dz * dz > T) continue;
            const Vector3D screen = skyViewer->WorldToScreenCenteredPoint(Vector3D(v.x, v.y, v.z));
            if (screen.z <= 0 || std::fabs(screen.x) >= w2 || std::fabs(screen.y) >= h2) continue;
            const float radius = b <= 1 ? Sky::StarsScript::FirstShaderRadius(s * f) : R;
            // A positive detect radius replaces the drawn one. A star 20 pixels away is at
            // distance 0 with a detect radius of 24, but at 15 with a drawn radius of 5.
            const float d = std::max(0.0f, PointDistance(screen, p) - (radii.detect > 0 ? radii.detect : radius));
            // On equal distances the star met first stays, so lower buffers have precedence when
            // several stars lie under the tap.
            if (!(d <= radii.extra && d < bestD)) continue;
            if (b <= 1) {
                const float magnitude = 4 * k < static_cast<int>(normals.size()) ? normals[4 * k].z : 100.0f;
                // The figure test comes last because it has to look up the star object, so it runs
                // only for stars that are already the nearest yet fail the magnitude limit.
                if (!(limit <= 0.5f * Sky::StarQuad::MagnitudeIndex(magnitude)) && !InNearestFigure(b, k)) continue;
            }
            bestD = d;
            bestBuffer = b;
            bestIndex = k;
        }
    }
    if (bestBuffer < 0 || !GetStar) return std::nullopt;
    ObjectPtr star = GetStar(bestBuffer, bestIndex);
    if (!star) return std::nullopt;
    // Carries a fixed depth, as no distance to the observer is worked out for stars here.
    return SearchSelectionObject{std::move(star), bestD, kFarDepth};
}

// Measures to the star's centre without subtracting a radius, and applies no limit on size or
// magnitude, so faint stars of the aimed figure are found as well. A star exactly at aimRadius is
// not accepted.
std::optional<SelectionScript::SearchSelectionObject>
SelectionScript::CalcNearestStarObjectInAimedConstellation(Engine::Vector2 p, float aimRadius) {
    if (!constellationScript || !constellationScript->AimedConstellation()) return std::nullopt;
    auto* graph = constellationScript->StarGraph(constellationScript->AimedConstellation().get());
    const auto* stars = graph ? graph->GetStars() : nullptr;
    if (!stars) return std::nullopt;
    std::optional<SearchSelectionObject> best;
    for (const auto& star : *stars) {
        Vector3D screen;
        float depth = 0;
        CalcObjectScreenPositionAndDepth(star, screen, depth);
        if (screen.z <= 0) continue;
        const float d = PointDistance(screen, p);
        if (d < aimRadius && (!best || d < best->Distance)) best = SearchSelectionObject{star, d, kFarDepth};
    }
    return best;
}

std::shared_ptr<Sky::Constellation> SelectionScript::ConstellationAtViewCentre() {
    if (!skyViewer) return nullptr;
    const auto [ra, dec] = Sky::SkyUtils::WorldToRaDec(skyViewer->Forward());
    return GetConstellationFromBoundariesPoint(Engine::Vector2(static_cast<float>(ra), static_cast<float>(dec)));
}

void SelectionScript::PrepareBoundaries() {
    // Only with an object set: the lookup names its lines by the set's constellations.
    if (!objects) return;
    auto* set = objects;
    // The callback keeps a plain pointer to the object set, so the set has to remain alive for as
    // long as the collection may ask for names.
    auto boundaries = std::make_shared<Sky::ConstellationBoundaryCollection>([set] {
        std::vector<std::pair<std::string, std::int32_t>> names;
        if (!set) return names;
        for (auto& o : set->SkyObjects(SkyObjectType::Constellation)) names.emplace_back(o->name, o->id());
        return names;
    });
    boundaries->Prepare(false, true);
    // Stored only after Prepare has returned, so the member never refers to a collection that has
    // not been through it.
    constellationBoundaries_ = std::move(boundaries);
}

// Builds the boundaries at the first query if Start had no object set yet. Null covers a missing
// set, a point for which no constellation is found, and an id that does not belong to a
// constellation.
std::shared_ptr<Sky::Constellation> SelectionScript::GetConstellationFromBoundariesPoint(Engine::Vector2 raDec) {
    if (!objects) return nullptr;
    if (!constellationBoundaries_) PrepareBoundaries();
    if (!constellationBoundaries_) return nullptr;
    const auto id = constellationBoundaries_->CalcConstellationFromPoint(raDec);
    if (!id) return nullptr;
    return std::dynamic_pointer_cast<Sky::Constellation>(objects->SkyObject(SkyObjectType::Constellation, *id));
}

// Only satellites and missions are told apart by id: 25544 gives "ISS", 37820 gives "Tiangong" and
// other ids "Satellites". A star with the id 25544 still gives "Stars".
std::string SelectionScript::SoundCategory(SkyObjectType type, std::int32_t id) {
    switch (type) {
    case SkyObjectType::Star:
    case SkyObjectType::MeteorShower:
    case SkyObjectType::Asteroid:
    case SkyObjectType::Dwarf:
    case SkyObjectType::Comet: return "Stars";
    case SkyObjectType::Planet: return "Planets";
    case SkyObjectType::Constellation: return "Constellations";
    case SkyObjectType::DeepSpace: return "DSO";
    case SkyObjectType::Satellite:
    case SkyObjectType::Mission: return id == 25544 ? "ISS" : id == 37820 ? "Tiangong" : "Satellites";
    default: return "";
    }
}

// Stores or clears the selection and tells the listeners. Log entries and sound are for a change
// of object, compared by pointer, while the event is raised on every call, including a repeat of
// the same pick or a clearing.
void SelectionScript::SetSelectedObject(std::optional<SearchSelectionObject> o) {
    const bool isNew = o && o->Obj && (!selected_ || selected_->Obj != o->Obj);
    // Picking the selected object again brings back a trajectory that has been hidden in the
    // meantime, as OnClick does at the start of a tap.
    const bool trajectoryMissing = o && o->Obj && HasTrajectory && !HasTrajectory(o->Obj);
    if (isNew) {
        const ObjectPtr& object = o->Obj;
        const std::string tag =
            Sky::ISkyObjectsInfoProviderExtensions::GetAnalyticsTag(skyObjectsInfoProvider, object.get()).value_or("");
        Metrics::Analytics::LogEvent("Object", "Select", Metrics::AnalyticsParameters{{"Tag", tag}});
        Metrics::CrashReportHelper::SetCustomKey("selectedObject", tag);
        Engine::Debug::Log("SelectObject: " + tag + " type: " + std::to_string(static_cast<int>(object->type())) +
                           " id: " + std::to_string(object->id()));
        if (object->type() == SkyObjectType::Satellite && AddSatellite) AddSatellite(object);
        // Assigned before the event is raised, so listeners that read SelectedObject already get
        // the new object.
        selected_ = o;
        if (auto* audio = ServiceInitializer::Instance<IAudio>())
            audio->PlayOneOfCategory(SoundCategory(object->type(), object->id()));
        SelectionChanged.Raise(object);
    } else {
        // A request without an object is stored as no selection, so a filled selected_ set here
        // has a non-null Obj, which the trajectory and hit test code relies on.
        selected_ = o && o->Obj ? o : std::nullopt;
        SelectionChanged.Raise(selected_ ? selected_->Obj : nullptr);
    }
    MarkAlpha(1.0f);
    // Either of the first two flags implies that o holds an object, which is why the lines below
    // can use o->Obj without another test.
    if (!(isNew || trajectoryMissing) || !States::isTrajectoryEnabled || !ShowTrajectory) return;
    const ObjectPtr info = InfoObject ? InfoObject() : nullptr;
    // The object that info mode is about gets no trajectory there; other objects picked in that
    // mode still do.
    if (InfoMode() && o->Obj == info) return;
    const std::string mainTag =
        Sky::ISkyObjectsInfoProviderExtensions::GetMainTag(skyObjectsInfoProvider, o->Obj.get()).value_or("");
    ShowTrajectory(o->Obj, mainTag, Jd());
}

} // namespace Morvane::Noctilo

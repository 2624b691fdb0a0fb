#pragma once
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Selection/ISelectionAim.h"
#include "app/Objects/Selection/ISelectionConstellationBoundaryMatcher.h"
#include "common/Utils/Event.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/Data/SkyObjectType.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Template;
class Transform;
} // namespace Engine

namespace Morvane::Sky {
class ConstellationBoundaryCollection;
class IObjects;
class ISkyObjectsInfoProvider;
class StarsScript;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class CaptionsScript;
class ConstellationsScript;
class InfoState;
class SelectedObjectTargets;
class SelectionMarkScript;
class SkyViewerScript;
class SolarScript;

// The sky view's one selection. A tap asks the captions first, then each kind of
// object in a fixed order for its nearest one within its own screen radius; the
// pick is stored, logged, announced and sounded, and a second tap on it (or on
// empty sky near it) clears it. The same hit test with wider radii serves the
// aiming aid. Distances are screen pixels; ps is the large interface's pixel
// scale; screen-centred points have x right, y up, z +1 in front and -1 behind.
// The layers it consults (missions, the satellite layer, the trajectory manager,
// the info panel's object, the ads host) come in as hooks, so that the script does
// not depend on them; an unset hook offers nothing. Main thread only.
class SelectionScript : public Engine::Component,
                        public ISelection,
                        public ISelectionAim,
                        public ISelectionConstellationBoundaryMatcher {
public:
    struct SearchSelectionObject {
        std::shared_ptr<Sky::SkyObject> Obj;
        // From the tap to the object's edge; 0 inside its radius.
        float Distance = 0;
        // Squared distance from the observer camera; the largest float for stars.
        float Depth = 0;
    };
    static constexpr float kFarDepth = std::numeric_limits<float>::max();

    Engine::Ref<Engine::Camera> observerCamera, starCamera, hudCamera;
    Engine::Ref<SkyViewerScript> skyViewer;
    Engine::Ref<ConstellationsScript> constellationScript;
    Engine::Ref<Sky::StarsScript> starsScript;
    Engine::Ref<CaptionsScript> captionsScript;
    Engine::Ref<SelectionMarkScript> selectionMarkScript;
    // The paths of picks: drawn about the solar layer's camera, from the line
    // template, under `trajectories` (the solar layer's node when unset).
    Engine::Ref<SolarScript> solarScript;
    std::shared_ptr<const Engine::Template> trajectory;
    Engine::Ref<Engine::Transform> trajectories;
    // From the registry when unset.
    Sky::IObjects* objects = nullptr;
    Sky::ISkyObjectsInfoProvider* skyObjectsInfoProvider = nullptr;
    InfoState* infoState = nullptr;

    // Satellites drawn on screen, and the hand-over of a picked one to their layer.
    std::function<std::vector<std::shared_ptr<Sky::SkyObject>>()> SatellitesOnScreen;
    std::function<void(const std::shared_ptr<Sky::SkyObject>&)> AddSatellite;
    // Missions of the object set the camera reports visible.
    std::function<std::vector<std::shared_ptr<Sky::SkyObject>>()> Missions;
    // The info card's labelled object under a screen-centred point, asked first in info mode.
    std::function<std::shared_ptr<Sky::SkyObject>(Engine::Vector2)> InfoCaptionHit;
    // The object the info view shows (in info mode taps fall back to it).
    std::function<std::shared_ptr<Sky::SkyObject>()> InfoObject;
    // Trajectories: hide with animation, whether one exists, show one for a date.
    std::function<void(const std::shared_ptr<Sky::SkyObject>&)> HideTrajectory;
    std::function<bool(const std::shared_ptr<Sky::SkyObject>&)> HasTrajectory;
    std::function<void(const std::shared_ptr<Sky::SkyObject>&, const std::string& mainTag, double jdUtc)>
        ShowTrajectory;
    // The ads host's attempt at an interstitial for an ad point.
    std::function<void(const std::string& adPoint)> TryToShowInterstitial;
    // The star of a buffer slot; by default the object set's star with the field's id there.
    std::function<std::shared_ptr<Sky::SkyObject>(int buffer, int index)> GetStar;

    Event<std::shared_ptr<Sky::SkyObject>> SelectionChanged;

    SelectionScript();
    ~SelectionScript() override;
    static void RegisterComponentType();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Carries out a start-up selection given on the command line, once; a pick by name
    // also flies the view to it.
    void Update() override;
    // The object set's object of this name (any kind, letter case ignored); none when unknown.
    std::shared_ptr<Sky::SkyObject> FindByName(const std::string& name) const;

    // ---- ISelection ----
    std::shared_ptr<Sky::SkyObject> SelectedObject() const override;
    void SelectedObject(std::shared_ptr<Sky::SkyObject> object) override;
    Sky::SkyObjectType SelectedObjectType() const;
    std::int32_t SelectedId() const;
    bool UnselectWhenOffscreen() const { return false; }
    // A tap at a screen-centred point.
    void OnClick(Engine::Vector2 screenCentred);
    // The object's screen-centred point for the sky camera at the clock's date
    // and its squared distance from the observer camera (0 behind the viewer).
    void CalcObjectScreenPositionAndDepth(const std::shared_ptr<Sky::SkyObject>& object, MathLib::Vector3D& screen,
                                          float& depth);
    std::shared_ptr<Sky::SkyObject> ObjectByScreenPosition(Engine::Vector2 screenCentred);
    // Captions answer taps through the tap itself: this answers none with a log line.
    std::shared_ptr<Sky::SkyObject> ObjectCaptionByScreenPosition(Engine::Vector2 screenCentred);
    float MarkAlpha() const;
    void MarkAlpha(float value);

    // ---- ISelectionAim ----
    std::shared_ptr<Sky::SkyObject> ObjectByScreenPosition(Engine::Vector2 screenCentred,
                                                           std::shared_ptr<Sky::Constellation>& constellation) override;
    // ---- ISelectionConstellationBoundaryMatcher ----
    std::shared_ptr<Sky::Constellation> GetConstellationFromBoundariesPoint(Engine::Vector2 raDec) override;
    // The boundaries to look points up in; prepared from the packaged file at start unless set.
    void SetConstellationBoundaries(std::shared_ptr<Sky::ConstellationBoundaryCollection> boundaries);

    // The sound category of a newly picked object's kind and id.
    static std::string SoundCategory(Sky::SkyObjectType type, std::int32_t id);
    // The caption pass alone; none when no caption lies under the point.
    std::shared_ptr<Sky::SkyObject> CaptionHit(Engine::Vector2 screenCentred);

private:
    using Radius = std::function<float(const std::shared_ptr<Sky::SkyObject>&, float halfPixelSize)>;
    struct StarRadii {
        float detect, minimum, extra;
    };

    std::shared_ptr<Sky::SkyObject> HitTest(Engine::Vector2 p, bool smartAim,
                                            std::shared_ptr<Sky::Constellation>& constellation);
    std::optional<SearchSelectionObject> Nearest(const std::vector<std::shared_ptr<Sky::SkyObject>>& list,
                                                 Engine::Vector2 p, const Radius& detect, const Radius& minimum);
    std::optional<SearchSelectionObject> NearestSatellite(Engine::Vector2 p, bool smartAim);
    std::optional<SearchSelectionObject> NearestSolar(Engine::Vector2 p, bool smartAim);
    std::optional<SearchSelectionObject> NearestSeasonal(Engine::Vector2 p, bool smartAim);
    std::optional<SearchSelectionObject> NearestConstellation(Engine::Vector2 p);
    std::optional<SearchSelectionObject> NearestDeepSky(Engine::Vector2 p, bool smartAim);
    std::optional<SearchSelectionObject> CalcNearestStarObject(Engine::Vector2 p, const StarRadii& radii);
    std::optional<SearchSelectionObject> CalcNearestStarObjectInAimedConstellation(Engine::Vector2 p, float aimRadius);
    bool InNearestFigure(int buffer, int index);
    std::shared_ptr<Sky::Constellation> ConstellationAtViewCentre();
    void PrepareBoundaries();
    void SetSelectedObject(std::optional<SearchSelectionObject> o);
    bool InfoMode() const;
    bool InfoAnimating() const;
    double Jd() const;
    float Ps() const;
    static bool Better(const std::optional<SearchSelectionObject>& candidate,
                       const std::optional<SearchSelectionObject>& best);

    std::optional<SearchSelectionObject> selected_;
    std::shared_ptr<Sky::ConstellationBoundaryCollection> constellationBoundaries_;
    float ownMarkAlpha_ = 1.0f;
    // Offered to the camera when no layer offers targets.
    std::unique_ptr<SelectedObjectTargets> targets_;
    bool registered_ = false;
    bool startSelectionDone_ = false;
    int framesSeen_ = 0;
};

} // namespace Morvane::Noctilo

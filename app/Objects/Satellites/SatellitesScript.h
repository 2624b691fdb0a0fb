#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Template;
}

namespace Morvane::LocationService {
class Location;
}

namespace Morvane::Sky {
class IInfoState;
class INavigator;
class IObjects;
class LocationObserver;
class ITimeData;
class IViewer;
class Satellite;
class SatelliteSceneObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class ISelection;
class NoctiloSatelliteLoader;
class SkyViewerScript;

// The satellite layer on "/Sky/Satellites": one satellite scene object, copied
// from `satelliteTemplate`, for each satellite of the main category, each one
// the service reports visible from the current place, and each one the user
// picked, searched or opened by a link (kept while selected, dropped at the
// next update of the wanted set after). The set is redrawn when the main
// category or the visible list changes; every frame each drawn satellite is
// moved and faded. Dependencies left unset are taken from the sky core and
// the registry when the component wakes. Main thread only.
class SatellitesScript : public Engine::Component {
public:
    static constexpr const char* kPointColorKey = "objectSatelliteSprite";
    static constexpr const char* kTailColorKey = "objectSatelliteTailSprite";
    static constexpr const char* kModelColorKey = "object";
    using SatellitePtr = std::shared_ptr<Sky::Satellite>;

    std::shared_ptr<const Engine::Template> satelliteTemplate;
    // The sky camera rig the satellites are drawn for.
    Engine::Ref<SkyViewerScript> skyViewer;
    Sky::IObjects* objects = nullptr;
    ISelection* selection = nullptr;
    std::shared_ptr<const Sky::ITimeData> timeData;
    std::shared_ptr<Sky::IViewer> viewer;
    std::shared_ptr<Sky::IInfoState> infoState;
    std::shared_ptr<Sky::INavigator> navigator;
    // The sky core's current place; none: only the main category is drawn.
    std::function<const LocationService::Location*()> CurrentLocation;

    SatellitesScript();
    ~SatellitesScript() override;
    static void RegisterComponentType();

    // Shows one more satellite; nothing when one of its id is shown already.
    void AddSatellite(const SatellitePtr& satellite);
    std::vector<SatellitePtr> OnScreen() const;
    std::vector<Sky::SatelliteSceneObject*> GmOnScreen() const;
    // The app's loader, from the object set's; none when it holds another kind.
    NoctiloSatelliteLoader* Loader() const { return loader_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Applies the wanted set: the main category, then the place's visible satellites.
    void UpdateSatellites();
    void UpdateColors();

private:
    std::vector<SatellitePtr> WantedSatellites() const;
    // The satellite the command line or a link started the sky with, shown once.
    void TakeStartSatellite();
    bool IsSelectedSatellite(std::int32_t id) const;

    NoctiloSatelliteLoader* loader_ = nullptr;
    std::map<std::int32_t, SatellitePtr> satellitesOnScreen_;
    std::map<std::int32_t, Engine::Ref<Sky::SatelliteSceneObject>> satellitesSceneObjects_;
    Engine::Color pointColor_{1, 1, 1, 1}, tailColor_{1, 1, 1, 1}, modelColor_{1, 1, 1, 1};
    int categoryListener_ = 0, visibleListener_ = 0, stylesListener_ = 0, locationListener_ = 0;
    // The observer whose place changes ask for that place's visible satellites.
    std::shared_ptr<Sky::LocationObserver> observer_;
    bool startSatelliteTaken_ = false;
};

} // namespace Morvane::Noctilo

#pragma once
#include "app/Objects/Sky/DI2LocationProvider.h"
#include "app/Objects/Sky/ISelector.h"
#include "app/Objects/Sky/SkyShaderGlobals.h"
#include "common/Utils/Event.h"
#include "math/QuaternionD.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/IDezOdir.h"
#include "sky/TimeProvider.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Morvane::Sky {
class PlanetNavigator;
class NoctiloTimeManager;
class SkyObjectsDataProvider;
class SQLiteSkyObjectsDB;
class StarsScript;
class PlanetSolarObject;
class BaseObjects;
class SkyObjectsInfoProvider;
class SkyObject;
class Satellite;
class Santa;
class SantaSceneObject;
class ISantaViewer;
class IInfoState;
class IConstellationInfoState;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class CardinalPoints;
class EclipticLine;
class HorizonLine;
class SkyAtmosphere;
class SkyDome;
class SkyInfoState;
class SkyViewerScript;
class SpotterSkySensors;
class StaticLine;

// The sky scene's wiring on "/Sky": wakes first and puts content paths, the sky
// clock, the observer's navigator, the library hooks and the stored view
// settings in place in a fixed order; every frame it publishes the screen
// parameters, advances the clock once, keeps the viewed part of the sky steady
// while the observer's frame turns, places the bodies and satellites for the new
// date and hands the star field and the rings their matrices. It is also the
// selection's entry point for panels, the calendar and links. A service the
// registry does not hold (in a test's partial scene) is skipped. Main thread only.
class DezOdir : public Engine::Component, public Sky::IDezOdir, public ISelector {
public:
    Engine::Ref<SkyViewerScript> _skyViewer;
    Engine::Ref<Sky::StarsScript> stars;
    // Rings drawn in the observer's horizontal frame and in the ecliptic one.
    Engine::Ref<HorizonLine> horizon;
    Engine::Ref<EclipticLine> ecliptic;
    Engine::Ref<SkyDome> dome;
    Engine::Ref<SkyAtmosphere> atmosphereGround;
    Engine::Ref<CardinalPoints> cardinal;
    // A ring around the satellite given on the command line, for headless checks; the satellite layer draws it.
    Engine::Ref<StaticLine> satelliteMark;

    static std::shared_ptr<Sky::PlanetNavigator> navigator;
    // Logged once, at the end of the first sky frame.
    static constexpr const char* kFirstFrameLog = "DezOdir: first sky frame";
    // Makes the object-information service the sky registers when the registry
    // has none; the app sets its own, the catalogue's service otherwise.
    using InfoServiceFactory =
        std::function<std::shared_ptr<Sky::SkyObjectsInfoProvider>(Sky::SkyObjectsDataProvider&)>;
    static InfoServiceFactory infoServiceFactory;
    // Raised first when a core goes: work on other threads that reads the sky's
    // objects, their records or the clock's zone ends before it returns.
    static Event<>& TearingDown();

    DezOdir();
    ~DezOdir() override;
    static void RegisterComponentType();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // Back from the background the satellite service loads its categories again.
    void OnApplicationPause(bool paused) override;
    // Gaining or losing the focus follows the system's rotation setting again: it may have changed meanwhile.
    void OnApplicationFocus(bool focused) override;

    // The kinds placed every frame, in this order.
    static constexpr std::array<Sky::SkyObjectType, 5> SkyObjectTypesToUpdate = {
        Sky::SkyObjectType::Planet, Sky::SkyObjectType::Asteroid, Sky::SkyObjectType::Comet, Sky::SkyObjectType::Dwarf,
        Sky::SkyObjectType::Satellite};

    std::shared_ptr<Sky::SkyParamsProvider> SkyParamsProvider() override;
    std::shared_ptr<Sky::SkyParamsProvider> SkyParamsProvider(Sky::ITimeProvider* timeProvider) override;
    std::shared_ptr<Sky::SkyParamsProvider> SkyParamsProvider(Sky::ITimeProvider* timeProvider,
                                                              Sky::ILocationProvider* locationProvider) override;
    Sky::TimeProvider* TimeProvider() const override { return timeProvider_; }
    Sky::ILocationProvider* LocationProvider() const override;
    std::shared_ptr<Sky::PlanetNavigator> Navigator() const override { return navigator; }
    void UpdateObjectsPositions(double jdUtc) override;
    const ActiveObjectsDelegate& ObjectsInTheSky() const override { return objectsInTheSky_; }
    void ObjectsInTheSky(ActiveObjectsDelegate value) override { objectsInTheSky_ = std::move(value); }
    const UpdateViewerPositionDelegate& UpdateViewerPosition() const override { return updateViewerPosition_; }
    void UpdateViewerPosition(UpdateViewerPositionDelegate value) override { updateViewerPosition_ = std::move(value); }

    void SelectObject(std::shared_ptr<Sky::SkyObject> object, double jdUtc,
                      BeforeSelectCompletionDelegate beforeSelect) override;
    void SelectEvent(const Sky::SkyCalculator::CalendarEvent& event,
                     BeforeSelectCompletionDelegate beforeSelect) override;
    // What the main screen lends a selection; each empty without a main screen.
    struct MainScreenHooks {
        // Whether the planet-walk view shows the object; an object it does not show closes that view.
        std::function<bool(const Sky::SkyObject&)> suitsPlanetrail;
        std::function<void()> closePlanetrail;
        std::function<void()> openTimePicker;
        // Stops the time drum and shows now.
        std::function<void()> setTimeIsNow;
    };
    MainScreenHooks mainScreen;
    // The clock speed the main screen's time drum asks for, in days per second; none
    // without a main screen, which stops the clock whenever it is not in now mode.
    std::function<double()> WantedSpeed;
    // The view as azimuth and altitude (degrees) in the observer's frame,
    // upright, with the universal field of view.
    void LookAt(double azimuthDegrees, double altitudeDegrees, double universalFov);
    // Turns the view with the observer's frame from the last look rotation to
    // the navigator's current one, rolled upright.
    void HoldViewedDirection();
    // Back to now: the main screen's drum stops, the clock of the core on "/Sky" shows now and the
    // navigator stands at that date with the view held. False when no core is there.
    static bool SetTimeIsNow();
    // The breadcrumbs of the last wake, in order. For tests.
    static const std::vector<std::string>& WakeSteps();
    // The Sun of the catalogue's bodies; none before they are placed.
    std::shared_ptr<Sky::PlanetSolarObject> Sun() const { return solar_.empty() ? nullptr : solar_.front(); }
    // The satellite given on the command line, once loaded; the satellite layer shows it as a link would.
    const std::shared_ptr<Sky::Satellite>& StartSatellite() const { return satellite_; }
    // The info state's record as the sky library's layers read it.
    std::shared_ptr<Sky::IConstellationInfoState> SharedInfoState() const;
    // The seasonal sleigh's drawing, in its season; none otherwise.
    Sky::SantaSceneObject* SantaDrawing() const { return santaDrawing_.get(); }

private:
    void PlaceCalendar();
    void PlaceNewsFeed();
    // The calendar's local dates follow the clock's zone when a change of place moves it.
    void FollowCalendarZone();
    // The app's location provider on this node, unless the registry has one.
    void PlaceLocationProvider();
    void PlaceEarth();
    void PushMatrices();
    double SunAltitude();
    void LoadSatellite();
    void PlaceSatelliteMark(const Engine::Matrix4x4& viewProjection);
    void PlaceSanta();
    void Select(const std::shared_ptr<Sky::SkyObject>& object, double jdUtc);
    void BackToNow();
    // The same part of the sky stays in view after the navigator's date moved, unless the close-up
    // camera, the device's attitude or a flight places the camera.
    void KeepViewedDirection();
    // The selected object's path in the selection colours, every other one in the plain colours.
    void RefreshTrajectoryColors();
    // A followed satellite or UFO bounds the clock to the dates its motion is known for.
    void OnTrackedObjectChanged(const std::shared_ptr<Sky::SkyObject>& object);
    // A followed satellite caps the clock's speed; the selection then runs it without day steps.
    void LimitSpeedForTracked();

    SkyShaderGlobals globals_;
    MathLib::QuaternionD prevNavigatorRotation_ = MathLib::QuaternionD::identity();
    bool firstFrameLogged_ = false;
    std::unique_ptr<Sky::NoctiloTimeManager> ownTimeManager_;
    Sky::TimeProvider* timeProvider_ = nullptr;
    Engine::Ref<DI2LocationProvider> locationProvider_;
    int locationListener_ = 0;
    Event<>::Subscription observerListener_;
    std::unique_ptr<Sky::SkyObjectsDataProvider> provider_;
    std::vector<std::shared_ptr<Sky::PlanetSolarObject>> solar_;
    // The object set the layers draw, when the registry has none.
    std::shared_ptr<Sky::BaseObjects> objects_;
    std::shared_ptr<Sky::SkyObjectsInfoProvider> infoProvider_;
    void PlaceObjectSet();
    // The device-pointing services as the camera sees them, when the registry has them.
    std::unique_ptr<SpotterSkySensors> sensors_;
    std::shared_ptr<Sky::Satellite> satellite_;
    Sky::NoctiloTimeManager* timeManager_ = nullptr;
    std::shared_ptr<SkyInfoState> skyInfoState_;
    std::shared_ptr<Sky::Santa> santa_;
    std::unique_ptr<Sky::ISantaViewer> santaViewer_;
    Engine::Ref<Sky::SantaSceneObject> santaDrawing_;
    std::shared_ptr<Sky::SkyParamsProvider> defaultProvider_;
    ActiveObjectsDelegate objectsInTheSky_;
    UpdateViewerPositionDelegate updateViewerPosition_;
    int trackedListener_ = 0;
};

} // namespace Morvane::Noctilo

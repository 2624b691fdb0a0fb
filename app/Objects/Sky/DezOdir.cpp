#include "app/Objects/Sky/DezOdir.h"

#include "app/Objects/Lines/CardinalPoints.h"
#include "app/Objects/Lines/EclipticLine.h"
#include "app/Objects/Lines/HorizonLine.h"
#include "app/Objects/Lines/StaticLine.h"
#include "app/Objects/Sky/ISelection.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/NoctiloObjects.h"
#include "app/Objects/Sky/ScreenPosKeeper.h"
#include "app/Objects/Sky/SkyAtmosphere.h"
#include "app/Objects/Sky/SkyDome.h"
#include "app/Objects/Sky/SkyInfoState.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/SpotterSkySensors.h"
#include "app/Objects/Sky/States.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/ColdSegmentBudget.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/AssetLocations.h"
#include "common/Device.h"
#include "common/Initializer/Containers/AutoRotationInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "common/LocationService/Location.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Core/IServiceStates.h"
#include "common/Services/NewsFeed/NewsFeedDB.h"
#include "common/Services/NewsFeed/NewsFeedDataProvider.h"
#include "common/Services/NewsFeed/NewsProvider.h"
#include "common/Utils.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/DotNetFormat.h"
#include "platform/Time/Time.h"
#include "sky/Calendar/CalendarDataProvider.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/DB/SkyObjects/SkyObjectsDB.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/DezOdirBase.h"
#include "sky/ILocationProvider.h"
#include "sky/NoctiloTimeManager.h"
#include "sky/Objects/Base/BaseObjects.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"
#include "sky/Objects/Lines/TrajectoryManager.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Santa/ISantaObjects.h"
#include "sky/Objects/Santa/ISantaViewer.h"
#include "sky/Objects/Santa/Santa.h"
#include "sky/Objects/Santa/SantaSceneObject.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/Satellite_Appearance.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarsScript.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyParamsProvider.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>

namespace Morvane::Noctilo {

std::shared_ptr<Sky::PlanetNavigator> DezOdir::navigator;
DezOdir::InfoServiceFactory DezOdir::infoServiceFactory;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// The place the observer stands until one is known.
constexpr double kDefaultLatitude = 55.0, kDefaultLongitude = 83.0, kDefaultAltitude = 150.0;
constexpr int kEarthId = 3;

std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

void Breadcrumb(const std::string& step) {
    Steps().push_back(step);
    Metrics::CrashReportHelper::Log(step);
}

// Row-major 4x4 of a rotation taking local axes into the world.
Engine::Matrix4x4 RotationMatrix(const MathLib::QuaternionD& q) {
    Engine::Matrix4x4 m = Engine::Matrix4x4::identity();
    const MathLib::Vector3D axes[3] = {q * MathLib::Vector3D(1, 0, 0), q * MathLib::Vector3D(0, 1, 0),
                                       q * MathLib::Vector3D(0, 0, 1)};
    for (int c = 0; c < 3; ++c) {
        m(0, c) = static_cast<float>(axes[c].x);
        m(1, c) = static_cast<float>(axes[c].y);
        m(2, c) = static_cast<float>(axes[c].z);
    }
    return m;
}

// The rings lie 1024 units out; the star camera's depth range ends at 2.
Engine::Matrix4x4 RingToUnitSphere() {
    Engine::Matrix4x4 m = Engine::Matrix4x4::identity();
    for (int i = 0; i < 3; ++i) m(i, i) = 1.0f / 1024.0f;
    return m;
}

// Each ring keeps a matrix of its own.
void OwnMaterial(StaticLine* line) {
    if (!line || !line->material || !line->meshRenderer) return;
    line->material = std::make_shared<Engine::Material>(*line->material);
    line->meshRenderer->SetSharedMaterial(line->material);
}

// The sleigh in the sky's axes about the observer, as the satellites stand, so
// its own matrices can turn it with the view; its particles then live in those
// axes too.
class SantaView : public Sky::ISantaViewer {
public:
    explicit SantaView(SkyViewerScript* rig) : rig_(rig) {}
    Engine::Vector3 AstroToScene(const MathLib::Vector3D& astroPos, bool, bool ignoreViewerPosition) const override {
        return rig_ ? rig_->AstroToScene(astroPos, false, ignoreViewerPosition) : Engine::Vector3::zero();
    }
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& astroRot, bool) const override {
        return rig_ ? rig_->AstroToScene(astroRot, false) : static_cast<Engine::Quaternion>(astroRot);
    }

private:
    Engine::Ref<SkyViewerScript> rig_;
};

// Earth radii about the sleigh its matrices keep in depth: the model and a second of boosted trail.
constexpr double kSantaDepthSpace = 100.0;
// The sky camera culls what lies beyond its depth range of 2 units; the sleigh's loop, 20 to 200
// Earth radii out, is scaled into it by its frame node.
constexpr double kSantaSceneScale = 1.0 / 128.0;

void SetLineMatrix(StaticLine* line, const Engine::Matrix4x4& mvp) {
    if (!line || !line->meshRenderer) return;
    auto material = line->meshRenderer->sharedMaterial();
    if (!material) return;
    material->SetMatrix("mvp1", mvp);
    // The rings always carry their own matrix: far from the scene origin the engine's one loses digits.
    material->SetFloat("_ProjectionQuality", 1.0f);
}

} // namespace

DezOdir::DezOdir() = default;
DezOdir::~DezOdir() = default;

const std::vector<std::string>& DezOdir::WakeSteps() { return Steps(); }

void DezOdir::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DezOdir>("Morvane.Noctilo.DezOdir")
        .Field("_skyViewer", &DezOdir::_skyViewer)
        .Field("stars", &DezOdir::stars)
        .Field("horizon", &DezOdir::horizon)
        .Field("ecliptic", &DezOdir::ecliptic)
        .Field("dome", &DezOdir::dome)
        .Field("atmosphereGround", &DezOdir::atmosphereGround)
        .Field("cardinal", &DezOdir::cardinal)
        .Field("satelliteMark", &DezOdir::satelliteMark);
}

void DezOdir::Awake() {
    Steps().clear();
    // 1. Content paths: PathManagerTune answers them itself; the library has no hooks to bind yet.
    Breadcrumb("DezOdir.Wake.ContentPaths");
    // Satellites rise and set by their own pass search, not the calculators' sampled walk.
    Sky::Satellite_Appearance::InstallAppearanceHook();
    // 2. Reachable through the registry.
    ServiceInitializer::RegisterInstance<DezOdir>(this, [self = Engine::Ref<DezOdir>(this)] { return bool(self); });
    ServiceInitializer::RegisterInstance<Sky::IDezOdir>(this,
                                                        [self = Engine::Ref<DezOdir>(this)] { return bool(self); });
    ServiceInitializer::RegisterInstance<ISelector>(this, [self = Engine::Ref<DezOdir>(this)] { return bool(self); });
    Breadcrumb("DezOdir.Wake.Registered");
    // The scene's paths: screens show and hide them, the late step below moves them on.
    if (!ServiceInitializer::Instance<Sky::ITrajectoryManager>())
        ServiceInitializer::RegisterInstance<Sky::ITrajectoryManager>(std::make_shared<Sky::TrajectoryManager>());
    // The one record of the close-up camera's flights, read by every layer.
    if (!ServiceInitializer::Instance<InfoState>())
        ServiceInitializer::RegisterInstance<InfoState>(std::make_shared<InfoState>());
    // The same record through the sky library's contract, looked up at each read.
    skyInfoState_ = std::make_shared<SkyInfoState>([] { return ServiceInitializer::Instance<InfoState>(); });
    if (!ServiceInitializer::Instance<Sky::IInfoState>())
        ServiceInitializer::RegisterInstance<Sky::IInfoState>(skyInfoState_);
    // 3. The sky clock in now mode; the app's registry may not hold one yet.
    Sky::NoctiloTimeManager* timeManager = ServiceInitializer::Instance<Sky::NoctiloTimeManager>();
    if (!timeManager) {
        ownTimeManager_ = std::make_unique<Sky::NoctiloTimeManager>();
        timeManager = ownTimeManager_.get();
    }
    timeManager->NowMode(true);
    timeManager_ = timeManager;
    Breadcrumb("DezOdir.Wake.TimeManager");
    // 4. The time provider, synchronised by this core once a frame.
    timeProvider_ = sceneObject()->GetComponent<Sky::TimeProvider>();
    if (!timeProvider_) timeProvider_ = sceneObject()->AddComponent<Sky::TimeProvider>();
    // 5. The observer's place, restored from the settings; the clock reads its zone.
    PlaceLocationProvider();
    timeProvider_->Init(
        timeManager,
        [self = Engine::Ref<DezOdir>(this)]() -> const Astronomy::AstronomyTimeZoneInfo& {
            auto* places = self ? ServiceInitializer::Instance<Sky::ILocationProvider>() : nullptr;
            return places ? places->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
        },
        true);
    if (!ServiceInitializer::Instance<Sky::ITimeProvider>())
        ServiceInitializer::RegisterInstance<Sky::ITimeProvider>(
            timeProvider_, [self = Engine::Ref<DezOdir>(this)] { return bool(self); });
    Breadcrumb("DezOdir.Wake.TimeProvider");
    PlaceCalendar();
    PlaceNewsFeed();
    if (_skyViewer) _skyViewer->ClockJd = [provider = timeProvider_] { return provider->Jd(); };
    // 6: the sensor, selection and trajectory services come with their subsystems. 7. Global keywords.
    Engine::Shader::EnableKeyword("BLUR_OFF");
    Engine::Shader::DisableKeyword("BLUR_ON");
    Breadcrumb("DezOdir.Wake.Keywords");
    // 9. Objects: the Earth the navigator stands on.
    Breadcrumb("DezOdir.InitObjects.Begin");
    try {
        PlaceEarth();
        PlaceObjectSet();
    } catch (const std::exception& e) {
        Metrics::CrashReportHelper::Log(std::string("DezOdir.InitObjects.Exception: ") + typeid(e).name() + " " +
                                        e.what() + ", s: ");
        Metrics::CrashReportHelper::LogException(e);
    }
    Breadcrumb("DezOdir.InitObjects.End");
    // 10. Navigator at the default place, or the one asked for.
    Breadcrumb("DezOdir.InitNavigator.Begin");
    std::shared_ptr<Sky::PlanetSolarObject> earth;
    for (auto& body : solar_)
        if (body && body->id() == kEarthId) earth = body;
    if (earth) {
        const auto& place = SkyStartOptions::Current().place;
        std::shared_ptr<const LocationService::Location> location;
        // A place given at the start wins over the stored one; a never-chosen place keeps the default.
        if (auto* places = ServiceInitializer::Instance<Sky::ILocationProvider>();
            !place && places && places->LocationIsDetermined())
            location = places->CurrentLocation();
        if (!location)
            location = std::make_shared<const LocationService::Location>(place ? place->latitude : kDefaultLatitude,
                                                                         place ? place->longitude : kDefaultLongitude,
                                                                         place ? 0.0 : kDefaultAltitude);
        navigator = std::make_shared<Sky::PlanetNavigator>(earth, location);
        // A new place is kept for the next start; the frame step holds the viewed
        // part of the sky upright for the new zenith, as it does for time.
        if (navigator->Observer())
            observerListener_ = navigator->Observer()->LocationChanged.Listen([] { States::Save(); });
    } else {
        navigator.reset();
        Engine::Debug::LogError("DezOdir.InitNavigator: no Earth in the catalogue; the sky stays unturned");
    }
    Breadcrumb("DezOdir.InitNavigator.End");
    // 11. Library hooks.
    Sky::DezOdirBase::Instance().GetNavigator.Set([] { return std::static_pointer_cast<Sky::INavigator>(navigator); });
    Sky::DezOdirBase::Instance().GetHiddenByGround.Set(
        [self = Engine::Ref<DezOdir>(this)](const MathLib::Vector3D& direction) {
            if (!self || !self->atmosphereGround || !navigator) return false;
            const double s = MathLib::Vector3D::Dot(direction.normalized(), navigator->Up());
            return self->atmosphereGround->Covers(std::asin(std::clamp(s, -1.0, 1.0)) * 180.0 / M_PI);
        });
    if (_skyViewer) {
        _skyViewer->NowJd = [self = Engine::Ref<DezOdir>(this)] {
            return self && self->timeProvider_ ? self->timeProvider_->Jd() : 0.0;
        };
        _skyViewer->StarPixelSize = [self = Engine::Ref<DezOdir>(this)](const Sky::SkyObject& object) {
            auto* star = dynamic_cast<const Sky::Star*>(&object);
            if (!self || !self->stars || !star) return 0.0f;
            return 0.5f * std::min(self->stars->StarVisualRadius(star->id(), star->magnitude()),
                                   Sky::StarsScript::MaxRadius());
        };
    }
    Breadcrumb(std::string("DezOdir.InitViewer: is_null: ") + (_skyViewer ? "False" : "True"));
    // The sensor-mode services, when the registry has them.
    if (_skyViewer)
        sensors_ = SpotterSkySensors::Attach(
            *_skyViewer, [] { return navigator ? navigator->LookRotation() : MathLib::QuaternionD::identity(); });
    // 12. Visual state hooks come with the style table.
    Breadcrumb("DezOdir.InitVisialState");
    // 13. Stored view settings.
    States::Load();
    Breadcrumb("DezOdir.Wake.States");
    // 14. The navigator's date, and the bodies placed for it.
    if (navigator) navigator->JD(timeProvider_->Jd());
    UpdateObjectsPositions(timeProvider_->Jd());
    Breadcrumb("DezOdir.Wake.Date");
    // 15. The seasonal sleigh, in its season.
    PlaceSanta();
}

void DezOdir::PlaceSanta() {
    auto* set = dynamic_cast<Sky::ISantaObjects*>(ServiceInitializer::Instance<Sky::IObjects>());
    santa_ = set ? set->Santa() : nullptr;
    if (!santa_) return;
    const auto santaTemplate = Engine::Template::Load("Prefabs/Santa");
    Engine::SceneObject* frame = Engine::SceneObject::Create("SantaSky", sceneObject());
    const auto k = static_cast<float>(kSantaSceneScale);
    frame->transform()->SetLocalScale(Engine::Vector3(k, k, k));
    Engine::SceneObject* node = santaTemplate ? Engine::Instantiate(santaTemplate, frame->transform()) : nullptr;
    auto* drawing = node ? node->GetComponent<Sky::SantaSceneObject>() : nullptr;
    if (!drawing) {
        Engine::Debug::LogError("DezOdir.PlaceSanta: no sleigh template with its scene object");
        Engine::Object::Destroy(frame);
        santa_.reset();
        return;
    }
    santaDrawing_ = drawing;
    santaViewer_ = std::make_unique<SantaView>(_skyViewer.get());
    drawing->SetSanta(santa_);
    drawing->Viewer = santaViewer_.get();
    drawing->InfoFade = [] {
        const auto* info = ServiceInitializer::Instance<InfoState>();
        return info ? info->Fade : 1.0f;
    };
    drawing->SelectedObject = [] { return Sky::DezOdirBase::SelectedObject(); };
    drawing->SantaColor = [] {
        Engine::Color colour(1, 1, 1, 1);
        Interface::Styles::Instance().ColorByKey("SantaColor", colour);
        return colour;
    };
    drawing->NodeMatrix = [santa = std::weak_ptr<Sky::Santa>(santa_),
                           rig = Engine::Ref<SkyViewerScript>(_skyViewer.get())](const Engine::Transform& part,
                                                                                 Engine::Matrix4x4& mvp1) {
        const auto viewer = Sky::DezOdirBase::Viewer();
        const auto sleigh = santa.lock();
        if (!viewer || !sleigh || !rig) return false;
        const MathLib::Vector3D at = sleigh->GetPosition(0.0, MathLib::Vector3D());
        const double d = (at - viewer->Position()).magnitude();
        const double nearPlane = std::max(viewer->Near(), d - kSantaDepthSpace) * kSantaSceneScale;
        const Engine::Vector3 camera = rig->AstroToScene(viewer->Position(), false, false);
        Sky::DezOdirBase::UpdateMatrix(mvp1, MathLib::Vector3D(camera.x, camera.y, camera.z) * kSantaSceneScale,
                                       part.localToWorldMatrix(), nearPlane,
                                       (d + kSantaDepthSpace) * kSantaSceneScale - nearPlane);
        return true;
    };
}

void DezOdir::PlaceLocationProvider() {
    if (ServiceInitializer::Instance<Sky::ILocationProvider>()) return;
    auto* provider = sceneObject()->GetComponent<DI2LocationProvider>();
    if (!provider) provider = sceneObject()->AddComponent<DI2LocationProvider>();
    ServiceInitializer::RegisterInstance<Sky::ILocationProvider>(
        provider, [self = Engine::Ref<DI2LocationProvider>(provider)] { return bool(self); });
    locationProvider_ = provider;
    // A new place moves the observer at once; the clock's zone is read from the provider.
    locationListener_ = provider->CurrentLocationChanged().Subscribe([](LocationService::LocationPtr place) {
        if (!place || !navigator || !navigator->Observer()) return;
        navigator->Observer()->CurrentLocation(place);
        navigator->LocationChanged();
    });
}

void DezOdir::PlaceCalendar() {
    // The calendar's meteor dates follow the zone of the sky clock; the place
    // changes that move it come with the location subscription.
    if (ServiceInitializer::Instance<Sky::Calendar::ICalendarDataProvider>()) return;
    auto calendar = std::make_shared<Sky::Calendar::CalendarDataProvider>(&timeProvider_->TimeZone());
    ServiceInitializer::RegisterInstance<Sky::Calendar::ICalendarDataProvider>(calendar);
    calendar->Update();
}

void DezOdir::PlaceNewsFeed() {
    // The news service refreshes when made, so it comes once the sky starts, like the calendar.
    using namespace Service::NewsFeed;
    if (ServiceInitializer::Instance<INewsFeedProvider>()) return;
    auto* states = ServiceInitializer::Instance<Service::Core::IServiceStates>();
    if (!states) return;
    auto* data = ServiceInitializer::Instance<INewsFeedDataProvider>();
    if (!data) {
        auto made = std::make_shared<NewsFeedDataProvider>(*states, NewsFeedDB::Instance());
        data = made.get();
        ServiceInitializer::RegisterInstance<INewsFeedDataProvider>(made);
    }
    ServiceInitializer::RegisterInstance<INewsFeedProvider>(std::make_shared<NewsProvider>(
        *data, ServiceInitializer::Instance<Service::IUpdateManager>(), ServiceInitializer::Instance<Apps::AppIds>()));
}

void DezOdir::FollowCalendarZone() {
    auto* calendar = ServiceInitializer::Instance<Sky::Calendar::ICalendarDataProvider>();
    if (!calendar || !timeProvider_) return;
    const auto* zone = &timeProvider_->TimeZone();
    if (calendar->TimeZone() == zone) return;
    calendar->TimeZone(zone);
    calendar->Update();
}

void DezOdir::PlaceEarth() {
    if (!Sky::SolarConstructor::DataProvider()) {
        // The shared store: this version's working copy of the packaged catalogue, the one the
        // server's changes are written to, so that they show from the next start on.
        // The build's catalogues are a resources root of their own (main adds it; a scene started
        // without main finds them there too).
        const std::string generated = AssetLocations::GeneratedResourcesPath();
        if (Engine::Resources::Find(Sky::SQLiteSkyObjectsDB::CombineInBundleDbPath()).empty() &&
            std::filesystem::is_directory(generated))
            Engine::Resources::AddRoot(generated);
        auto& store = Sky::SkyObjectsDB::Instance();
        const auto* sqlite = dynamic_cast<Sky::SQLiteSkyObjectsDB*>(&store);
        if (sqlite && !sqlite->Connection()) {
            Engine::Debug::LogError("DezOdir.PlaceEarth: no catalogue to open");
            return;
        }
        provider_ = std::make_unique<Sky::SkyObjectsDataProvider>(store);
        Sky::SolarConstructor::SetDataProvider(provider_.get());
    }
    solar_ = Sky::SolarConstructor::CreateSolar();
}

void DezOdir::PlaceObjectSet() {
    if (ServiceInitializer::Instance<Sky::IObjects>()) return;
    if (!ServiceInitializer::Instance<Sky::SkyObjectsDataProvider>() && provider_)
        ServiceInitializer::RegisterInstance<Sky::SkyObjectsDataProvider>(provider_.get());
    if (!ServiceInitializer::Instance<Sky::SkyObjectsDataProvider>()) return;
    objects_ = std::make_shared<NoctiloObjects>();
    objects_->Initialize();
    ServiceInitializer::RegisterInstance<Sky::IObjects>(objects_);
    // Titles for the captions.
    if (!ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>()) {
        auto& records = *ServiceInitializer::Instance<Sky::SkyObjectsDataProvider>();
        infoProvider_ =
            infoServiceFactory ? infoServiceFactory(records) : std::make_shared<Sky::SkyObjectsInfoProvider>(records);
        ServiceInitializer::RegisterInstance<Sky::ISkyObjectsInfoProvider>(infoProvider_);
    }
}

void DezOdir::Start() {
    Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::Low);
    Engine::Application::SetTargetFrameRate(60);
    if (sensors_) sensors_->Start();
    OwnMaterial(horizon.get());
    OwnMaterial(ecliptic.get());
    OwnMaterial(satelliteMark.get());
    if (const auto speed = SkyStartOptions::Current().speed; speed && timeManager_) {
        timeManager_->NowMode(false);
        timeManager_->JdSpeed(*speed / 86400.0);
    }
    LoadSatellite();
    if (horizon) horizon->GenerateMesh(HorizonLine::RingPoints());
    if (ecliptic) ecliptic->GenerateMesh(EclipticLine::RingPoints(360));
    // 5. The camera takes the navigator's place and look, or the view asked for.
    const auto& view = SkyStartOptions::Current().view;
    if (view) LookAt(view->azimuth, view->altitude, view->fov);
    else LookAt(180.0, 30.0, SkyViewerScript::MaxFov);
    // 6. What the camera follows bounds the clock.
    if (_skyViewer)
        trackedListener_ = _skyViewer->TrackedObjectChanged.Subscribe(
            [self = Engine::Ref<DezOdir>(this)](std::shared_ptr<Sky::SkyObject> object) {
                if (self) self->OnTrackedObjectChanged(object);
            });
    Breadcrumb("DezOdir.Start");
}

void DezOdir::LookAt(double az, double alt, double fov) {
    if (!_skyViewer) return;
    const double a = az * kDeg, h = alt * kDeg;
    const MathLib::Vector3D forward(std::sin(a) * std::cos(h), std::sin(h), std::cos(a) * std::cos(h));
    const MathLib::Vector3D up(-std::sin(a) * std::sin(h), std::cos(h), -std::cos(a) * std::sin(h));
    MathLib::QuaternionD look = MathLib::QuaternionD::identity();
    if (navigator) {
        look = navigator->LookRotation();
        _skyViewer->SetPosition(navigator->Position());
    }
    prevNavigatorRotation_ = look;
    _skyViewer->SetUniversalFieldOfView(fov);
    _skyViewer->SetRotation(look * MathLib::QuaternionD::LookRotation(forward, up));
    PushMatrices();
}

void DezOdir::HoldViewedDirection() {
    if (!navigator || !_skyViewer) return;
    _skyViewer->SetPosition(navigator->Position());
    // The stars stay where they are on the screen: the view keeps its direction
    // among them and only rolls about it to stay upright for the turned zenith.
    // (Carrying the view along with the observer's frame, look x previous look^-1,
    // would sweep the sky past at the Earth's turn.)
    _skyViewer->SetRotation(MathLib::QuaternionD::SetVertical(_skyViewer->Rotation(), navigator->Up()));
    prevNavigatorRotation_ = navigator->LookRotation();
}

void DezOdir::Update() {
    // 1. Screen parameters, published only on a change; the window's size is never forced.
    if (globals_.PublishScreenParams(Engine::Screen::width(), Engine::Screen::height(), Device::Aspect()) && _skyViewer)
        _skyViewer->RefreshFov();
    // 2. The look before the clock moves.
    if (navigator) prevNavigatorRotation_ = navigator->LookRotation();
    // 4. One clock step, in the zone of the place, at the drum's speed unless the clock shows now.
    LimitSpeedForTracked();
    if (timeManager_) {
        const double wanted = WantedSpeed ? WantedSpeed() : 0.0;
        if (!timeManager_->NowMode() && wanted != timeManager_->JdSpeed()) timeManager_->JdSpeed(wanted);
    }
    timeProvider_->Synchronize();
    FollowCalendarZone();
    if (navigator) navigator->JD(timeProvider_->Jd());
    // 3. The device's attitude turns the camera while the sensor mode is on.
    if (_skyViewer) {
        if (sensors_) {
            const auto& place = SkyStartOptions::Current().place;
            sensors_->Step(place ? place->longitude : kDefaultLongitude, place ? place->latitude : kDefaultLatitude,
                           place ? 0.0 : kDefaultAltitude, _skyViewer->FieldOfView());
        }
        _skyViewer->UpdateByGyro();
    }
    // 5. The same part of the sky stays in view while the observer's frame turns.
    KeepViewedDirection();
    // 6. The bodies and satellites at the new date.
    UpdateObjectsPositions(timeProvider_->Jd());
    // After the objects' positions: the sleigh flies on its own clock about the observer.
    if (santa_ && navigator && _skyViewer) {
        const auto* info = ServiceInitializer::Instance<InfoState>();
        santa_->Update(navigator->Position(), navigator->LookRotation(), _skyViewer->Rotation(),
                       info ? info->Fade : 1.0f, Engine::Time::deltaTime());
    }
    // 8. Path colours, after the selection may have changed this frame.
    RefreshTrajectoryColors();
    // 9. Night mode.
    globals_.PublishNightMode(States::IsNightMode());
    PushMatrices();
}

void DezOdir::KeepViewedDirection() {
    if (!_skyViewer || !timeProvider_) return;
    // The close-up camera places the camera itself while it flies or shows an object.
    const auto* info = ServiceInitializer::Instance<InfoState>();
    if (info && (info->IsAnimating || info->IsInfoMode)) return;
    if (navigator) _skyViewer->SetPosition(navigator->Position());
    if (_skyViewer->GyroScopeControlling() || _skyViewer->IsAnimating()) return;
    // Around the followed object when there is one.
    if (!ScreenPosKeeper::Apply(*_skyViewer, timeProvider_->Jd())) HoldViewedDirection();
}

void DezOdir::RefreshTrajectoryColors() {
    auto* selection = ServiceInitializer::Instance<ISelection>();
    auto* trajectories = ServiceInitializer::Instance<Sky::ITrajectoryManager>();
    if (!selection || !trajectories) return;
    const auto& styles = Interface::Styles::Instance();
    const auto selected = selection->SelectedObject();
    const auto path = selected ? selected->TrajectoryObject() : nullptr;
    const auto viewer = Sky::DezOdirBase::Viewer();
    trajectories->RefreshColors(styles.ColorByKey("lineUnselectedColor"), styles.ColorByKey("dotUnselectedColor"),
                                styles.ColorByKey("lineSelectedColor"), styles.ColorByKey("dotSelectedColor"),
                                path.get(), viewer.get());
}

bool DezOdir::SetTimeIsNow() {
    auto* node = Engine::SceneObject::FindGlobal("/Sky");
    auto* core = node ? node->GetComponent<DezOdir>() : nullptr;
    if (!core) return false;
    core->BackToNow();
    return true;
}

void DezOdir::BackToNow() {
    if (mainScreen.setTimeIsNow) mainScreen.setTimeIsNow();
    if (!timeProvider_) return;
    timeProvider_->Now(true);
    // The date moves now rather than at the next clock step, so the view is held from the old look.
    if (navigator) {
        prevNavigatorRotation_ = navigator->LookRotation();
        navigator->JD(timeProvider_->Jd());
    }
    KeepViewedDirection();
}

void DezOdir::LimitSpeedForTracked() {
    if (!timeManager_ || !timeProvider_) return;
    const auto viewer = _skyViewer ? _skyViewer->TrackedObject() : nullptr;
    auto* satellite = dynamic_cast<Sky::Satellite*>(viewer.get());
    const double cap = satellite ? satellite->TopSpeed(timeProvider_->TimeData(), viewer.get())
                                 : std::numeric_limits<double>::infinity();
    timeManager_->MaxSpeed(cap);
    // A speed set before the cap came would otherwise run on until the drum changes it.
    if (!timeManager_->NowMode() && std::fabs(timeManager_->JdSpeed()) > cap)
        timeManager_->JdSpeed(timeManager_->JdSpeed());
    // A followed satellite moves too fast for the clock's day and year steps.
    const auto shared = Sky::DezOdirBase::Viewer();
    const auto tracked = shared ? shared->TrackedObject() : nullptr;
    timeManager_->Continuous =
        ServiceInitializer::Instance<ISelection>() && tracked && tracked->type() == Sky::SkyObjectType::Satellite;
}

void DezOdir::OnTrackedObjectChanged(const std::shared_ptr<Sky::SkyObject>& object) {
    if (!timeProvider_) return;
    if (auto* satellite = dynamic_cast<Sky::Satellite*>(object.get())) {
        // Its elements hold only for a while around the present.
        const double nowJd = timeProvider_->NowJd();
        timeProvider_->MinJd(satellite->MinInterval(nowJd));
        timeProvider_->MaxJd(satellite->MaxInterval(nowJd));
        return;
    }
    auto* body = dynamic_cast<Sky::SolarObject*>(object.get());
    if (body && body->type() == Sky::SkyObjectType::UFO)
        if (const auto orbit = body->OrbitByJd(timeProvider_->Jd())) {
            timeProvider_->MinJd(orbit->startJD);
            timeProvider_->MaxJd(orbit->finishJD);
            return;
        }
    timeProvider_->ResetMinMaxJd();
}

void DezOdir::UpdateObjectsPositions(double jdUtc) {
    // After a time jump every body is cold at once: fill one segment a frame.
    const Astronomy::ColdSegmentBudget coldSegments;
    if (updateViewerPosition_) updateViewerPosition_(jdUtc);
    if (!objectsInTheSky_ || !navigator) return;
    const auto viewer = Sky::DezOdirBase::Viewer();
    for (const Sky::SkyObjectType kind : SkyObjectTypesToUpdate)
        for (const auto& body : objectsInTheSky_(kind))
            if (body) body->UpdatePositions(jdUtc, *navigator, viewer.get());
}

std::shared_ptr<Sky::SkyParamsProvider> DezOdir::SkyParamsProvider() {
    if (!defaultProvider_) defaultProvider_ = SkyParamsProvider(timeProvider_, LocationProvider());
    return defaultProvider_;
}

std::shared_ptr<Sky::SkyParamsProvider> DezOdir::SkyParamsProvider(Sky::ITimeProvider* timeProvider) {
    return SkyParamsProvider(timeProvider, LocationProvider());
}

std::shared_ptr<Sky::SkyParamsProvider> DezOdir::SkyParamsProvider(Sky::ITimeProvider* timeProvider,
                                                                   Sky::ILocationProvider* locationProvider) {
    return std::make_shared<Sky::SkyParamsProvider>(timeProvider, locationProvider);
}

Sky::ILocationProvider* DezOdir::LocationProvider() const {
    return ServiceInitializer::Instance<Sky::ILocationProvider>();
}

void DezOdir::SelectObject(std::shared_ptr<Sky::SkyObject> object, double jdUtc,
                           BeforeSelectCompletionDelegate beforeSelect) {
    if (!beforeSelect) {
        Select(object, jdUtc);
        return;
    }
    beforeSelect([self = Engine::Ref<DezOdir>(this), object, jdUtc] {
        if (self) self->Select(object, jdUtc);
    });
}

void DezOdir::SelectEvent(const Sky::SkyCalculator::CalendarEvent& event, BeforeSelectCompletionDelegate beforeSelect) {
    if (!event.Objects || event.Objects->empty()) return;
    const auto& first = event.Objects->front();
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    SelectObject(objects ? objects->SkyObject(first.Type(), first.Number()) : nullptr, event.StartDate,
                 std::move(beforeSelect));
}

void DezOdir::Select(const std::shared_ptr<Sky::SkyObject>& object, double jdUtc) {
    if (States::isPlanetrailMode && object && mainScreen.suitsPlanetrail && !mainScreen.suitsPlanetrail(*object) &&
        mainScreen.closePlanetrail)
        mainScreen.closePlanetrail();
    // None first: choosing the selected object again still tells the listeners.
    if (auto* selection = ServiceInitializer::Instance<ISelection>()) {
        selection->SelectedObject(nullptr);
        selection->SelectedObject(object);
    }
    if (_skyViewer) {
        const auto* switcher = ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>();
        if (!object || (switcher && switcher->On())) _skyViewer->SetScale(0);
        else _skyViewer->SetObserverCamera(object, 0, std::function<void()>());
    }
    if (jdUtc == 0 || !timeProvider_) return;
    timeProvider_->Jd(jdUtc);
    if (mainScreen.openTimePicker) mainScreen.openTimePicker();
}

void DezOdir::PushMatrices() {
    if (!_skyViewer) return;
    const Engine::Matrix4x4 viewProjection = _skyViewer->StarProjection() * _skyViewer->StarWorldToCamera();
    Sky::StarsScript::mvp1 = viewProjection;
    if (stars) stars->SetStarParameters(States::magnitude, _skyViewer->Scale());
    // The horizon ring lies in the observer's frame, the ecliptic ring in the world's.
    const MathLib::QuaternionD look = navigator ? navigator->LookRotation() : MathLib::QuaternionD::identity();
    SetLineMatrix(horizon.get(), viewProjection * RotationMatrix(look) * RingToUnitSphere());
    SetLineMatrix(ecliptic.get(), viewProjection * RingToUnitSphere());
    const auto* info = ServiceInitializer::Instance<InfoState>();
    const float infoFade = info ? info->Fade : 1.0f;
    // A layer without its state counts as on.
    const auto on = [](const auto& layer) { return !layer || layer->IsOn(); };
    const bool atmosphere = on(States::Atmosphere), water = on(States::Water), land = on(States::Horizon);
    if (horizon) {
        const bool needToDraw = HorizonLine::NeedToDraw(atmosphere || land || water, info && info->IsAnimating,
                                                        dome ? dome->zoomAlpha : 0.0f);
        horizon->Refresh(Engine::Time::deltaTime(), needToDraw, infoFade);
    }
    if (ecliptic) ecliptic->Refresh(infoFade, _skyViewer->Scale(), States::ShowEcliptic, Utils::PixelScale());
    PlaceSatelliteMark(viewProjection);
    if (cardinal)
        cardinal->Place(look, _skyViewer->Rotation(), _skyViewer->Tan(), Engine::Screen::height(),
                        CardinalPoints::LabelAlpha(_skyViewer->Scale(), infoFade));
    if (dome) {
        dome->Apply(SunAltitude(), atmosphere, dome->infoFade, viewProjection * RotationMatrix(look));
    }
    if (atmosphereGround)
        atmosphereGround->Apply(water, land, dome ? dome->infoFade : 1.0f, viewProjection * RotationMatrix(look));
}

void DezOdir::LoadSatellite() {
    const auto& file = SkyStartOptions::Current().satelliteFile;
    if (!file) return;
    std::ifstream in(*file);
    auto record = std::make_shared<Sky::Data::Satellite>();
    std::string line1, line2;
    std::getline(in, record->Name), std::getline(in, line1), std::getline(in, line2);
    record->Tle = Sky::Data::Tle{line1, line2, std::nullopt, std::nullopt};
    record->NoradId = line1.size() > 7 ? line1.substr(2, 5) : "";
    record->Id = std::atoi(record->NoradId.c_str());
    std::shared_ptr<Sky::SolarObject> earth;
    for (auto& body : solar_)
        if (body && body->id() == kEarthId) earth = body;
    satellite_ = Sky::Satellite::Create(record, earth);
    if (!satellite_ || !navigator) return;
    if (!satelliteMark) Engine::Debug::LogError("DezOdir.LoadSatellite: no satellite mark in the scene");
    const double jd = navigator->JD();
    Engine::Debug::Log(Engine::DotNetFormat::Format("DezOdir.LoadSatellite: {0} at altitude {1:F3}, azimuth {2:F3}",
                                                    satellite_->name, satellite_->GetAltitude(jd, *navigator),
                                                    satellite_->GetAzimuth(jd, *navigator)));
}

void DezOdir::PlaceSatelliteMark(const Engine::Matrix4x4& viewProjection) {
    if (!satellite_ || !satelliteMark || !navigator) return;
    const double jd = navigator->JD();
    const MathLib::Vector3D d = (satellite_->GetPosition(jd, *navigator) - navigator->Position(jd)).normalized();
    const MathLib::Vector3D e1 =
        MathLib::Vector3D::Cross(d, std::fabs(d.y) < 0.9 ? MathLib::Vector3D::up() : MathLib::Vector3D::right())
            .normalized();
    const MathLib::Vector3D e2 = MathLib::Vector3D::Cross(d, e1);
    // A quarter of a degree across, on the rings' sphere.
    const double r = std::tan(0.25 * kDeg);
    std::vector<Engine::Vector3> points;
    for (int i = 0; i < 24; ++i) {
        const double t = i * 2 * 3.141592653589793 / 24;
        const MathLib::Vector3D p = (d + (e1 * std::cos(t) + e2 * std::sin(t)) * r).normalized() * 1024.0;
        points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    }
    satelliteMark->GenerateMesh(points);
    // Its box must hold the camera, as the rings' do, or the engine's frustum test drops it.
    if (auto mesh = satelliteMark->mesh())
        mesh->SetBounds(Engine::Bounds(Engine::Vector3(0, 0, 0), Engine::Vector3(2048, 2048, 2048)));
    SetLineMatrix(satelliteMark.get(), viewProjection * RingToUnitSphere());
}

double DezOdir::SunAltitude() {
    if (!navigator || solar_.empty() || !solar_.front()) return -90.0;
    return solar_.front()->GetAltitude(navigator->JD(), *navigator);
}

void DezOdir::LateUpdate() {
    if (!firstFrameLogged_) {
        firstFrameLogged_ = true;
        Engine::Debug::Log(kFirstFrameLog);
    }
    if (_skyViewer) ScreenPosKeeper::Remember(*_skyViewer, timeProvider_->Jd());
    // After every other update of the frame, so each path starts from this frame's camera and date.
    if (auto* trajectories = ServiceInitializer::Instance<Sky::ITrajectoryManager>())
        trajectories->Update(false, timeProvider_->Jd());
    globals_.PublishProjectionQuality(false);
}

std::shared_ptr<Sky::IConstellationInfoState> DezOdir::SharedInfoState() const { return skyInfoState_; }

void DezOdir::OnApplicationPause(bool paused) {
    if (paused) return;
    if (auto* objects = ServiceInitializer::Instance<Sky::IObjects>())
        if (auto* satellites = objects->SatellitesLoader()) satellites->InitialLoad();
}

void DezOdir::OnApplicationFocus(bool) { Initializer::AutoRotationInitializer::FollowSystemSetting(); }

Event<>& DezOdir::TearingDown() {
    static Event<> event;
    return event;
}

void DezOdir::OnDestroy() {
    TearingDown().Raise();
    sensors_.reset();
    // The sleigh's drawing may outlive this core by a step of the teardown; it then reads no viewer.
    if (santaDrawing_) santaDrawing_->Viewer = nullptr;
    santa_.reset();
    if (_skyViewer && trackedListener_) _skyViewer->TrackedObjectChanged.Unsubscribe(trackedListener_);
    if (locationProvider_) {
        locationProvider_->CurrentLocationChanged().Unsubscribe(locationListener_);
        ServiceInitializer::UnregisterInstance<Sky::ILocationProvider>(locationProvider_.get());
    }
    if (timeProvider_) ServiceInitializer::UnregisterInstance<Sky::ITimeProvider>(timeProvider_);
    ServiceInitializer::UnregisterInstance<DezOdir>(this);
    ServiceInitializer::UnregisterInstance<Sky::IDezOdir>(this);
    ServiceInitializer::UnregisterInstance<ISelector>(this);
    if (objects_) ServiceInitializer::UnregisterInstance<Sky::IObjects>(objects_.get());
    if (infoProvider_) ServiceInitializer::UnregisterInstance<Sky::ISkyObjectsInfoProvider>(infoProvider_.get());
    if (skyInfoState_) ServiceInitializer::UnregisterInstance<Sky::IInfoState>(skyInfoState_.get());
    if (provider_) ServiceInitializer::UnregisterInstance<Sky::SkyObjectsDataProvider>(provider_.get());
    Sky::DezOdirBase::Instance().GetNavigator.Clear();
    navigator.reset();
    if (provider_ && Sky::SolarConstructor::DataProvider() == provider_.get())
        Sky::SolarConstructor::SetDataProvider(nullptr);
}

} // namespace Morvane::Noctilo

/*
 * Registers the program's component types and service classes, and connects parts that do not call
 * each other directly. Register runs straight through: most lines add types to a registry, while
 * the lambdas between them are only stored in static hooks and run later, when a panel is opened
 * or an object is made. The hooks look up the main screen or a service at the moment they are
 * called, so neither has to exist yet while Register runs. Most orders are free, but a hook that
 * is copied must be set before the copy is taken.
 */
#include "app/NoctiloTypes.h"

#include "app/CamerasEffects/CamerasEffectsTypes.h"
#include "app/InfoCamera/InfoCameraScript.h"
#include "app/InfoCamera/ObjectViewerControl.h"
#include "app/Initializers/AppInitializerTypes.h"
#include "app/Interface/AdsPanel/DI2AdsPanel.h"
#include "app/Interface/Alerts/AlertController.h"
#include "app/Interface/Alerts/IDateTimeAlert.h"
#include "app/Interface/Alerts/PickAlertTypes.h"
#include "app/Interface/Calendar/CalendarPanel.h"
#include "app/Interface/DovUzevava/DovUzevavaPanel.h"
#include "app/Interface/DovUzevava/DovUzevavaTypes.h"
#include "app/Interface/EmailSubscription/DI2EmailSubscriptionPanel.h"
#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/InfoView/InfoViewTypes.h"
#include "app/Interface/Infographics/InfographicsFeedView.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Intro/FirstRunScreens.h"
#include "app/Interface/Intro/IntroParallaxNew.h"
#include "app/Interface/Location/AlertLocationPick.h"
#include "app/Interface/Location/LocationListPanel.h"
#include "app/Interface/Location/NewLocationPickView.h"
#include "app/Interface/NXKVideos/NXKVideosView.h"
#include "app/Interface/Navigation/DI2NavigationBar.h"
#include "app/Interface/Navigation/Dialog.h"
#include "app/Interface/Navigation/NavigationStack.h"
#include "app/Interface/NewsFeed/NewsFeedView.h"
#include "app/Interface/PhotoView/LastPhotoButtonSprite.h"
#include "app/Interface/PhotoView/LastPhotoView.h"
#include "app/Interface/PhotoView/PhotoModeControl.h"
#include "app/Interface/PhotoView/PhotoParamControl.h"
#include "app/Interface/PhotoView/PhotoView.h"
#include "app/Interface/PlanetsPanel/PlanetsPanel.h"
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataProvider.h"
#include "app/Interface/Privacy/PrivacyList.h"
#include "app/Interface/Privacy/PrivacyView.h"
#include "app/Interface/SearchView/NoctiloSearchView.h"
#include "app/Interface/SearchView/SearchViewTypes.h"
#include "app/Interface/SkyInputRouter.h"
#include "app/Interface/SmartAim/SmartAimControl.h"
#include "app/Interface/SpotterErrorAlerts.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "app/Interface/TimeMachine/NewTimePickView.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/Interface/Tutorial/TutorialView.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphTypes.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Interface/VuvOvedPanel/VuvOvedTypes.h"
#include "app/Interface/Vuvoved/InfoPanel.h"
#include "app/Interface/Vuvoved/MoonRoll.h"
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "app/Interface/Vuvoved/VuvOvedInterfaceScript.h"
#include "app/Interface/Vuvoved/VuvovedScript.h"
#include "app/LoadingScreen/LoadingControl.h"
#include "app/LoadingScreen/NXRunApplication.h"
#include "app/Objects/Constellations/ConstellationBlink.h"
#include "app/Objects/Constellations/ConstellationBoundaryLines.h"
#include "app/Objects/Constellations/ConstellationSceneObject.h"
#include "app/Objects/Constellations/ConstellationsScript.h"
#include "app/Objects/DSO/NXDeepSpaceImageSceneObject.h"
#include "app/Objects/DSO/SkyLayerBinding.h"
#include "app/Objects/Lines/CardinalPoints.h"
#include "app/Objects/Lines/StaticLine.h"
#include "app/Objects/Meteors/MeteorTypes.h"
#include "app/Objects/Other/Caption.h"
#include "app/Objects/Other/CaptionsScript.h"
#include "app/Objects/Other/NXSkyObjectsInfoProvider.h"
#include "app/Objects/Satellites/DezOdirObjectsProxy.h"
#include "app/Objects/Satellites/NoctiloSatelliteLoader.h"
#include "app/Objects/Satellites/SatellitesScript.h"
#include "app/Objects/Selection/SelectionTypes.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/ISelector.h"
#include "app/Objects/Sky/NoctiloObjects.h"
#include "app/Objects/Sky/NoctiloStarsScript.h"
#include "app/Objects/Sky/SkyAtmosphere.h"
#include "app/Objects/Sky/SkyDome.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "app/Objects/Sky/ZenithNadir.h"
#include "app/Objects/Solar/SolarScript.h"
#include "app/Quizzes/Provider/QuizFeedProvider.h"
#include "app/Quizzes/QuizFeed/QuizFeedView.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/CommonServiceClasses.h"
#include "common/Initializer/Scene/RunApplication.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertTypes.h"
#include "common/Interface/Controls/WebView/WebViewTypes.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/Menu/MenuTypes.h"
#include "common/OpenURLManager.h"
#include "common/Services/AdCore/AdCoreProvider.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Media/MediaServices.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Calendar/CalendarDataProvider.h"
#include "sky/Effects/Flares.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "sky/MilkyWay/GalaTypes.h"
#include "sky/Objects/Constellations/StarGraph.h"
#include "sky/Objects/DSO/DeepSkyTypes.h"
#include "sky/Objects/Lines/LineMesh.h"
#include "sky/Objects/Lines/TrajectorySources.h"
#include "sky/Objects/Satellites/Scene/SatelliteTypes.h"
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"
#include "sky/Objects/Stars/StarMesh.h"
#include "sky/Objects/Stars/StarSelectedSceneObject.h"
#include "sky/Objects/Stars/StarTrails.h"
#include "sky/SkyCalculator/Forecast/ForecastDataSource.h"
#include "sky/SkyParams.h"
#include "starspotter/StarSpotterServiceClasses.h"

namespace Morvane::Noctilo {

namespace {
// Used only when no layer is called "List" yet, which NameToLayer reports with a negative number.
// A layer that already has the name keeps its own number, so code should find the layer by name
// and not assume 9.
constexpr int kListLayer = 9;
}

void NoctiloTypes::Register() {
    Engine::RegisterRenderingComponents();
    CommonServiceClasses::Register();
    Service::Media::MediaServices::Register();
    StarSpotter::StarSpotterServiceClasses::Register();
    Interface::InterfaceTypes::Register();
    Interface::Menu::MenuTypes::Register();
    Interface::Alerts::AlertTypes::Register();
    Alerts::AlertController::RegisterComponentType();
    Service::AdCore::AdCoreProvider::RegisterComponentType();
    Interface::WebViewTypes::Register();
    InfoView::InfoViewTypes::Register();
    VuvOved::VuvOvedTypes::Register();
    VuvOved::VuvOvedObjectPhoto::RegisterTypes();
    Vuvoved::MoonRoll::RegisterComponentType();
    Vuvoved::InfoPanel::RegisterComponentType();
    // Vuvoved and VuvOved are two separate namespaces that differ only in one capital. This screen
    // belongs to the first; the panel behind the OpenVuvOved hook further down belongs to the
    // second.
    Vuvoved::VuvovedScript::RegisterComponentType();
    RunApplication::RegisterComponentType();
    // Follows RunApplication because its own registration inherits from that type's entry.
    NXRunApplication::RegisterComponentType();
    LoadingControl::RegisterComponentType();
    Sky::StarsScript::RegisterComponentType();
    Sky::StarMesh::RegisterComponentType();
    Sky::RegisterSolarBodyTypes();
    Sky::LineMesh::RegisterComponentType();
    GraphTypes::Register();
    DovUzevavaTypes::Register();
    Sky::RegisterSatelliteTypes();
    SatellitesScript::RegisterComponentType();
    Sky::TrajectorySources::Install();
    Sky::Flares::RegisterComponentType();
    Sky::StarTrails::RegisterComponentType();
    Sky::StarSelectedSceneObject::RegisterComponentType();
    NoctiloStarsScript::RegisterComponentType();
    SkyViewerScript::RegisterComponentType();
    InfoCamera::InfoCameraScript::RegisterComponentType();
    InfoCamera::ObjectViewerControl::RegisterComponentType();
    SkyInputRouter::RegisterComponentType();
    InterfaceScript::RegisterComponentType();
    DI2AdsPanel::RegisterComponentType();
    SpotterErrorAlerts::RegisterComponentType();
    PhotoParamControl::RegisterComponentType();
    PhotoModeControl::RegisterComponentTypes();
    LastPhotoButtonSprite::RegisterComponentType();
    LastPhotoView::RegisterComponentType();
    PhotoView::RegisterComponentType();
    TimePicker::RegisterComponentType();
    Dialog::RegisterComponentType();
    DI2NavigationBar::RegisterComponentTypes();
    DezOdir::RegisterComponentType();
    DezOdirObjectsProxy::RegisterComponentType();
    SkyDome::RegisterComponentType();
    SkyAtmosphere::RegisterComponentType();
    CardinalPoints::RegisterComponentType();
    StaticLine::RegisterComponentType();
    ZenithNadir::RegisterComponentType();
    SolarScript::RegisterComponentType();
    Caption::RegisterComponentType();
    CaptionsScript::RegisterComponentType();
    Sky::StarGraph::RegisterComponentType();
    ConstellationsScript::RegisterComponentType();
    ConstellationSceneObject::RegisterComponentType();
    ConstellationBlink::RegisterComponentType();
    ConstellationBoundaryLines::RegisterComponentType();
    NXDeepSpaceImageSceneObject::RegisterComponentType();
    // The factory lets the deep-sky code in the sky library put this app's own image component on
    // a node without including its header. It returns the component just added, and the node it
    // was added to owns it.
    Sky::DeepSkyTypes::Register(
        [](Engine::SceneObject& node) { return node.AddComponent<NXDeepSpaceImageSceneObject>(); });
    Sky::GalaTypes::Register();
    MeteorTypes::Register();
    SkyLayerBinding::RegisterComponentType();
    CamerasEffectsTypes::Register();
    // Whether an installed app takes a link's scheme: the registry's app catalogue knows.
    OpenURLManager::SetInstalledAppQuery([](const std::string& scheme) {
        // The catalogue is fetched for each question, so no pointer to it is held between calls. A
        // missing catalogue and an unknown scheme both end as an empty optional, and the answer is
        // then false.
        auto* catalogue = ServiceInitializer::Instance<Apps::AppIds>();
        const auto app = catalogue ? catalogue->AppByURLScheme(scheme) : std::nullopt;
        return app && app->IsInstalled();
    });
    // Stored now and called later: the factory receives the records from its caller and passes the
    // same reference on, so the new provider works on the caller's data and not on a set of its
    // own.
    DezOdir::infoServiceFactory = [](Sky::SkyObjectsDataProvider& records) {
        return std::make_shared<NXSkyObjectsInfoProvider>(records);
    };
    // The object set asks the satellite service as this installation.
    NoctiloObjects::satellitesLoaderFactory = [] {
        // The states provider is asked for when a loader is made, not when Register runs, so it
        // may be set up after this point. The cast to the base interface gives the loader only
        // what IBaseServiceStates offers.
        return std::make_shared<NoctiloSatelliteLoader>(
            std::shared_ptr<Service::Core::IBaseServiceStates>(States::StatesProvider()));
    };
    // These four register service classes, not scene components.
    Sky::SkyCalculator::ForecastDataSource::RegisterServiceClass();
    PlanetsPanel::PlanetsDataProvider::RegisterServiceClass();
    Quizzes::QuizFeedProvider::RegisterServiceClass();
    Sky::Calendar::CalendarDataProvider::RegisterServiceClass();
    SelectionTypes::Register();
    SmartAimControl::RegisterComponentType();
    AppInitializerTypes::Register();
    VuvOvedInterfaceScript::RegisterComponentType();
    Navigation::NavigationStack::RegisterComponentType();
    SearchViewTypes::Register();
    PrivacyList::RegisterComponentType();
    // The search panel shows the main screen's provider, and the search button opens the panel.
    NoctiloSearchView::ProviderSource = [] {
        // Before the main screen exists there is no provider to show; the null result says so, and
        // whoever asks has to handle it.
        InterfaceScript* screen = InterfaceScript::Instance();
        return screen ? screen->SearchProvider() : nullptr;
    };
    // The Panels() slots let the main screen open a panel without including its header. Each
    // assignment only stores a function, and a later one to the same slot would replace it.
    InterfaceScript::Panels().OpenSearch = [] { SearchViewTypes::OpenSearchPanel(); };
    InterfaceScript::Panels().OpenSearchFor = [](const std::string& text) {
        SearchViewTypes::OpenSearchPanelFor(text);
    };
    // Scrolled lists draw their items through their own clipping cameras on this layer, which the
    // interface cameras leave out; unnamed, the items land on the default layer and nothing draws them.
    if (Engine::LayerMask::NameToLayer("List") < 0) Engine::LayerMask::SetLayerName(kListLayer, "List");
    // The main screen opens the information card once the close view has flown in, and the
    // command line's close-view flight is one the main screen starts.
    InterfaceScript::Panels().OpenInfoPanel = [](std::shared_ptr<Sky::SkyObject> object, const std::string& mission,
                                                 std::function<void()> completion) {
        // The lambda owns its by-value parameters, so the object and the completion are moved on
        // instead of copied; neither may be used after this call.
        InfoView::InfoView::OpenInfoPanel(std::move(object), mission, std::move(completion));
    };
    InfoView::InfoView::ShareHook = [](const std::string& title) {
        // Without a main screen the request to share is dropped silently, and the card gets no
        // sign of it.
        if (InterfaceScript* screen = InterfaceScript::Instance()) screen->Share(title);
    };
    InfoCamera::InfoCameraScript::StartFlight = [] {
        InterfaceScript* screen = InterfaceScript::Instance();
        // False covers two cases, no main screen yet and an OpenInfo that returned false, so a
        // caller cannot tell them apart. The order of the test keeps the null pointer from being
        // used.
        return screen && screen->OpenInfo();
    };
    Menu::LocationListPanel::RegisterComponentType();
    Alerts::AlertLocationPick::RegisterComponentType();
    Alerts::PickAlertTypes::Register();
    Menu::NewTimePickView::RegisterComponentType();
    Menu::NewLocationPickView::RegisterComponentType();
    DatePicker::RegisterComponentType();
    InterfaceScript::Panels().OpenLocationList = [] { Menu::LocationListPanel::Open(); };
    PlanetsPanel::PlanetsPanel::RegisterComponentType();
    NXKVideos::NXKVideosView::RegisterComponentType();
    // The moment passes through unchanged as a Julian date in UTC; any conversion to local time is
    // left to the panel.
    InterfaceScript::Panels().OpenPlanets = [](double jdUtc) { PlanetsPanel::PlanetsPanel::Open(jdUtc); };
    // The flag is handed on as received, so the panel itself decides what an opening by shortcut
    // changes.
    InterfaceScript::Panels().OpenVuvOved = [](bool shortcut) { VuvOved::VuvOvedPanel::Open(shortcut); };
    PrivacyView::RegisterComponentType();
    IntroParallaxNew::RegisterComponentType();
    DI2EmailSubscriptionPanel::RegisterComponentType();
    TutorialView::RegisterComponentType();
    // The terms until they are accepted, then the intro while the first-run flag is set.
    FirstRunScreens::Install();
    Calendar::CalendarPanel::RegisterComponentType();
    // An empty optional means that no particular entry was asked for, which differs from an id
    // that is an empty string; the hook keeps the two apart by forwarding the optional itself.
    InterfaceScript::Panels().OpenCalendar = [](const std::optional<std::string>& id, bool external) {
        Calendar::CalendarPanel::Open(id, external);
    };
    NewsFeed::NewsFeedView::RegisterComponentType();
    InterfaceScript::Panels().OpenNewsFeed = [](const std::optional<std::string>& id, bool external) {
        NewsFeed::NewsFeedView::Open(id, external);
    };
    Infographics::InfographicsFeedView::RegisterComponentType();
    // Unlike the calendar, news and quiz hooks, this one carries no external flag.
    InterfaceScript::Panels().OpenInfographics = [](const std::optional<std::string>& id) {
        Infographics::InfographicsFeedView::Open(id);
    };
    Quizzes::QuizFeedView::RegisterComponentType();
    // The quiz is a plain pointer that is forwarded during the call and not kept here, so it has
    // to stay valid only as far as Open needs it.
    InterfaceScript::Panels().OpenQuizFeed = [](const QuizToOpenInfo* quiz, bool external) {
        Quizzes::QuizFeedView::Open(quiz, external);
    };
    // An event is shown in the sky at its first object, at its start, by the sky core.
    Calendar::CalendarPanel::Hooks().selectEvent = [](const Sky::SkyCalculator::CalendarEvent& e,
                                                      std::function<void(std::function<void()>)> before) {
        // If no selector is registered, nothing happens and "before" is never run, so a caller
        // must not rely on it for work that has to be done in any case. Otherwise the callback is
        // moved into SelectEvent, which decides when to run it.
        if (auto* selector = ServiceInitializer::Instance<ISelector>()) selector->SelectEvent(e, std::move(before));
    };
    InterfaceScript::Panels().OpenDovUzevava = [] { DovUzevavaPanel::Open(); };
    // Copies the hook as it stands now, so this line has to stay below the assignment above;
    // placed earlier, it would copy the hook before the selector function was in it. A later
    // change to the calendar's hook would not reach this panel either.
    DovUzevavaPanel::SelectEvent() = Calendar::CalendarPanel::Hooks().selectEvent;
    // The clock button's hold: the date-and-time drums in the sky clock's zone, at the current place.
    InterfaceScript::Panels().ShowDateTimeAlert = [](double jdUtc, double minJd, double maxJd,
                                                     std::function<void(bool, double)> answer) {
        // The three services are looked up each time the alert is shown. Only the alert itself is
        // required: without it the function returns, no drums appear and the answer callback is
        // never called. A missing clock or location provider is bridged below.
        auto* alert = ServiceInitializer::Instance<IDateTimeAlert>();
        auto* clock = ServiceInitializer::Instance<Sky::ITimeProvider>();
        if (!alert) return;
        // Without a clock the drums fall back to UTC.
        const auto zone = clock ? clock->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
        auto* places = ServiceInitializer::Instance<Sky::ILocationProvider>();
        // With no location provider the parameters carry a null location, while the time and the
        // zone are still set.
        const Sky::SkyParams params(jdUtc, places ? places->CurrentLocation() : nullptr, zone);
        // The starting time and both limits are built with the same zone, so they can be compared
        // on the drums. With a clock two hours ahead of UTC, all three are shown with that
        // two-hour offset; mixing zones would shift the limits against the time being picked.
        alert->SetTime(params, Astronomy::AstroDate(minJd, zone), Astronomy::AstroDate(maxJd, zone),
                       DrumMode::DateAndTime, [answer](const std::string& reply, const Sky::SkyParams& picked) {
                           // Only the reply "ButtonOk" counts as acceptance. Any other reply still
                           // calls the callback, with false and the picked time, so the receiver
                           // has to check the flag before using the date. The callback is captured
                           // by copy because the reply may come after the outer function has
                           // returned, and an empty one is skipped.
                           if (answer) answer(reply == "ButtonOk", picked.Jd);
                       });
    };
}

} // namespace Morvane::Noctilo

/*
 * Runs the main screen over the sky: it builds the buttons, bars, drum and strips, wires them to
 * the services, and each frame fades, slides and shows them by whether something covers the
 * screen. Awake publishes the instance and hooks up the sky and the keys, Start builds the
 * controls and subscriptions, Update drives the frame, and OnDestroy takes subscriptions back.
 * Touches go through the forwarder to the camera or a controller set in its place, while panels
 * open through optional hooks. The stack's back event leads on to the planetrail, deferred actions
 * or ads.
 */
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/NXKVideos/NXKVideosView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/Calendar/CalendarManager.h"
#include "app/CamerasEffects/SkyBlendManager.h"
#include "app/InfoCamera/IInfoCamera.h"
#include "app/Interface/AdsPanel/DI2AdsPanel.h"
#include "app/Interface/AdsScript.h"
#include "app/Interface/Alerts/AlertController.h"
#include "app/Interface/Alerts/IMiscellaneousAlertController.h"
#include "app/Interface/EdgeSlide.h"
#include "app/Interface/ExternalLaunchManager.h"
#include "app/Interface/HorizonLook.h"
#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/InfoView/InfoViewState.h"
#include "app/Interface/Location/LocationListPanel.h"
#include "app/Interface/Location/NewLocationPickView.h"
#include "app/Interface/MainScreenBars.h"
#include "app/Interface/MainScreenHints.h"
#include "app/Interface/MainScreenKeys.h"
#include "app/Interface/MainScreenMenu.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Interface/Navigation/Dialog.h"
#include "app/Interface/Navigation/IIntroPanel.h"
#include "app/Interface/Navigation/INavigationPanel.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/NotificationPermissionRequest.h"
#include "app/Interface/PhotoView/PhotoView.h"
#include "app/Interface/PlanetsPanel/PlanetrailControl.h"
#include "app/Interface/PlanetsPanel/PlanetsPanel.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "app/Interface/ReturnToMainScreen.h"
#include "app/Interface/ScreenshotShare.h"
#include "app/Interface/SearchView/NoctiloSearchItem.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "app/Interface/SmartAim/SmartAimControl.h"
#include "app/Interface/SpotterErrorAlerts.h"
#include "app/Interface/StandInAdScreen.h"
#include "app/Interface/TimeMachine/NewTimePickView.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/Interface/TimeSpinner.h"
#include "app/Interface/VoiceSearchRoutine.h"
#include "app/Objects/MissionsProvider.h"
#include "app/Objects/Other/CaptionsScript.h"
#include "app/Objects/Other/FlippedScreen.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Satellites/SatellitesScript.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Selection/TelRad.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/NoctiloObjects.h"
#include "app/Objects/Sky/SkyAtmosphere.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "app/Objects/Sky/ZenithNadir.h"
#include "astronomy/TimeUtils.h"
#include "common/Analytics/Analytics.h"
#include "common/Analytics/AppAnalytics.h"
#include "common/AndroidPermissions.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Slider.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "common/Interface/Panel.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/Interface/Share/ShareProvider.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Interface/Video/VideoProvider.h"
#include "common/Localization/Localization.h"
#include "common/NotificationScript.h"
#include "common/Services/Ads/AdCenter.h"
#include "common/Services/Ads/AdNetworks.h"
#include "common/Services/Ads/MediationAdsInitializer.h"
#include "common/Services/Ads/MobileAdsInitializer.h"
#include "common/SpeechRecognition.h"
#include "common/TextToSpeech.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Host/WindowHost.h"
#include "platform/Input/InputDevices.h"
#include "platform/Rendering/Camera.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Routine.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/World.h"
#include "platform/Text/Utf16.h"
#include "platform/Time/Time.h"
#include "sky/ILocationProvider.h"
#include "sky/MilkyWay/GalaScript.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Stars/StarsScript.h"
#include "sky/TimeProvider.h"
#include "starspotter/SpotterMode/RealityPlane.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace Morvane::Noctilo {

namespace {

// What the sky core's selection asks of the main screen.
DezOdir::MainScreenHooks SelectionHooks(InterfaceScript& screen) {
    DezOdir::MainScreenHooks hooks;
    hooks.suitsPlanetrail = [](const Sky::SkyObject& object) {
        auto* planets = ServiceInitializer::Instance<PlanetsPanel::IPlanetsDataProvider>();
        // Without a planets provider nothing can be ruled out, so every object counts as suitable.
        return !planets || planets->IsCorrectObjectForPlanetrail(&object);
    };
    // The hooks are stored in the sky core, so they hold a reference that is tested before each
    // use instead of a bare pointer to the screen.
    Engine::Ref<InterfaceScript> self(&screen);
    hooks.closePlanetrail = [self] {
        if (self) self->ClosePlanetrail();
    };
    hooks.openTimePicker = [self] {
        // A chosen date is shown with the picker open, so the user sees it is not now.
        if (self && self->timePicker && !self->timePicker->Opened()) self->timePicker->Opened(true);
    };
    hooks.setTimeIsNow = [self] {
        if (self) self->SetTimeIsNow();
    };
    return hooks;
}

// Waits a few seconds' frames at most for `ready`, then runs `go`.
Engine::Routine WhenReady(std::function<bool()> ready, std::function<void()> go) {
    // The wait is bounded: after 600 frames, about ten seconds at 60 frames a second, `go` runs
    // even though `ready` still says no. Whatever is passed as `go` must therefore check for
    // itself what it depends on.
    for (int i = 0; i < 600 && !ready(); ++i) co_await Engine::NextFrame;
    go();
}

} // namespace

using Interface::Button;
using Interface::Control;
using Interface::Spinner;

namespace {

InterfaceScript* gInstance = nullptr;

// Moves a value toward its target by at most `step` and stops exactly on it, so callers may
// compare the result with 0 or 1. From 0.9 toward 1 with a step of 0.2 it gives 1, not 1.1; a
// value already at the target stays there.
float Towards(float value, float target, float step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

} // namespace

InterfaceScript::PanelHooks& InterfaceScript::Panels() { return PanelHooks::Instance(); }

void InterfaceScript::RegisterComponentType() {
    ScreenshotShare::RegisterLayer();
    Engine::ComponentRegistry::Register<InterfaceScript>("Morvane.Noctilo.InterfaceScript")
        .Inherit<Control>()
        .Field("camera", &InterfaceScript::camera)
        .Field("viewer", &InterfaceScript::viewer)
        .Field("sky", &InterfaceScript::sky)
        .Field("_safeZoneControl", &InterfaceScript::_safeZoneControl)
        .Field("timePicker", &InterfaceScript::timePicker)
        .Field("_telRad", &InterfaceScript::_telRad)
        .Field("_smartAimControl", &InterfaceScript::_smartAimControl)
        .Field("flippedScreen", &InterfaceScript::flippedScreen)
        .Field("dialog", &InterfaceScript::dialog);
}

InterfaceScript::InterfaceScript() {
    // Touches must reach the camera before its frame step reads them.
    Engine::World::Get().SetExecutionOrder(typeid(InterfaceScript), -100);
}

InterfaceScript::~InterfaceScript() {
    // Cleared only when it still points here, so the end of an old screen does not wipe out a
    // newer one that has taken over the instance. OnDestroy follows the same rule.
    if (gInstance == this) gInstance = nullptr;
}

InterfaceScript* InterfaceScript::Instance() { return gInstance; }

void InterfaceScript::Awake() {
    BaseInterfaceScript::Awake();
    gInstance = this;
    interfaceCamera = camera.get();
    // Either service may still be absent here. The info state is tested for null wherever it is
    // read, and Start asks for the spotter switcher again if this lookup found none.
    infoState_ = ServiceInitializer::Instance<InfoState>();
    spotterSwitcher_ = ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>();
    CreateZenithNadir();
    MouseControl(true);
    // The sounds follow the stored switches, read live; music stays off while the catalogue
    // holds no track to play.
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) {
        audio->IsSoundsOn = [] { return States::isSounds; };
        audio->IsMusicOn = [] { return States::isMusic && Menu::MenuController::MusicAvailable(); };
    }
    // The clock turns at the drum's speed; a start with --speed sets that speed.
    if (const auto speed = SkyStartOptions::Current().speed) jdSpeedWithoutSpinner_ = *speed / 86400.0;
    // The sky asks for the speed through this closure, which holds a bare `this`; OnDestroy has to
    // clear it before the screen goes.
    if (sky) sky->WantedSpeed = [this] { return JDspeed(); };
    if (sky) sky->mainScreen = SelectionHooks(*this);
    // Escape and the Menu key: the screen listens for good, so the key reader's own
    // fallback (quitting) never runs in the window.
    backListener_ = Interface::HardwareInputManager::BackPressed().Subscribe([this] { OnBackButtonPressed(); });
    menuListener_ = Interface::HardwareInputManager::MenuPressed().Subscribe([this] {
        // The key does what a press on the menu button would, and nothing when the button is
        // hidden or something covers the screen.
        if (menuButton && menuButton->sceneObject()->activeInHierarchy() && !IsAnyOpenedOrAnimating())
            OnButtonClick(menuButton);
    });
}

// Builds the controls and subscribes to the services. The order matters in several places: the
// selection comes before the aim and the ads that hook into it, the bottom controls before the
// share view that records where they rest, and the launch manager before the waiting shortcut that
// needs it.
void InterfaceScript::Start() {
    if (sky) timeProvider_ = sky->TimeProvider();
    // A sky that was set only after Awake still gets its hooks; one that already has them keeps
    // them.
    if (sky && !sky->WantedSpeed) sky->WantedSpeed = [this] { return JDspeed(); };
    if (sky && !sky->mainScreen.openTimePicker) sky->mainScreen = SelectionHooks(*this);
    selection_ = ServiceInitializer::Instance<SelectionScript>();
    if (!spotterSwitcher_) spotterSwitcher_ = ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>();
    Control* parent = _safeZoneControl ? _safeZoneControl.get() : this;
    auto click = [this](Button* b) { OnButtonClick(b); };
    realityButton = CreateButton("RealityButton", MAX_SIDE, MAX_SIDE, parent, click);
    shareButton = CreateButton("ShareRoundButton", MIN_SIDE, MAX_SIDE, parent, click);
    searchButton = CreateButton("SearchButton", MIN_SIDE, MIN_SIDE, parent, click);
    // A recognizer set beforehand is kept. The hold gesture is wired only when it reports itself
    // available, so otherwise the search button answers plain clicks alone.
    if (!voiceRecognizer) voiceRecognizer = &PlatformVoiceRecognizer();
    if (searchButton && voiceRecognizer->Available()) {
        searchButton->OnButtonDown.Subscribe([this](Button*) { SearchHoldStart(); });
        searchButton->OnButtonUp.Subscribe([this](Button*) { SearchHoldStop(); });
    }
    spotterButton = CreateButton("SpotterButton", MIN_SIDE, MAX_SIDE, parent, click);
    menuButton = CreateButton("MenuButton", MAX_SIDE, MIN_SIDE, parent, click);
    infoButton = CreateButton("InfoButton", CENTER, MIN_SIDE, parent, click);
    // Kept out of `basicControls`, because this button fades with the selection in
    // UpdateInfoButton and not just with what covers the screen.
    if (infoButton) infoButton->alpha = 0;
    // These start transparent and are faded in by Update once nothing covers the screen. Buttons
    // that could not be created are left out, so the list holds no null.
    for (Control* c : std::initializer_list<Control*>{spotterButton, searchButton, menuButton, realityButton,
                                                      shareButton, timePicker.get()})
        if (c) {
            c->alpha = 0;
            basicControls.push_back(c);
        }
    timeSpinner = TimeSpinner::Create(parent);
    if (timeSpinner) {
        // All four events of the drum share one handler, which needs only the change in position.
        auto changed = [this](Spinner*, double, double delta) { OnTimeSpinnerChanged(delta); };
        timeSpinner->OnSlided.Subscribe(changed);
        timeSpinner->OnContinued.Subscribe(changed);
        timeSpinner->OnStoped.Subscribe(changed);
        timeSpinner->OnUpdated.Subscribe(changed);
        // Hands the drum the speed kept while there was none, such as the one from the start
        // options. From here on JDspeed reads the drum.
        JDspeed(jdSpeedWithoutSpinner_);
    }
    CreateBars(parent);
    // The search's index loads in the background from the next frame on, so
    // that the first query typed finds the catalogue in.
    if (Dispatcher::HasInstance())
        Dispatcher::Add([self = Engine::Ref<InterfaceScript>(this)] {
            // Called for its side effect: the first call builds the provider. The task may run
            // after the screen has gone, hence the check.
            if (self) self->SearchProvider();
        });
    buttonHintsScript = MainScreenHints::Create(parent);
    // Must come after the search, menu, info and hint controls exist, since it records their
    // resting borders so it can lift them later.
    CreateShareView();
    ButtonHintsScript::IsPlanetrailMode() = [] { return States::isPlanetrailMode; };
    if (timePicker) {
        timePicker->OnButtonClick.Subscribe([this](TimePicker*, const std::string& id) {
            // While something covers the screen a click on the picker neither dismisses the hint
            // nor moves the clock.
            if (IsAnyOpenedOrAnimating()) return;
            MainScreenHints::Dismiss(buttonHintsScript, ButtonHintsScript::TimeMachineHint);
            if (id == "now") BackToNow();
        });
        timePicker->OnModeChanged.Subscribe([this](TimePicker*, int) {
            // The drum's speed is read together with the picker's mode, so a drum left turning
            // would run the clock at another rate under the new mode.
            if (timeSpinner) timeSpinner->Stop();
        });
        if (Button* clock = timePicker->ClockButton()) {
            clock->OnButtonDown.Subscribe([this](Button*) { ClockHoldStart(); });
            clock->OnButtonUp.Subscribe([this](Button*) { ClockHoldStop(); });
        }
    }
    CreatePlanetrail(parent);
    // The mirror overlay follows the stored wish; it mirrors only over the camera picture.
    if (flippedScreen) flippedScreen->sceneObject()->SetActive(States::isTelescopeMirrorModeOn);
    // The stored setting of the centre aim; the reticle reads its own at its start.
    if (_smartAimControl) {
        // Each link is filled only where none was set, so a viewer, script or caption given
        // earlier stays in use.
        if (!_smartAimControl->skyViewer) _smartAimControl->skyViewer = viewer;
        if (!_smartAimControl->constellationsScript && selection_)
            _smartAimControl->constellationsScript = selection_->constellationScript;
        // The aim names what it aims at as the captions do.
        if (!_smartAimControl->SkyObjectCaption && selection_ && selection_->captionsScript)
            _smartAimControl->SkyObjectCaption = [captions = selection_->captionsScript](const Sky::SkyObject& o) {
                return captions ? captions->Title(o) : std::string();
            };
        _smartAimControl->sceneObject()->SetActive(States::isSmartAim);
    }
    // This hook is static and may outlast the screen, so it asks for the current instance at each
    // call instead of capturing `this`.
    PlanetsPanel::PlanetsPanel::SelectInSky = [](std::shared_ptr<Sky::SkyObject> object, double jdUtc) {
        if (auto* screen = Instance()) screen->SelectObject(std::move(object), jdUtc);
    };
    CreateLaunchManager();
    if (!Interface::Video::VideoProvider::Instance()) Interface::Video::VideoProvider::InitializeInstance();
    Interface::Video::VideoProvider::Instance()->DirectoryName = "NXKVideos";
    // A shortcut that started the app without a scene of its own waits here; looked up
    // once, so no pointer to the shortcut service is kept.
    if (auto* shortcuts = ServiceInitializer::Instance<Morvane::Initializer::ShortcutInitializer>())
        if (auto pending = shortcuts->ActiveShortcut(); pending && !pending->empty()) {
            // Taken off the service before it is handled, so the same shortcut is not found
            // waiting a second time.
            shortcuts->ResetShortcut();
            // Handled once the stack can open a panel.
            Engine::Ref<InterfaceScript> self(this);
            StartRoutine(WhenReady(
                [self] {
                    auto* nav = self ? self->Navigation() : nullptr;
                    // A screen that has gone also ends the wait, and the action below then does
                    // nothing. Otherwise the stack must rest on its main screen and already hold a
                    // panel.
                    return !self || (nav && nav->IsMainScreenOpened() && !nav->IsTransitInProgress() &&
                                     !nav->OpenedStack().empty());
                },
                [self, type = *pending] {
                    if (self && self->externalLaunchManager_) self->externalLaunchManager_->OnShortcutCall(type);
                }));
        }
    // Applies only when the object set is the app's own kind; another implementation is left as it
    // is.
    if (auto* set = dynamic_cast<NoctiloObjects*>(ServiceInitializer::Instance<Sky::IObjects>()))
        set->FillOndrikConstellations();
    if (auto* locations = ServiceInitializer::Instance<Sky::ILocationProvider>())
        locationListener_ = locations->CurrentLocationChanged().Subscribe([this](auto) {
            UpdateHorizon();
            // The first-run flow asks for the place itself and reschedules when it is done.
            if (States::isPrivacyAccepted && !States::shouldShowTutorial) UpdateCalendarNotifications();
            if (auto* calendar = Calendar::CalendarManager::Instance()) calendar->UpdateWidgetData();
        });
    // Run once for the place already known; the subscription above takes care of later changes.
    UpdateHorizon();
    StartCalendar();
    {
        // Posted: asked once the first frame has shown what the start opened over the sky.
        Engine::Ref<InterfaceScript> self(this);
        // The first test counts one and waits a frame, the second counts two and passes, so the
        // question is asked one frame on. By then IsAnyActive can see a panel or alert opened
        // during the start.
        StartRoutine(WhenReady([frames = 0]() mutable { return ++frames > 1; },
                               [self] {
                                   if (self) self->AskNotificationPermission();
                               }));
    }
    // The menu is a panel of the navigation stack; without one its button stays hidden.
    if (Navigation()) menu_ = std::make_unique<MainScreenMenu>();
    if (auto* nav = Navigation())
        backFinishedListener_ =
            nav->BackFinished.Subscribe([this](Navigation::NavigationManager* m, Navigation::INavigationPanel* oldPanel,
                                               IPanelState*, Navigation::INavigationPanel*, IPanelState* newState) {
                // States are compared by identity: the main screen counts as reached only when the
                // stack ended on its very own main state, not on an equal one.
                const bool reached = newState && m && newState == m->MainScreenState().get();
                // Has to run before OnBackFinished: starting the planetrail sets the flag that
                // skips the next interstitial, and OnBackFinished reads that flag while deciding
                // whether to show one.
                if (reached) StartPlanetrail(oldPanel);
                OnBackFinished(reached, oldPanel);
                OfferClosedPanelsPlace(oldPanel);
            });
    // Needs `selection_`, which is handed the interstitial callback in there.
    InitAds();
    InstallShareHooks();
    auto& sharing = Sharing::Instance();
    // Remembered so that OnDestroy unsubscribes from this very service and from no later one.
    sharing_ = &sharing;
    shareActivityListener_ =
        sharing.SharingActivityFinished.Subscribe([this](Sharing::SharingResult result, const std::string& type) {
            shareResults_.OnActivityFinished(result, type);
        });
    shareFinishedListener_ =
        sharing.SharingFinished.Subscribe([this](Sharing::SharingMode mode, Sharing::SharingResult result) {
            shareResults_.OnSharingFinished(mode, result);
        });
    siriIntentAnalytics_.Refresh();
    started_ = true;
    Engine::Debug::Log("InterfaceScript.Start: main screen up");
}

// Runs both on going to the background and on coming back, since the flag is ignored.
void InterfaceScript::OnApplicationPause(bool) { siriIntentAnalytics_.Refresh(); }

// Takes back what Awake, Start and OpenInfo subscribed to. A listener id of 0 means none, so each
// id is zeroed after use. Services are looked up again rather than remembered, because some may
// have been torn down before the screen.
void InterfaceScript::OnDestroy() {
    if (backListener_) Interface::HardwareInputManager::BackPressed().Unsubscribe(backListener_);
    if (menuListener_) Interface::HardwareInputManager::MenuPressed().Unsubscribe(menuListener_);
    backListener_ = menuListener_ = 0;
    if (auto* locations = ServiceInitializer::Instance<Sky::ILocationProvider>(); locations && locationListener_)
        locations->CurrentLocationChanged().Unsubscribe(locationListener_);
    locationListener_ = 0;
    if (notificationStateListener_ && NotificationScript::HasInstance())
        if (auto* notifications = NotificationScript::Instance())
            notifications->OnRegisterNotificationStateChanged.Unsubscribe(notificationStateListener_);
    notificationStateListener_ = 0;
    if (auto* nav = Navigation(); nav && backFinishedListener_) nav->BackFinished.Unsubscribe(backFinishedListener_);
    backFinishedListener_ = 0;
    // Only the sharing service subscribed to, should a test have made a new one meanwhile.
    if (sharing_ && Sharing::HasInstance() && &Sharing::Instance() == sharing_) {
        Sharing::Instance().SharingActivityFinished.Unsubscribe(shareActivityListener_);
        Sharing::Instance().SharingFinished.Unsubscribe(shareFinishedListener_);
    }
    sharing_ = nullptr;
    // Ends a running voice search, whose hooks act on this screen.
    voiceSearch_.reset();
    // The manager's callbacks hold a bare `this`, so it is unsubscribed and destroyed while the
    // screen still exists.
    if (externalLaunchManager_) externalLaunchManager_->Unsubscribe();
    externalLaunchManager_.reset();
    menu_.reset();
    if (auto* camera = ServiceInitializer::Instance<InfoView::IInfoCamera>(); camera && zoomedInListener_)
        camera->ZoomedIn().Unsubscribe(zoomedInListener_);
    zoomedInListener_ = 0;
    ads_ = nullptr;
    if (gInstance == this) gInstance = nullptr;
    // Both sets of hooks are dropped so that the sky no longer calls into the screen. The speed
    // closure matters most, since it holds no checked reference.
    if (sky) sky->WantedSpeed = nullptr;
    if (sky) sky->mainScreen = {};
    BaseInterfaceScript::OnDestroy();
}

// Makes a button from a template under `parent`, anchors it to the given sides and subscribes
// `onClick`, which may be empty. It returns null when the template, the parent or the button
// component is missing, and callers have to allow for that.
Button* InterfaceScript::CreateButton(const std::string& name, int horizontal, int vertical, Control* parent,
                                      std::function<void(Button*)> onClick) {
    auto original = Engine::Template::Load(kButtonFolder + name);
    if (!original || !parent) {
        Engine::Debug::LogError("InterfaceScript.CreateButton: no template " + name);
        return nullptr;
    }
    Engine::SceneObject* node = Engine::Instantiate(original, parent->sceneObject()->transform());
    node->SetName(name);
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    // The children take the parent's layer too, so whatever filters by layer treats the whole
    // button as it treats its parent.
    node->SetLayerRecursively(parent->sceneObject()->layer());
    auto* button = node->GetComponent<Button>();
    if (!button) {
        Engine::Debug::LogError("InterfaceScript.CreateButton: template " + name + " holds no button");
        return nullptr;
    }
    button->Anchor = {horizontal, vertical};
    if (onClick) button->OnButtonClick.Subscribe(std::move(onClick));
    return button;
}

// Fits the ground and the constellations to the current place. Start calls it once and every
// change of place calls it again, so it has to bear repetition. With no place known from either
// source it leaves the sky untouched.
void InterfaceScript::UpdateHorizon() {
    auto* locations = ServiceInitializer::Instance<Sky::ILocationProvider>();
    // Without a place service the sky's own observer says where we are.
    std::shared_ptr<const LocationService::Location> place = locations ? locations->CurrentLocation() : nullptr;
    if (!place && DezOdir::navigator && DezOdir::navigator->Observer())
        place = DezOdir::navigator->Observer()->CurrentLocation();
    if (!place) return;
    const HorizonLook look = HorizonLook::For(*place);
    // Filled once per screen. The flag is set only after a real fill, so if the object set is not
    // the app's own yet, the next change of place tries again.
    if (look.pelmo && !pelmoConstellationsFilled_)
        if (auto* set = dynamic_cast<NoctiloObjects*>(ServiceInitializer::Instance<Sky::IObjects>())) {
            set->FillPelmoConstellations();
            pelmoConstellationsFilled_ = true;
        }
    if (SkyAtmosphere* ground = sky ? sky->atmosphereGround.get() : nullptr) look.ApplyTo(*ground);
}

// Loads the settings first, since scheduling depends on them, then starts following the
// notification permission. Without a known place the scheduling is left out here; the place
// listener from Start does it when one arrives.
void InterfaceScript::StartCalendar() {
    Calendar::CalendarManager::LoadSettings();
    if (auto* notifications = NotificationScript::Instance()) {
        // The present state is recorded before subscribing, so that OnNotificationStateChanged can
        // tell a fresh grant from a permission held all along.
        notificationsPermitted_ = notifications->IsRegisteredNotifications();
        notificationStateListener_ =
            notifications->OnRegisterNotificationStateChanged.Subscribe([this] { OnNotificationStateChanged(); });
    }
    const bool hasPlace =
        DezOdir::navigator && DezOdir::navigator->Observer() && DezOdir::navigator->Observer()->CurrentLocation();
    if (!hasPlace) return;
    UpdateCalendarNotifications();
    if (auto* calendar = Calendar::CalendarManager::Instance()) calendar->UpdateWidgetData();
}

// Offers the notification question, at most once per start. It holds back when the user was asked
// before, has already registered, or is busy with a panel, an alert, a selection or the sensor
// mode.
void InterfaceScript::AskNotificationPermission() {
    auto* notifications = NotificationScript::Instance();
    auto* alerts = ServiceInitializer::Instance<Alerts::AlertController>();
    if (!notifications || !alerts) return;
    const bool skip =
        notifications->IsAskedForRegistration() || notifications->IsRegisteredNotifications() || IsAnyActive();
    // Copied before the call below, which is handed the counter itself; the early return goes by
    // the count as it stood before this start.
    const int requestsBefore = States::notificationPermissionRequestCount;
    const bool ask = NotificationPermissionRequest::Next(States::notificationPermissionRequestLaunchCount,
                                                         States::notificationPermissionRequestCount, skip);
    // The counters are saved only when the question was really in play, so a skipped start or one
    // past the limit writes nothing.
    if (skip || requestsBefore > NotificationPermissionRequest::kMaxRequests) return;
    States::Save();
    if (!ask) return;
    alerts->RequestNotificationPermission([](const std::string& reply) {
        // Any other reply leaves the app unregistered and sends no event.
        if (reply != "ButtonOk") return;
        Metrics::Analytics::LogEvent(
            "Settings", Metrics::AnalyticsParameters{{"Id", "NotificationsRegister"}, {"Status", "Launch"}});
        if (auto* n = NotificationScript::Instance()) n->RegisterForNotifications();
    });
}

// Reschedules only while notifications are registered, so callers need not check the permission
// themselves.
void InterfaceScript::UpdateCalendarNotifications() {
    auto* notifications = NotificationScript::Instance();
    if (!notifications || !notifications->IsRegisteredNotifications()) return;
    if (auto* calendar = Calendar::CalendarManager::Instance()) calendar->UpdateCalendarNotifications(true);
}

void InterfaceScript::OnNotificationStateChanged() {
    auto* notifications = NotificationScript::Instance();
    const bool permitted = notifications && notifications->IsRegisteredNotifications();
    // Only the step from not permitted to permitted reschedules. A repeated event with the same
    // state does nothing, and a withdrawn permission is just remembered, so that a later grant
    // counts as new.
    const bool granted = permitted && !notificationsPermitted_;
    notificationsPermitted_ = permitted;
    if (granted) UpdateCalendarNotifications();
}

// ---- the frame ----

void InterfaceScript::Update() {
    // A camera given after the screen woke still becomes its own.
    if (!interfaceCamera) interfaceCamera = camera.get();
    // Set again each frame, so a resized window is followed at once: a height of 1080 gives 540.
    if (interfaceCamera) interfaceCamera->SetOrthographicSize(Engine::Screen::height() / 2.0f);
    // BeginFrame and EndFrame enclose the mouse update, because that update raises OnBegin, OnMove
    // and the others, which feed the forwarder. The forwarder thus sees one whole frame of touches
    // before it closes it.
    forwarder_.BeginFrame();
    // The router also hands the wheel to whatever lies under the pointer, the sky included.
    Interface::MouseManager::Update();
    // While touches are to be skipped there is no target, even if a controller or the viewer is
    // set.
    forwarder_.EndFrame(SkipTouch() ? nullptr : Target(), viewer.get(), !InfoMode());
    Keys();
    Interface::HardwareInputManager::Update();
    // A start with --astrophoto opens the screen once the sky has had a few frames.
    if (SkyStartOptions::Current().astrophoto && ++astrophotoFrames_ == 10) PhotoView::Open();

    // Worked out after the input, so a panel opened by a click or key in this frame already
    // counts. The later steps share this one value and cannot disagree within a frame.
    const bool covered = IsAnyOpenedOrAnimating();
    FirstLaunchStep(covered);
    ClockHoldStep();
    VoiceSearchStep();
    const float step = kFadeSpeed * Engine::Time::deltaTime();
    for (Control* c : basicControls) c->alpha = Towards(c->alpha, covered ? 0.0f : 1.0f, step);
    UpdateButtons();
    UpdateInfoButton(covered);
    // The planetrail's parts fade here rather than with the basic controls, as they show only in
    // its own mode and only while its node is active.
    if (planetrail_ && planetrail_->sceneObject()->activeSelf())
        for (Control* c : std::initializer_list<Control*>{planetrail_->Info(), planetrail_->PlanetsBar(),
                                                          planetrail_->CloseButton()})
            if (c) c->alpha = Towards(c->alpha, States::isPlanetrailMode && !covered ? 1.0f : 0.0f, step);
    // The picker shows the clock but does not run it, so it is told the date every frame.
    if (timePicker && timeProvider_) timePicker->JD = timeProvider_->Jd();
    UpdateTimeSpinner(covered);
    UpdateBars(covered);
    // The camera's own picture stands in for the sky's Milky Way.
    if (auto* gala = Gala()) {
        const bool shown = !CameraPictureShown();
        if (gala->sceneObject()->activeSelf() != shown) gala->sceneObject()->SetActive(shown);
    }
    UpdateHints(covered);
    UpdateShareView(covered);
    UpdatePanelBack(covered);
    // After the fades and slides above, so that the borders moved in this frame take effect in the
    // same frame.
    Layout(nullptr);
    if (States::isSmartAim && _smartAimControl) {
        const bool infoAnimating = infoState_ && infoState_->IsAnimating;
        _smartAimControl->Aim(covered || infoAnimating || States::isPlanetrailMode, infoAnimating, JDspeed());
    }
}

// Mode 2 stands in when there is no picker, here and in StepTime, so the speed and the step size
// agree on the unit.
int InterfaceScript::PickerMode() const { return timePicker ? timePicker->GetSelectedMode() : 2; }

// The drum is the source of truth when there is one; the stored value serves only a screen without
// it. It may lag behind once the user has turned the drum.
double InterfaceScript::JDspeed() const {
    if (!timeSpinner) return jdSpeedWithoutSpinner_;
    return TimeSpinner::JdSpeed(PickerMode(), timeSpinner->sliderSpeed, timeSpinner->discretization);
}

// Stores the value and also turns it into a drum speed for the current mode, so the getter returns
// it with or without a drum.
void InterfaceScript::JDspeed(double value) {
    jdSpeedWithoutSpinner_ = value;
    if (timeSpinner)
        timeSpinner->sliderSpeed = TimeSpinner::SliderSpeed(PickerMode(), value, timeSpinner->discretization);
}

// Keeps the drum's travel within the dates the clock may show and slides it in or out at its edge.
// The position limits are worked out anew each frame, because they depend on the current date, the
// mode and the tracked object. Without a clock the old limits stay.
void InterfaceScript::UpdateTimeSpinner(bool covered) {
    if (!timeSpinner) return;
    auto* tracked = viewer ? viewer->TrackedObject().get() : nullptr;
    if (timeProvider_) {
        const auto range = TimeSpinner::ClockRange(timeProvider_->MinJd(), timeProvider_->MaxJd(), tracked,
                                                   timeProvider_->NowJd(), timeProvider_->Jd());
        const auto limits = TimeSpinner::PositionLimits(timeSpinner->sliderPos, timeProvider_->Jd(), range.minimal,
                                                        range.maximal, PickerMode(), timeSpinner->discretization);
        timeSpinner->minimalPos = limits.minimal;
        timeSpinner->maximalPos = limits.maximal;
    }
    const bool shown = TimeSpinner::Shown(SensorOn(), timePicker && timePicker->Opened(), covered,
                                          infoState_ && infoState_->IsAnimating);
    EdgeSlide::Slide(*timeSpinner, timeSpinner->BorderMax.x, shown, Engine::Time::deltaTime());
}

// Creates the three bars and links them to the stored settings. Each may come back null, and
// UpdateBars tests them one by one, so a missing bar does not stop the others.
void InterfaceScript::CreateBars(Control* parent) {
    spectrumBar = MainScreenBars::CreateSpectrumBar(parent);
    if (spectrumBar) {
        auto changed = [this](Spinner*, double, double) { OnSpectrumChanged(); };
        spectrumBar->OnSlided.Subscribe(changed);
        spectrumBar->OnContinued.Subscribe(changed);
        spectrumBar->OnStoped.Subscribe(changed);
        spectrumBar->OnUpdated.Subscribe(changed);
        spectrumLabels = MainScreenBars::CreateSpectrumLabels(spectrumBar);
    }
    magnitudeBar = MainScreenBars::CreateSliderBar(parent, "MagnitudeBar");
    magnitudeBarSlider = MainScreenBars::FindSlider(magnitudeBar);
    if (magnitudeBarSlider)
        magnitudeBarSlider->OnChanged.Subscribe([this](Interface::Slider*, double progress, bool) {
            // One half of a two-way link: the slider writes the setting here, and UpdateBars moves
            // the slider when the setting was changed elsewhere. The stars are told at once
            // instead of waiting for another change.
            States::magnitude = static_cast<float>(progress);
            if (sky && sky->stars && viewer) sky->stars->SetStarParameters(States::magnitude, viewer->Scale());
        });
    blendBar = MainScreenBars::CreateSliderBar(parent, "BlendBar");
    blendBarSlider = MainScreenBars::FindSlider(blendBar);
    if (blendBarSlider)
        blendBarSlider->OnChanged.Subscribe(
            [](Interface::Slider*, double progress, bool) { States::blendLimit = static_cast<float>(progress); });
}

Sky::GalaScript* InterfaceScript::Gala() {
    // Found by its path on first need and then kept. While it is not there, each call searches
    // again, so it may appear late; callers must accept null.
    if (!gala_)
        if (auto* node = Engine::SceneObject::FindGlobal("/Sky/Gala")) gala_ = node->GetComponent<Sky::GalaScript>();
    return gala_.get();
}

// A missing camera plane counts as not shown, which leaves the Milky Way visible.
bool InterfaceScript::CameraPictureShown() const {
    auto* picture = ServiceInitializer::Instance<StarSpotter::RealityPlane>();
    return picture && picture->Opened();
}

// Runs on every event of the spectrum drum: the labels are moved with it, and the Milky Way takes
// the band of the new position.
void InterfaceScript::OnSpectrumChanged() {
    if (!spectrumBar) return;
    MainScreenBars::PlaceLabels(spectrumLabels, *spectrumBar);
    if (auto* gala = Gala()) MainScreenBars::ApplyBand(*gala, spectrumBar->sliderPos, spectrumBar->discretization);
}

// Gathers what decides the bars' visibility into one set of facts, slides each bar by it, fades
// the spectrum labels, and brings the sliders in line with the stored settings.
void InterfaceScript::UpdateBars(bool covered) {
    MainScreenBars::Facts facts;
    facts.sensorOn = SensorOn();
    facts.covered = covered;
    facts.infoAnimating = infoState_ && infoState_->IsAnimating;
    facts.cameraPictureShown = CameraPictureShown();
    facts.spectrumSetting = States::isSpectrumBarVisible;
    facts.arMode = States::isARMode;
    const float dt = Engine::Time::deltaTime();
    // Each bar slides in by the border at its edge: the spectrum and magnitude bars
    // from the left, the blend bar from the right.
    if (spectrumBar) EdgeSlide::Slide(*spectrumBar, spectrumBar->BorderMin.x, MainScreenBars::SpectrumShown(facts), dt);
    if (magnitudeBar)
        EdgeSlide::Slide(*magnitudeBar, magnitudeBar->BorderMin.x, MainScreenBars::MagnitudeShown(facts), dt);
    if (blendBar) EdgeSlide::Slide(*blendBar, blendBar->BorderMax.x, MainScreenBars::BlendShown(facts), dt);
    if (spectrumBar) {
        const bool shown = spectrumBar->sceneObject()->activeSelf();
        // The labels count as touched while a finger moves the drum and also while it rolls on by
        // itself afterwards.
        const bool touched = Interface::MouseManager::ScrolledControl() == spectrumBar || spectrumBar->sliderSpeed != 0;
        for (size_t i = 0; i < spectrumLabels.size(); ++i) {
            Interface::SpriteText* label = spectrumLabels[i];
            if (shown && touched)
                label->alpha = MainScreenBars::LabelAlpha(static_cast<int>(i), spectrumBar->sliderPos,
                                                          spectrumBar->discretization);
            else label->alpha = std::max(0.0f, label->alpha - dt);
            const bool visible = label->alpha > 0;
            if (label->sceneObject()->activeSelf() != visible) label->sceneObject()->SetActive(visible);
        }
        // Switched off away from the visible band: the Milky Way blends back, then the drum returns to it.
        if (auto* gala = Gala(); gala && !States::isSpectrumBarVisible && MainScreenBars::OffVisible(*gala))
            if (MainScreenBars::ReturnToVisible(*gala, dt)) {
                spectrumBar->sliderSpeed = 0;
                spectrumBar->sliderPos = 0;
                spectrumBar->SetUV();
                MainScreenBars::PlaceLabels(spectrumLabels, *spectrumBar);
            }
        States::visibleSpectreFade =
            MainScreenBars::VisibleSpectreFade(spectrumBar->sliderPos, spectrumBar->discretization);
    }
    // Written only when it differs, so a slider that has just set the value is not moved again.
    if (magnitudeBarSlider && magnitudeBarSlider->Progress != States::magnitude)
        magnitudeBarSlider->Progress = States::magnitude;
    if (blendBarSlider && blendBarSlider->Progress != States::blendLimit) blendBarSlider->Progress = States::blendLimit;
}

// Makes the two marks one after the other; a missing template is logged and skipped, and the other
// mark is still made.
void InterfaceScript::CreateZenithNadir() {
    for (const char* name : {"Zenith", "Nadir"}) {
        auto original = Engine::Template::Load(std::string("Prefabs/Interface/") + name);
        if (!original) {
            Engine::Debug::LogError(std::string("InterfaceScript.CreateZenithNadir: no template ") + name);
            continue;
        }
        Engine::SceneObject* node = Engine::Instantiate(original, sceneObject()->transform());
        node->SetName(name);
        node->SetLayerRecursively(sceneObject()->layer());
        if (auto* mark = node->GetComponent<ZenithNadir>()) mark->skyViewer = viewer;
    }
}

// Builds the strip with its cancel and share buttons, hidden below the screen. It only prepares
// things: ShowShareView asks for the strip, and UpdateShareView slides it and lifts the controls
// above it.
void InterfaceScript::CreateShareView() {
    auto original = Engine::Template::Load(std::string("Prefabs/Interface/") + "ShareView");
    if (!original) {
        Engine::Debug::LogError("InterfaceScript.CreateShareView: no template ShareView");
        return;
    }
    Engine::SceneObject* node = Engine::Instantiate(original, sceneObject()->transform());
    node->SetName("ShareView");
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    node->SetLayerRecursively(sceneObject()->layer());
    shareView = node->GetComponent<Control>();
    if (!shareView) return;
    // Finds a child by name, sets the text of its label if it has one and returns its button. The
    // result may be null, so both subscriptions below test it.
    auto button = [node](const char* name, const std::string& text) -> Button* {
        Engine::SceneObject* child = node->Find(name);
        if (!child) return nullptr;
        if (Engine::SceneObject* label = child->Find("label"))
            if (auto* caption = label->GetComponent<Interface::SpriteText>()) caption->Text(text);
        return child->GetComponent<Button>();
    };
    shareViewCancel = button("Cancel", Localization::Localize("COMMON_CANCEL", "common"));
    shareViewShare = button("Share", Localization::Localize("SHARING_SCREEN_SHARE", "share"));
    // Cancelling just drops the wish; the strip slides out over the next frames in UpdateShareView
    // and is hidden once it rests.
    if (shareViewCancel) shareViewCancel->OnButtonClick.Subscribe([this](Button*) { shareViewEnabled_ = false; });
    if (shareViewShare) shareViewShare->OnButtonClick.Subscribe([this](Button*) { Share(); });
    Interface::UIUtils::ColorizeRecursively(
        node, [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); });
    // Below the bottom edge, hidden, until asked for.
    shareView->BorderMin.y = -shareView->DesignSize.y;
    node->SetActive(false);
    // Each control is stored with its resting border, so the lift is added to a fixed base every
    // frame and does not build up.
    for (Control* c : std::initializer_list<Control*>{searchButton, menuButton, infoButton, buttonHintsScript})
        if (c) bottomControls_.emplace_back(c, c->BorderMin.y);
}

// Only states the wish. With a panel open the stack goes back first and the strip follows from the
// callback, so it does not slide out beneath the panel.
void InterfaceScript::ShowShareView() {
    auto* nav = Navigation();
    if (!nav || nav->IsMainScreenOpened()) {
        shareViewEnabled_ = true;
        return;
    }
    Engine::Ref<InterfaceScript> self(this);
    nav->BackToMainScreen(std::nullopt, [self](bool) {
        if (self) self->shareViewEnabled_ = true;
    });
}

// Slides the share strip, lifts the bottom controls out of its way and makes room for it in the
// drum. It runs every frame, also with the strip at rest, and then writes the same borders again.
void InterfaceScript::UpdateShareView(bool covered) {
    if (!shareView) return;
    const float height = shareView->DesignSize.y, dt = Engine::Time::deltaTime();
    float& border = shareView->BorderMin.y;
    // Taken before the slide, with the target of this frame. On opening, the strip still lies at
    // minus its height, so it is not at rest and gets activated. On closing, it is hidden a frame
    // after it has reached the bottom, not in the frame of arrival.
    const bool wasResting = border == (shareViewEnabled_ ? 0.0f : -height);
    border = EdgeSlide::SlideBorder(border, shareViewEnabled_, height, dt);
    const float safeBottom = _safeZoneControl ? _safeZoneControl->BorderMin.y : 0.0f;
    // With a height of 100 and a safe bottom of 30, a border of -100 gives no lift, -40 gives 30
    // and 0 gives 70. The controls already stand above the safe zone, so they move only for the
    // part of the strip that rises past it.
    const float lift = std::max(height + border - safeBottom, 0.0f);
    for (auto& [control, base] : bottomControls_) control->BorderMin.y = base + lift;
    const bool shown = shareView->sceneObject()->activeSelf();
    // The drum's quad moves up by half the strip while it is out, so its middle stays clear.
    auto shiftDrum = [this](float amount) {
        if (!timeSpinner) return;
        timeSpinner->insetMin.y += amount / 2;
        timeSpinner->insetMax.y -= amount / 2;
        timeSpinner->UpdateMesh();
    };
    if (shareViewEnabled_) {
        // The change of activity guards the shift: the drum is moved by the height once on opening
        // and by minus the height once on closing, which cancels out. A shift in every frame would
        // squeeze the drum further and further.
        if (!shown && !wasResting) {
            shareView->SetActive(true);
            shiftDrum(height);
        }
    } else if (shown && wasResting) {
        shareView->SetActive(false);
        shiftDrum(-height);
    }
    const bool open = !covered && !(infoState_ && infoState_->IsAnimating);
    shareView->alpha = Towards(shareView->alpha, open ? 1.0f : 0.0f, kFadeSpeed * dt);
}

// Collects which controls are really visible and lets MainScreenHints choose, so that no hint
// points at a hidden control.
void InterfaceScript::UpdateHints(bool covered) {
    if (!buttonHintsScript) return;
    auto active = [](Control* c) { return c && c->sceneObject()->activeInHierarchy(); };
    MainScreenHints::Facts facts;
    facts.covered = covered;
    facts.speechAvailable = SpeechRecognition::Instance().isAvailable();
    facts.searchActive = active(searchButton);
    facts.pickerActive = timePicker && timePicker->Active() && active(timePicker.get());
    facts.pickerOpen = timePicker && timePicker->Opened();
    facts.spotterActive = active(spotterButton);
    facts.cameraPictureShown = CameraPictureShown();
    facts.realityActive = active(realityButton);
    // The stored state is true while a hint may still be shown, hence the negation.
    facts.timeMachineDismissed = !buttonHintsScript->states()[ButtonHintsScript::TimeMachineHint];
    MainScreenHints::Apply(*buttonHintsScript, MainScreenHints::Wanted(facts));
}

// Called by the drum's own events, so `timeSpinner` exists here. It takes the clock off live time
// when the drum really moved and chooses how the drum rolls on.
void InterfaceScript::OnTimeSpinnerChanged(double delta) {
    // The drum also reports without movement, for instance on a stop; a change of 0 must not take
    // the clock off the present.
    if (delta != 0 && timeProvider_) timeProvider_->Now(false);
    MainScreenHints::Dismiss(buttonHintsScript, ButtonHintsScript::TimeSpinnerHint);
    std::optional<double> period;
    // The orbital period matters only in mode 0 and only for a tracked solar system body;
    // otherwise the physics gets no period.
    if (PickerMode() == 0 && timeProvider_)
        if (auto* body = dynamic_cast<Sky::SolarObject*>(viewer ? viewer->TrackedObject().get() : nullptr))
            period = body->Period(timeProvider_->Jd());
    timeSpinner->physicsType = TimeSpinner::Physics(PickerMode(), period);
}

void InterfaceScript::FirstLaunchStep(bool covered) {
    // Acts on the one frame in which the cover goes away, not on each uncovered frame. So after
    // the terms are accepted and their panel closes, this runs again, finds them accepted and
    // opens the intro.
    const bool returned = wasCovered_ && !covered;
    wasCovered_ = covered;
    if (!returned) return;
    const auto& hooks = Panels();
    // The intro waits until the terms are accepted.
    if (!States::isPrivacyAccepted) {
        if (hooks.OpenTerms) hooks.OpenTerms();
    } else if (States::shouldShowTutorial && hooks.OpenIntro) {
        hooks.OpenIntro();
    }
}

// Registers the ad services if nobody has, creates the ads component and hands the selection a way
// to ask for an interstitial. It relies on `selection_` having been looked up before.
void InterfaceScript::InitAds() {
    using Service::Ads::MediationAdsInitializer;
    using Service::Ads::MobileAdsInitializer;
    if (!ServiceInitializer::Instance<MobileAdsInitializer>())
        ServiceInitializer::RegisterInstance(std::make_shared<MobileAdsInitializer>());
    if (!ServiceInitializer::Instance<MediationAdsInitializer>())
        ServiceInitializer::RegisterInstance(std::make_shared<MediationAdsInitializer>());
    // The stand-in networks fill every unit; their rules stand in for the configuration's,
    // which on the desktop hold none, so by default no ad ever shows.
    const char* mode = std::getenv("NOCTILO_ADS");
    if (mode && std::string(mode) == "standin") {
        if (auto rules = Engine::Resources::LoadJson("Ads/standin_rules"))
            Service::Ads::AdCenter::SetStandInRules(*rules);
        else Engine::Debug::LogError("InterfaceScript.InitAds: no stand-in rules");
        // Among the panels, so that it covers them.
        auto* nav = Navigation();
        StandInAdScreen::Create(nav && nav->PanelsParent() ? nav->PanelsParent() : sceneObject());
    }
    ads_ = sceneObject()->AddComponent<AdsScript>();
    ads_->CreateAds([] { return true; },
                    [](Service::Ads::InterstitialsController& controller, const std::string& adId,
                       const Service::Ads::AdUnitInfo& unit) { DI2AdsPanel::Open(controller, adId, unit); });
    if (selection_) {
        // The selection service keeps this callback, so it holds a checked reference and does
        // nothing once the ads component is gone.
        Engine::Ref<AdsScript> ads(ads_);
        selection_->TryToShowInterstitial = [ads](const std::string& adPoint) {
            if (ads) ads->TryToShowInterstitial(adPoint);
        };
    }
    if (!States::shouldShowTutorial) ads_->TryToShowInterstitial("Launch");
    // Once a run, and never before the first-run screens have been through.
    if (!States::shouldShowTutorial) Dispatcher::Add([] { Service::Ads::AdNetworks::StartAdNetworks(); });
}

namespace {

// Sorts the closed panel into the kinds the decision knows. The first matching cast wins, null
// gives None and an unknown panel gives Other, so a new panel type needs a line here only if it
// must be treated differently.
ReturnToMainScreen::Panel PanelKind(const Navigation::INavigationPanel* panel) {
    using Kind = ReturnToMainScreen::Panel;
    if (!panel) return Kind::None;
    if (dynamic_cast<const DI2AdsPanel*>(panel)) return Kind::Ads;
    if (dynamic_cast<const Menu::MenuPanel*>(panel)) return Kind::Menu;
    if (dynamic_cast<const InfoView::InfoView*>(panel)) return Kind::Info;
    if (dynamic_cast<const Menu::LocationListPanel*>(panel)) return Kind::LocationList;
    if (dynamic_cast<const Navigation::IIntroPanel*>(panel)) return Kind::Intro;
    return Kind::Other;
}

} // namespace

void InterfaceScript::OnBackFinished(bool reachedMainScreen, const Navigation::INavigationPanel* oldPanel) {
    // A shortcut that came while the place list or the intro was shown goes now.
    if (reachedMainScreen && externalLaunchManager_) externalLaunchManager_->CheckPendingShortcut();
    ReturnToMainScreen::Facts facts;
    facts.reachedMainScreen = reachedMainScreen;
    facts.hasDeferredAction = actionAfterPanelClosed_ != nullptr;
    facts.skipNextInterstitial = skipNextInterstitial_;
    facts.oldPanel = PanelKind(oldPanel);
    // Only a turn this screen stopped for the card goes on; the drum's last stop may be older.
    if (facts.oldPanel == ReturnToMainScreen::Panel::Info && continueAfterInfo_) {
        continueAfterInfo_ = false;
        if (timeSpinner && timeProvider_ && !timeProvider_->Now()) timeSpinner->Continue();
    }
    if (auto* analytics = ServiceInitializer::Instance<Metrics::AppAnalytics>())
        facts.launchesAfterInstall = analytics->LaunchesAfterInstall();
    if (auto* mediation = ServiceInitializer::Instance<Service::Ads::MediationAdsInitializer>()) {
        facts.mediationAvailable = mediation->IsAvailable();
        facts.privacyAlertShown = mediation->IsPrivacyAlertShown();
    }
    // The choice is made in one place from plain facts and only carried out here, so each return
    // to the main screen takes a single step: an action, a cleared flag, the consent or an ad.
    const ReturnToMainScreen::Decision d = ReturnToMainScreen::Decide(facts);
    switch (d.step) {
    case ReturnToMainScreen::Step::RunDeferredAction: {
        // Moved out and cleared before it runs. An action that sets the next deferred one would
        // otherwise have it wiped out afterwards, and a moved-from function is not guaranteed to
        // be empty.
        auto action = std::move(actionAfterPanelClosed_);
        actionAfterPanelClosed_ = nullptr;
        if (action) action();
        break;
    }
    // The flag spares one return only; the next one may show an ad again.
    case ReturnToMainScreen::Step::ClearSkipFlag: skipNextInterstitial_ = false; break;
    case ReturnToMainScreen::Step::InitializeAdConsent:
        Service::Ads::AdNetworks::OfferMediationPrivacyAlert(facts.launchesAfterInstall);
        break;
    case ReturnToMainScreen::Step::TryInterstitial:
        if (ads_) ads_->TryToShowInterstitial(d.adPoint);
        break;
    default: break;
    }
}

void InterfaceScript::OfferClosedPanelsPlace(const Navigation::INavigationPanel* panel) {
    // The panel manager offers the tags of its own panels; those of the stack come from here.
    const auto* closed = dynamic_cast<const Interface::Panel*>(panel);
    // A panel that is not of the tagged kind, or has an empty tag, offers no place for an alert.
    if (!closed || closed->panelTag.empty()) return;
    if (auto* alerts = Alerts()) alerts->ShowServerAlert(closed->panelTag);
}

// A press on the search button starts a voice search that may still turn out to be a plain click.
// The routine is stepped by VoiceSearchStep, which tells it how long the button has been held; a
// new press replaces an earlier routine.
void InterfaceScript::SearchHoldStart() {
    if (IsAnyOpenedOrAnimating() || !voiceRecognizer) return;
    Engine::Debug::Log("ButtonHoldStart");
    // The start time doubles as the held flag, with 0 for released, so it is kept above 0.
    searchButtonStartHoldTime_ = std::max(Engine::Time::time(), 1e-6f);
    VoiceSearchRoutine::Hooks hooks;
    Engine::Ref<InterfaceScript> self(this);
    hooks.showAlert = [](std::function<SpeechAlertState()> state, std::function<void(const std::string&)> reply) {
        auto* alerts = ServiceInitializer::Instance<Alerts::IMiscellaneousAlertController>();
        return alerts && alerts->VoiceSearchRecognition(std::move(state), std::move(reply));
    };
    hooks.dismissHint = [self] {
        if (self) MainScreenHints::Dismiss(self->buttonHintsScript, ButtonHintsScript::VoiceSearchHint);
    };
    // The index is taken on the main thread once everything is in it; the
    // matcher's worker reads only that one.
    auto indexed = std::make_shared<std::shared_ptr<Interface::SearchIndex>>();
    hooks.updateIndex = [self, indexed] {
        if (!self) return;
        if (auto* provider = self->SearchProvider()) {
            provider->FinishIndexing();
            *indexed = provider->Index();
        }
    };
    hooks.match = [indexed](const std::vector<std::string>& phrases) {
        Interface::SearchItemList found;
        const std::shared_ptr<Interface::SearchIndex> index = *indexed;
        // Without an index the match simply finds nothing.
        if (!index) return found;
        std::vector<std::u16string> texts;
        for (const auto& p : phrases) texts.push_back(Engine::Utf16::FromUtf8(p));
        index->FindMaxSubstring(texts, found, false);
        return found;
    };
    hooks.found = [self](const Interface::SearchItemPtr& item) {
        if (self) self->OnVoiceSearchFound(item);
    };
    voiceSearch_ =
        std::make_unique<VoiceSearchRoutine>(*voiceRecognizer, std::move(hooks), Localization::activeLanguage());
}

void InterfaceScript::SearchHoldStop() {
    Engine::Debug::Log("ButtonHoldStop");
    // Zero tells the routine, at its next step, that the button has been let go; the routine
    // itself is not ended here.
    searchButtonStartHoldTime_ = 0;
}

void InterfaceScript::VoiceSearchStep() {
    if (voiceSearch_ && !voiceSearch_->Ended())
        voiceSearch_->Step(Engine::Time::time(), searchButtonStartHoldTime_, Engine::Time::unscaledTimeAsDouble());
}

void InterfaceScript::OnVoiceSearchFound(const Interface::SearchItemPtr& item) {
    auto sky = std::dynamic_pointer_cast<NoctiloSearchItem>(item);
    // Results of another kind or without a parameter are dropped before anything is logged,
    // selected or spoken.
    if (!sky || !sky->OptionalParam()) return;
    const std::string language = Localization::activeLanguage();
    Metrics::Analytics::LogEvent("SpeechRecognition", "Result", {{"Localization", language}});
    if (auto* provider = SearchProvider()) provider->SelectItem(item);
    TextToSpeech::Instance().Speak(Engine::Utf16::ToUtf8(sky->displayName()), language);
}

// A hold on the clock goes through three methods: this one notes the time, ClockHoldStep opens the
// date alert once the hold is long enough, and ClockHoldStop closes the picker if that happened. A
// short press leaves the flag false, so its click opens the picker as usual.
void InterfaceScript::ClockHoldStart() {
    if (IsAnyOpenedOrAnimating()) return;
    skipTimeSpinnerClickAfterPick_ = false;
    Engine::Debug::Log("ButtonHoldStart");
    // Never 0, which means not held, even on the very first frame.
    clockButtonStartHoldTime_ = std::max(Engine::Time::time(), 1e-6f);
}

void InterfaceScript::ClockHoldStop() {
    Engine::Debug::Log("ButtonHoldStop");
    clockButtonStartHoldTime_ = 0;
    // The release also clicked the clock, which opened the picker the alert stands in for.
    if (skipTimeSpinnerClickAfterPick_ && timePicker) timePicker->Opened(false);
}

void InterfaceScript::ClockHoldStep() {
    // The flag also serves as a latch: once the alert has been asked for, the rest of the same
    // hold does not ask again.
    if (clockButtonStartHoldTime_ == 0 || skipTimeSpinnerClickAfterPick_) return;
    // With a press at 10.0 and a threshold of 0.5, the first frame at 10.5 or later would pass.
    if (Engine::Time::time() - clockButtonStartHoldTime_ < searchButtonHoldThreshold) return;
    skipTimeSpinnerClickAfterPick_ = true;
    MainScreenHints::Dismiss(buttonHintsScript, ButtonHintsScript::ExactTimeHint);
    const auto& show = Panels().ShowDateTimeAlert;
    if (!show || !timeProvider_) return;
    Engine::Ref<InterfaceScript> self(this);
    // The reply may come long after the hold, so screen and clock are tested again, and a date
    // that is not finite or lies outside the clock's range is refused without a change.
    show(timeProvider_->Jd(), timeProvider_->MinJd(), timeProvider_->MaxJd(), [self](bool ok, double jdUtc) {
        if (!ok || !self || !self->timeProvider_ || !std::isfinite(jdUtc) || !self->timeProvider_->InRange(jdUtc))
            return;
        self->timeProvider_->Now(false);
        self->timeProvider_->Jd(jdUtc);
        // A drum still turning would carry the clock away from the date just chosen.
        if (self->timeSpinner) self->timeSpinner->Stop();
    });
}

// Decides each frame which buttons exist for the user: the camera and share buttons with the
// sensor mode on, the spotter button and the time picker with it off. Search and menu give way to
// the planetrail.
void InterfaceScript::UpdateButtons() {
    auto show = [](Button* b, bool on) {
        if (b && b->sceneObject()->activeSelf() != on) b->sceneObject()->SetActive(on);
    };
    const auto& hooks = Panels();
    const bool sensor = SensorOn();
    // Without its panel a button would do nothing, so it waits hidden for one.
    const bool planetrail = States::isPlanetrailMode;
    show(searchButton, hooks.OpenSearch != nullptr && !planetrail);
    show(menuButton, hooks.OpenMenu != nullptr && !planetrail);
    show(realityButton, sensor);
    show(shareButton, sensor);
    // Without sensors the switch could only refuse, so the button waits for a device that has them.
    show(spotterButton, !sensor && spotterSwitcher_ && spotterSwitcher_->IsAvailable());
    if (timePicker) {
        timePicker->Active(!sensor);
        // The button back to the present is of use only while the clock shows another time.
        if (timePicker->Now && timeProvider_) timePicker->NowOpened(!timeProvider_->Now());
    }
}

// Fades the info button with the selection and keeps its caption up to date. It also records the
// screen width in `centerButtonLimit_`, which UpdatePanelBack needs for its layout.
void InterfaceScript::UpdateInfoButton(bool covered) {
    if (!infoButton) return;
    const bool selected = HasSelection();
    const float target = selected && !covered && !States::isPlanetrailMode && Panels().OpenInfoPanel ? 1.0f : 0.0f;
    infoButton->alpha = Towards(infoButton->alpha, target, kFadeSpeed * Engine::Time::deltaTime());
    // Still active while it fades out; the node is switched off only when both target and alpha
    // are 0.
    const bool active = target != 0 || infoButton->alpha != 0;
    if (infoButton->sceneObject()->activeSelf() != active) infoButton->sceneObject()->SetActive(active);
    // Clicks are taken above half opacity only, so a button that is almost gone cannot be hit by
    // mistake.
    infoButton->MouseControl(infoButton->alpha > 0.5f);
    std::shared_ptr<Sky::SkyObject> object = selection_ ? selection_->SelectedObject() : nullptr;
    const float width = static_cast<float>(Engine::Screen::width());
    // The caption is looked up only for a new object or a new width. With nothing selected the old
    // text stays, so it does not vanish while the button is still fading out.
    if ((object && object != infoObject_) || width != centerButtonLimit_) {
        infoObject_ = object;
        centerButtonLimit_ = width;
        if (auto* caption = infoButton->sceneObject()->Find("caption"))
            if (auto* text = caption->GetComponent<Interface::SpriteText>())
                if (object) text->Text(ObjectInfoTitle(object));
    }
}

// ---- state ----

Navigation::NavigationManager* InterfaceScript::Navigation() const {
    // Looked up on every call and may be null. Most callers then treat the main screen as open.
    return ServiceInitializer::Instance<Navigation::NavigationManager>();
}

Interface::Alerts::AlertManager* InterfaceScript::Alerts() const {
    return ServiceInitializer::Instance<Interface::Alerts::AlertManager>();
}

// Tells whether something stands over the sky or is on its way in or out: an alert, the info
// animation, or a panel of the stack. Buttons, keys and fades go by it. Touches use the looser
// SkipTouch, since some open panels still leave the sky movable.
bool InterfaceScript::IsAnyOpenedOrAnimating() const {
    if (auto* alerts = Alerts(); alerts && (alerts->IsAnyOpened() || alerts->IsAnyAnimating())) return true;
    if (infoState_ && infoState_->IsAnimating) return true;
    if (auto* nav = Navigation(); nav && (nav->IsTransitInProgress() || !nav->IsMainScreenOpened())) return true;
    return false;
}

// Wider than IsAnyOpenedOrAnimating: a selection or the sensor mode also counts, as the user is
// then in the middle of something.
bool InterfaceScript::IsAnyActive() const {
    return IsAnyOpenedOrAnimating() || (infoState_ && infoState_->IsAnimating) || HasSelection() || SensorOn();
}

// Builds the provider on first use. The viewer and the spotter are copied into it at that moment
// and not refreshed, so the first call should come after Awake and Start have set them; Start
// posts it for that reason.
NoctiloSearchProvider* InterfaceScript::SearchProvider() {
    if (!searchProvider_) {
        searchProvider_ = std::make_unique<NoctiloSearchProvider>();
        searchProvider_->SelectionScript = ServiceInitializer::Instance<ISelection>();
        searchProvider_->Spotter = spotterSwitcher_;
        searchProvider_->SkyViewer = viewer.get();
        // The closure holds a bare `this`, which holds as long as the provider, owned by the
        // screen, is not used beyond it.
        searchProvider_->SelectMission = [this](const std::string& id, const std::string& source,
                                                std::function<void()> back) { SelectMission(id, source, back); };
        searchProvider_->AddSatellite = [](const std::shared_ptr<Sky::Satellite>& satellite) {
            if (auto* layer = ServiceInitializer::Instance<SatellitesScript>()) layer->AddSatellite(satellite);
        };
    }
    return searchProvider_.get();
}

bool InterfaceScript::HasSelection() const { return selection_ && selection_->SelectedObject() != nullptr; }

bool InterfaceScript::InfoMode() const { return infoState_ && infoState_->IsInfoMode; }

bool InterfaceScript::SensorOn() const { return spotterSwitcher_ && spotterSwitcher_->On(); }

void InterfaceScript::SetSensorMode(bool on) {
    if (spotterSwitcher_) spotterSwitcher_->SetOnWithChecks(on, false);
}

// A controller that has been set takes the touches in place of the sky's viewer. The result may be
// null when neither exists.
ITouchController* InterfaceScript::Target() const {
    if (Controller) return Controller;
    return viewer.get();
}

// A twentieth of an inch in pixels: 8 at 160 dots per inch, 16 at 320. A screen that reports no
// density is taken as 160.
float InterfaceScript::ClickLimit() {
    const float dpi = Engine::Screen::dpi();
    return (dpi > 0 ? dpi : 160.0f) / 20.0f;
}

// Tells whether touches must not reach the sky. Unlike IsAnyOpenedOrAnimating it lets them through
// beside an open panel, unless that panel fades in over the screen or comes up from the bottom.
// That is how a drag on the free part of the sky moves it and closes the panel in CloseWhatIsOpen.
bool InterfaceScript::SkipTouch() const {
    if (auto* alerts = Alerts(); alerts && (alerts->IsAnyOpened() || alerts->IsAnyAnimating())) return true;
    if (infoState_ && infoState_->IsAnimating) return true;
    auto* nav = Navigation();
    if (!nav) return false;
    if (nav->IsTransitInProgress()) return true;
    // A minimised panel is out of the way and blocks nothing.
    if (auto* top = nav->TopPanel(); top && !top->IsMinimized()) {
        auto type = top->AnimationType();
        if (type == Navigation::AnimationType::Alpha || type == Navigation::AnimationType::Bottom) return true;
    }
    return false;
}

// ---- touches ----

void InterfaceScript::OnBegin(Engine::Vector2 pos) {
    if (SkipTouch() || InfoMode()) return;
    forwarder_.Begin(Target(), pos);
}

void InterfaceScript::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    if (SkipTouch() || InfoMode()) return;
    forwarder_.Move(Target(), pos, deltaPos);
    // True, because a drag may leave the sensor mode; a pinch, a click and the end of a touch pass
    // false and leave the mode on.
    CloseWhatIsOpen(true);
}

void InterfaceScript::OnMove2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& delta) {
    if (SkipTouch() || InfoMode()) return;
    forwarder_.Move2(Target(), pos, delta);
    // A pinch is the compass waved enough for this run.
    if (buttonHintsScript) buttonHintsScript->DisableForSession(ButtonHintsScript::SpotterCalibrationHint);
    CloseWhatIsOpen(false);
}

bool InterfaceScript::HitTest(Engine::Vector2 pos) const {
    auto* navigation = Navigation();
    Navigation::INavigationPanel* top = navigation ? navigation->TopPanel() : nullptr;
    // The sky takes the pointer everywhere except on the visible area of an open top panel.
    if (!top || top->IsMinimized()) return true;
    Control* root = top->RootControl();
    return !(root && root->sceneObject()->activeInHierarchy() && root->HitTest(pos));
}

// A wheel turn over the sky zooms it and leaves any open panel as it is: the
// wheel over a panel belongs to the panel.
void InterfaceScript::OnWheel(float wheel) {
    if (SkipTouch() || InfoMode()) return;
    if (auto* t = Target()) t->TouchWheel(wheel);
}

void InterfaceScript::OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float) {
    if (SkipTouch() || InfoMode()) return;
    // The release step: a zero step ends the drag where it is, a real one flicks on.
    forwarder_.Move(Target(), pos, deltaPos);
    CloseWhatIsOpen(true);
}

void InterfaceScript::OnEnd() {
    // An end always reaches the camera, so a drag begun before a panel opened cannot stick.
    forwarder_.End(Target());
    if (SkipTouch() || InfoMode()) return;
    CloseWhatIsOpen(false);
}

void InterfaceScript::OnClick(Engine::Vector2 pos) {
    if (SkipTouch() || InfoMode()) return;
    // Pixels from the corner become an offset from the middle: on a 1920 by 1080 screen, (960,
    // 540) gives (0, 0) and (1920, 540) gives (960, 0).
    const Engine::Vector2 centred(pos.x - Engine::Screen::width() / 2.0f, pos.y - Engine::Screen::height() / 2.0f);
    // A tap handler that has been set replaces the selection; the two do not both get the click.
    if (Tap) Tap(centred);
    else if (selection_) selection_->OnClick(centred);
    CloseWhatIsOpen(false);
}

// Follows a gesture on the sky: a long enough drag leaves the sensor mode, and any gesture sends
// an open panel back. A minimised panel is spared, since it already leaves the sky free.
void InterfaceScript::CloseWhatIsOpen(bool withDelta) {
    // The limit grows with the pixel scale, so the same movement of the finger counts on dense and
    // coarse screens.
    const float limit = kSensorDragLimit * Utils::PixelScale();
    const bool leaveSensor = withDelta && Interface::MouseManager::Track().magnitude() > limit;
    if (leaveSensor && SensorOn()) {
        SetSensorMode(false);
        MainScreenHints::Dismiss(buttonHintsScript, ButtonHintsScript::StarSpoterHint);
        Engine::Debug::Log("InterfaceScript.CloseWhatIsOpen: a drag left the sensor mode");
    }
    auto* nav = Navigation();
    if (!nav) return;
    if (auto* top = nav->TopPanel(); top && !top->IsMinimized() && !nav->IsMainScreenOpened()) nav->BackToMainScreen();
}

// ---- buttons ----

void InterfaceScript::OnButtonClick(Button* button) {
    // One handler for all the buttons made in Start. Keys come through here as well, so a press
    // and its key behave alike, and both are ignored while something covers the screen.
    if (!button || IsAnyOpenedOrAnimating()) return;
    const std::string& name = button->sceneObject()->name();
    Engine::Debug::Log("On Button Click " + name);
    const auto& hooks = Panels();
    if (button == searchButton) {
        // The release that ended a voice search is no search press.
        if (voiceSearch_ && voiceSearch_->SkipSearchClick()) return;
        if (hooks.OpenSearch) hooks.OpenSearch();
    } else if (button == menuButton) {
        if (hooks.OpenMenu) hooks.OpenMenu();
    } else if (button == shareButton) {
        ShowShareView();
    } else if (button == infoButton) {
        OpenInfo();
    } else if (button == spotterButton) {
        MainScreenHints::Dismiss(buttonHintsScript, ButtonHintsScript::StarSpoterHint);
        // Read before the switch, since the ad belongs only to turning the mode off.
        const bool wasOn = SensorOn();
        SetSensorMode(!wasOn);
        if (wasOn && ads_) ads_->TryToShowInterstitial("StarSpotterOff");
    } else if (button == realityButton) {
        Engine::Debug::Log("RealityOpened Change OnButtonClick");
        MainScreenHints::Dismiss(buttonHintsScript, ButtonHintsScript::ARHint);
        if (auto* link = sceneObject()->GetComponent<SpotterErrorAlerts>()) link->ToggleReality();
    }
}

// Opens the card of the selected object, with the camera flying to it first when there is an info
// camera. It returns true when the card was opened or the flight has begun, and false without a
// selection, without a panel, or when the camera refuses.
bool InterfaceScript::OpenInfo(const std::string& missionId, std::function<void()> completion) {
    std::shared_ptr<Sky::SkyObject> object = selection_ ? selection_->SelectedObject() : nullptr;
    if (!object || !Panels().OpenInfoPanel) return false;
    // With the sensor on the device would point the view, so the mode is left before the camera is
    // sent to the object.
    SetSensorMode(false);
    // The clock holds still under the card and turns on as before when the card closes.
    if (timeSpinner && timeProvider_ && !timeProvider_->Now()) {
        timeSpinner->Stop();
        // Tells OnBackFinished that this screen stopped the drum, so it may start it again when
        // the card closes.
        continueAfterInfo_ = true;
    }
    Engine::Debug::Log("OpenInfo: " + std::to_string(static_cast<int>(object->type())) + "|" +
                       std::to_string(object->id()));
    auto* camera = ServiceInitializer::Instance<InfoView::IInfoCamera>();
    if (!camera) {
        Panels().OpenInfoPanel(object, missionId, std::move(completion));
        return true;
    }
    // A flight still awaited from an earlier call is dropped, so two calls in a row open one card.
    if (zoomedInListener_) camera->ZoomedIn().Unsubscribe(zoomedInListener_);
    Engine::Ref<InterfaceScript> self(this);
    // Subscribed before Show, so a signal raised while Show is still running is not missed. The
    // listener removes itself at its first signal, because later zooms have nothing to do with
    // this card.
    zoomedInListener_ = camera->ZoomedIn().Subscribe([self, camera, object, missionId, completion] {
        if (!self) return;
        camera->ZoomedIn().Unsubscribe(self->zoomedInListener_);
        self->zoomedInListener_ = 0;
        if (Panels().OpenInfoPanel) Panels().OpenInfoPanel(object, missionId, completion);
    });
    if (camera->Show(object)) return true;
    // The camera did not start, so the listener is taken back; otherwise some later zoom would
    // open this card.
    camera->ZoomedIn().Unsubscribe(zoomedInListener_);
    zoomedInListener_ = 0;
    return false;
}

// Finds the first body that lists the mission, selects it and opens its card at that mission.
// Planets are searched before dwarfs, asteroids and comets, so a mission listed for several bodies
// leads to the planet. It returns false when no body has it, and the selection then stays as it
// was.
bool InterfaceScript::SelectMission(const std::string& missionId, const std::string& source,
                                    std::function<void()> completion) {
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    Sky::IMissionsProvider* missions = MissionsProvider::Registered();
    if (!objects || !missions || !selection_ || missionId.empty()) return false;
    std::shared_ptr<Sky::SkyObject> body;
    for (Sky::SkyObjectType kind : {Sky::SkyObjectType::Planet, Sky::SkyObjectType::Dwarf, Sky::SkyObjectType::Asteroid,
                                    Sky::SkyObjectType::Comet}) {
        for (const auto& object : objects->SkyObjects(kind)) {
            auto* solar = dynamic_cast<Sky::SolarObject*>(object.get());
            // Skips bodies without missions before their list of tags is built.
            if (!solar || !solar->HasMissions) continue;
            const auto tags = missions->MissionsTag(solar->type(), solar->id());
            if (std::find(tags.begin(), tags.end(), missionId) == tags.end()) continue;
            body = object;
            break;
        }
        if (body) break;
    }
    if (!body) return false;
    Engine::Debug::Log("SelectMission: " + missionId + " from " + source);
    // Cleared first, so that the body is set afresh even when it was selected already.
    // HandlePanelBack does the same.
    selection_->SelectedObject(nullptr);
    selection_->SelectedObject(body);
    Engine::Ref<InterfaceScript> self(this);
    // The condition holds at once, so the routine waits for no frame of its own. OpenInfo reads
    // the object from the selection, which has been set just above.
    StartRoutine(WhenReady([] { return true; },
                           [self, missionId, completion] {
                               if (self) self->OpenInfo(missionId, completion);
                           }));
    return true;
}

// Gives an empty text when there is no title, so callers need no check of their own.
std::string InterfaceScript::ObjectInfoTitle(const std::shared_ptr<Sky::SkyObject>& object) const {
    auto* info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    return Sky::ISkyObjectsInfoProviderExtensions::GetTitle(info, object.get()).value_or(std::string());
}

void InterfaceScript::Share(const std::string& message, const std::string& signature) {
    if (!interfaceCamera) interfaceCamera = camera.get();
    Engine::Ref<InterfaceScript> self(this);
    // The picture is taken in a routine that may outlast this call, so the callback tests the
    // screen before noting that the save has started.
    StartRoutine(ScreenshotShare::Run(interfaceCamera, message, signature, ScreenshotShare::ShareLink(), [self] {
        if (self) self->shareResults_.GallerySaveStarted();
    }));
}

// Stops the drum, puts the clock on live time and zeroes the speed, the stored one included, so no
// leftover turn moves the clock off the present again.
void InterfaceScript::SetTimeIsNow() {
    if (timeSpinner) timeSpinner->Stop();
    if (timeProvider_) timeProvider_->Now(true);
    JDspeed(0);
}

void InterfaceScript::BackToNow() {
    // The sky core holds the view across the jump; without one the clock alone goes back.
    if (!DezOdir::SetTimeIsNow()) SetTimeIsNow();
}

// With a picker on the screen this toggles it; the panel serves only as a substitute.
void InterfaceScript::OpenTimePicker() {
    if (timePicker) timePicker->Opened(!timePicker->Opened());
    else if (Panels().OpenTimePicker) Panels().OpenTimePicker();
}

// Moves the clock by one step of the picker's mode, forward for 1 and back for -1. A step that
// would leave the clock's range is refused before the drum or the live time is touched, so a
// refused step changes nothing.
void InterfaceScript::StepTime(int direction) {
    if (!timeProvider_) return;
    // Clamped to the five entries from 0 to 4, because the mode is used as an index into the step
    // table.
    const int mode = timePicker ? std::clamp(timePicker->GetSelectedMode(), 0, 4) : 2;
    const double jd = timeProvider_->Jd() + direction * TimeStep[static_cast<size_t>(mode)];
    if (!timeProvider_->InRange(jd)) return;
    // A step is a jump, not a turn: the drum's speed would otherwise carry the clock on.
    if (timeSpinner) timeSpinner->Stop();
    timeProvider_->Now(false);
    timeProvider_->Jd(jd);
}

// Gives the launch manager what it needs of the screen as closures, so that it need not know the
// panels. Those that hold `this` are valid because OnDestroy destroys the manager first. Panel
// hooks are tested at the moment of the call, so a panel registered later still works.
void InterfaceScript::CreateLaunchManager() {
    ExternalLaunchManager::Services services;
    services.objects = ServiceInitializer::Instance<Sky::IObjects>();
    // No shortcut service: the manager would keep a plain pointer to it past the registry's teardown,
    // and the desktop start already hands shortcuts over.
    services.isTransitInProgress = [this] {
        auto* nav = Navigation();
        return nav && nav->IsTransitInProgress();
    };
    services.isMainScreenOpened = [this] {
        auto* nav = Navigation();
        // Without a stack there is no panel that could cover the screen, so the main screen counts
        // as open.
        return !nav || nav->IsMainScreenOpened();
    };
    services.isInfoViewOnTop = [this] {
        auto* nav = Navigation();
        return nav && dynamic_cast<InfoView::InfoView*>(nav->TopPanel()) != nullptr;
    };
    services.externalCloseInfoView = [this](std::function<void()> action) {
        auto* nav = Navigation();
        auto* card = nav ? dynamic_cast<InfoView::InfoView*>(nav->TopPanel()) : nullptr;
        // The action runs in either case: through the card when it is on top, at once when it is
        // not. A caller waiting for it is not left hanging.
        if (card) card->ExternalClose(std::move(action));
        else if (action) action();
    };
    services.onceInfoCameraZoomedOut = [](std::function<void()> action) {
        auto* camera = ServiceInitializer::Instance<InfoView::IInfoCamera>();
        if (!camera) {
            if (action) action();
            return;
        }
        // The listener must remove itself, but its id is known only once Subscribe has returned.
        // The shared cell is filled afterwards and read when the signal comes.
        auto id = std::make_shared<int>(0);
        *id = camera->ZoomedOut().Subscribe([camera, id, action] {
            camera->ZoomedOut().Unsubscribe(*id);
            if (action) action();
        });
    };
    services.isInfoAnimating = [this] { return infoState_ && infoState_->IsAnimating; };
    services.backToMainScreen = [this](std::function<void()> done) {
        auto* nav = Navigation();
        // When the main screen is already open there is no transition to wait for, so `done` runs
        // right away.
        if (nav && !nav->IsMainScreenOpened())
            nav->BackToMainScreen(std::nullopt, [done](bool) {
                if (done) done();
            });
        else if (done) done();
    };
    services.minimizeTopPanel = [this](std::function<void()> done) {
        auto* nav = Navigation();
        if (nav)
            nav->MinimizeTopPanel([done](bool) {
                if (done) done();
            });
        else if (done) done();
    };
    services.selectObject = [](std::shared_ptr<Sky::SkyObject> object, double jdUtc,
                               ExternalLaunchManager::BeforeSelect before) {
        if (auto* selector = ServiceInitializer::Instance<ISelector>())
            selector->SelectObject(std::move(object), jdUtc, std::move(before));
    };
    services.openSearch = [](const std::string& text) {
        // Without a search that accepts a text, the plain search opens and the text is lost.
        if (Panels().OpenSearchFor) Panels().OpenSearchFor(text);
        else if (Panels().OpenSearch) Panels().OpenSearch();
    };
    services.spotterOnWithChecks = [this] { SetSensorMode(true); };
    services.spotterOff = [this] { SetSensorMode(false); };
    services.stopTimeSpinner = [this] {
        if (timeSpinner) timeSpinner->Stop();
    };
    externalLaunchManager_ = std::make_unique<ExternalLaunchManager>(std::move(services));
    auto& m = *externalLaunchManager_;
    // There is one slot: a later action replaces an earlier one still waiting. OnBackFinished runs
    // it after a panel has closed.
    m.SetActionAfterPanelClosed = [this](std::function<void()> action) { actionAfterPanelClosed_ = std::move(action); };
    m.OpenLocationListPanel = [] {
        if (Panels().OpenLocationList) Panels().OpenLocationList();
    };
    m.OpenVuvOved = [] {
        if (Panels().OpenVuvOved) Panels().OpenVuvOved(false);
    };
    m.OpenVuvOvedShortcut = [] {
        if (Panels().OpenVuvOved) Panels().OpenVuvOved(true);
    };
    m.OpenDovUzevava = [] {
        if (Panels().OpenDovUzevava) Panels().OpenDovUzevava();
    };
    m.OpenCalendar = [] {
        if (Panels().OpenCalendar) Panels().OpenCalendar(std::nullopt, false);
    };
    m.OpenCalendarItem = [](const std::string& id, bool external) {
        if (Panels().OpenCalendar) Panels().OpenCalendar(id, external);
    };
    m.OpenNewsFeed = [] {
        if (Panels().OpenNewsFeed) Panels().OpenNewsFeed(std::nullopt, true);
    };
    m.OpenNewsFeedItem = [](const std::string& id, bool external) {
        if (Panels().OpenNewsFeed) Panels().OpenNewsFeed(id, external);
    };
    m.OpenInfographicsFeed = [] {
        if (Panels().OpenInfographics) Panels().OpenInfographics(std::nullopt);
    };
    m.OpenInfographicsFeedItem = [](const std::string& id) {
        if (Panels().OpenInfographics) Panels().OpenInfographics(id);
    };
    m.OpenQuizFeed = [] {
        if (Panels().OpenQuizFeed) Panels().OpenQuizFeed(nullptr, false);
    };
    m.OpenQuizFeedItem = [](const QuizToOpenInfo& quiz, bool external) {
        // The hook receives the address of the caller's object, so it may read it during the call
        // but must not keep it.
        if (Panels().OpenQuizFeed) Panels().OpenQuizFeed(&quiz, external);
    };
    m.OpenPlanets = [this] { OpenPlanetsPanel(std::nullopt); };
    m.OpenNXKVideos = [this] { OpenNXKVideos(); };
    m.OpenPlanetsDay = [this](const std::string& day) { OpenPlanetsPanel(day); };
    m.IsAnyOpenedOrAnimating = [this] { return IsAnyOpenedOrAnimating(); };
    m.SelectMission = [this](const std::string& id) { SelectMission(id, "Link", nullptr); };
    m.ClosePlanetrail = [this] { ClosePlanetrail(); };
    // Last, so that a launch reported by the subscription finds every callback above already set.
    m.Subscribe();
}

void InterfaceScript::SelectObject(std::shared_ptr<Sky::SkyObject> object, double jdUtc) {
    // Without a selector the object is dropped silently.
    if (auto* selector = ServiceInitializer::Instance<ISelector>())
        selector->SelectObject(std::move(object), jdUtc, nullptr);
}

// Creates the planetrail in advance, switched off and with transparent parts; StartPlanetrail
// wakes it and Update fades the parts in. If anything is missing `planetrail_` stays null, and its
// users test for that.
void InterfaceScript::CreatePlanetrail(Control* parent) {
    auto original = Engine::Template::Load(PlanetsPanel::PlanetrailControl::kTemplatePath);
    if (!original || !parent) return;
    Engine::SceneObject* node = Engine::Instantiate(original, parent->sceneObject()->transform());
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    node->SetLayerRecursively(parent->sceneObject()->layer());
    planetrail_ = node->GetComponent<PlanetsPanel::PlanetrailControl>();
    if (!planetrail_) {
        Engine::Debug::LogError("InterfaceScript.CreatePlanetrail: the template holds no planetrail control");
        Engine::Object::Destroy(node);
        return;
    }
    for (Control* c :
         std::initializer_list<Control*>{planetrail_->Info(), planetrail_->PlanetsBar(), planetrail_->CloseButton()})
        if (c) c->alpha = 0;
    node->SetActive(false);
}

// Begins the planetrail when the planets panel has just closed with its state marked active. For
// any other panel, or an unmarked state, it does nothing, so it can be called on every return to
// the main screen.
void InterfaceScript::StartPlanetrail(const Navigation::INavigationPanel* oldPanel) {
    auto* panel = dynamic_cast<const PlanetsPanel::PlanetsPanel*>(oldPanel);
    const auto& state = panel ? panel->State() : nullptr;
    if (!state || !state->IsPlanetrailActive || !planetrail_) return;
    // The control reports its closing here and says through `back` whether the user wants the
    // planets panel again or the bare sky.
    planetrail_->ClosePlanetrail = [this](std::shared_ptr<PlanetsPanel::PlanetsPanelState> s, bool back) {
        ClosePlanetrail(std::move(s), back);
    };
    // Active first: the control wakes with its first showing and only then holds its parts.
    planetrail_->sceneObject()->SetActive(true);
    if (timePicker) planetrail_->KeepInfoBelow(timePicker.get());
    planetrail_->SetState(state);
    skipNextInterstitial_ = true;
    States::isPlanetrailMode = true;
    OpenClosePlanetrail(true);
}

// Reopens the planets panel with the state it was left in. The mode and the control are dropped in
// the panel's callback and not right away.
void InterfaceScript::OpenPlanets(std::shared_ptr<PlanetsPanel::PlanetsPanelState> state) {
    if (!state) return;
    Engine::Ref<InterfaceScript> self(this);
    PlanetsPanel::PlanetsPanel::Open(std::move(state), [self](bool) {
        if (!self) return;
        self->skipNextInterstitial_ = false;
        States::isPlanetrailMode = false;
        if (self->planetrail_) self->planetrail_->sceneObject()->SetActive(false);
    });
}

void InterfaceScript::ClosePlanetrail(std::shared_ptr<PlanetsPanel::PlanetsPanelState> state, bool backToPanel) {
    // Unmarked before anything else: the panel may be reopened with this very state, and closing
    // it would otherwise start the planetrail again through StartPlanetrail.
    if (state) state->IsPlanetrailActive = false;
    if (!backToPanel) {
        ClosePlanetrail();
        return;
    }
    OpenPlanets(std::move(state));
    OpenClosePlanetrail(false);
}

// Ends the mode at once without opening a panel. It is harmless to repeat, also when no planetrail
// is running.
void InterfaceScript::ClosePlanetrail() {
    skipNextInterstitial_ = false;
    States::isPlanetrailMode = false;
    if (planetrail_) planetrail_->sceneObject()->SetActive(false);
    OpenClosePlanetrail(false);
}

void InterfaceScript::OpenClosePlanetrail(bool open) {
    // The menu and search buttons follow the mode flag each frame; the info button fades by it.
    if (infoButton && open) infoButton->sceneObject()->SetActive(false);
}

void InterfaceScript::OpenNXKVideos() {
    // The sensor mode is left before the view opens, as in OpenInfo.
    SetSensorMode(false);
    if (auto* videos = Interface::Video::VideoProvider::Instance())
        videos->LoadItems(NXKVideos::NXKVideosView::kMediaCategory);
    NXKVideos::NXKVideosView::Open(this);
}

// Opens the planets panel for the date in the picker, or for a day given as text. A given day that
// cannot be used falls back to the start of today and not to the picker's date.
void InterfaceScript::OpenPlanetsPanel(const std::optional<std::string>& dayText) {
    if (!Panels().OpenPlanets || !timeProvider_) return;
    double jd = timePicker ? timePicker->JD : timeProvider_->Jd();
    if (dayText) {
        const double today = Astronomy::TimeUtils::StartOfDay(timeProvider_->NowJd(), timeProvider_->TimeZone());
        jd = PlanetsPanelJd(dayText, timeProvider_->MinJd(), timeProvider_->MaxJd(), today);
    }
    Panels().OpenPlanets(jd);
}

// Turns the text of a link into a date, or returns the start of today. The whole text must be a
// number within the limits: "2460000.5" is taken if it lies in range, while "2460000.5x" fails
// because the parse ends before the last character. An empty text, zero and negative numbers also
// give today.
double InterfaceScript::PlanetsPanelJd(const std::optional<std::string>& dayText, double minJd, double maxJd,
                                       double startOfToday) {
    if (dayText && !dayText->empty()) {
        double jd = 0;
        const char* first = dayText->data();
        const char* last = first + dayText->size();
        auto [end, error] = std::from_chars(first, last, jd);
        // A link is outside input: "1e308" or "inf" would put the clock where it cannot go.
        if (error == std::errc() && end == last && std::isfinite(jd) && jd > std::numeric_limits<float>::min() &&
            jd >= minJd && jd <= maxJd)
            return jd;
    }
    return startOfToday;
}

// Gives the back key to the first taker: an alert, the panel stack, the planetrail, the button
// back to a minimised panel, then the selection. The order runs from what lies in front to what
// lies behind. True means the key was used.
bool InterfaceScript::OnBackButtonPressed() {
    if (auto* alerts = Alerts()) {
        if (alerts->OnBackButtonPressed()) return true;
        // An alert sliding in or out cannot answer, but the key is meant for it, not for what lies behind.
        if (alerts->IsAnyAnimating()) return true;
    }
    // With a panel open the stack's answer is final, so nothing behind the panel reacts to the
    // same key.
    if (auto* nav = Navigation(); nav && !nav->IsMainScreenOpened()) return nav->HardwareBack();
    if (States::isPlanetrailMode && planetrail_) {
        planetrail_->BackClicked();
        return true;
    }
    if (dialog && dialog->IsVisible() && dialog->ActiveDialogTag() == Dialog::PanelBackTag) {
        HandlePanelBack();
        return true;
    }
    // The selection is the one thing the bare sky holds open.
    if (HasSelection()) {
        selection_->SelectedObject(nullptr);
        return true;
    }
    // On a phone the app would go to the background; a window stays open.
    return false;
}

// The hooks capture nothing of this screen, so they may stay in place after it has gone.
void InterfaceScript::InstallShareHooks() {
    using Interface::Share::ShareProvider;
    // Every screen's share ends with the app's tags and link; they stay for the whole run.
    ShareProvider::GetSharingMessageTagImpl() = [] { return std::string(ScreenshotShare::kHashtags); };
    ShareProvider::GetSharingMessageLinkImpl() = [] { return ScreenshotShare::ShareLink(); };
    ShareProvider::GetScreenshotCamerasImpl() = [] {
        // A camera that is not in the scene is left out, so the list may be short or empty.
        std::vector<Engine::Camera*> cameras;
        if (auto* blend = Engine::SceneObject::FindObjectOfType<SkyBlendManager>())
            if (auto* c = blend->sceneObject()->GetComponent<Engine::Camera>()) cameras.push_back(c);
        if (auto* node = Engine::SceneObject::FindGlobal("/WatermarkCamera"))
            if (auto* c = node->GetComponent<Engine::Camera>()) cameras.push_back(c);
        return cameras;
    };
}

// ---- the way back to a minimised panel ----

std::string InterfaceScript::PanelBackCaption(const std::string& panelTag) {
    // The tag "Quiz" leads to the key "QUIZ_NAVIGATION_BACK_BUTTON_NAME".
    std::string key = panelTag;
    // The character is taken as unsigned, because toupper is undefined for negative values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    return Localization::Localize(key + "_NAVIGATION_BACK_BUTTON_NAME", "panels");
}

// Shows the button that brings a minimised panel back, fits it between the spotter button and the
// clock, and removes it when no minimised panel is on top. It runs each frame, since the room
// depends on how far the clock has opened.
void InterfaceScript::UpdatePanelBack(bool covered) {
    if (!dialog || States::isPlanetrailMode) return;
    auto* nav = Navigation();
    Navigation::INavigationPanel* top = nav ? nav->TopPanel() : nullptr;
    if (!top || !top->IsMinimized()) {
        // Only its own dialog is destroyed; another one that happens to be shown stays.
        if (dialog->ActiveDialogTag() == Dialog::PanelBackTag) dialog->DestroyDialog();
        return;
    }
    // Created once and then kept: the tag test stops a new dialog from being made in every frame.
    if (!covered && dialog->ActiveDialogTag() != Dialog::PanelBackTag) {
        auto* panel = dynamic_cast<Interface::Panel*>(top->RootControl());
        Engine::Ref<InterfaceScript> self(this);
        dialog->ShowDialog(Dialog::Type::PanelBack, Dialog::PanelBackTag,
                           PanelBackCaption(panel ? panel->PanelTag() : std::string()), [self] {
                               if (self) self->HandlePanelBack();
                           });
    }
    if (!covered && timePicker) {
        // Between the spotter button and the clock; where the open clock leaves too little room,
        // the button drops below it.
        const float spotter = spotterButton ? spotterButton->DesignSize.x : 0;
        // The stored width is in pixels and the controls are in design units. A width of 1000 at a
        // scale of 2 gives 500, and with a spotter button of 50 on each side 400 remain.
        const float limit = centerButtonLimit_ / Utils::PixelScale() - 2 * spotter;
        const float opened = timePicker->OpenedSize(), closed = timePicker->ClosedSize();
        const std::optional<float> opening = timePicker->OpenAnimationCurrent();
        const float v = opening.value_or(0);
        dialog->BorderMin = {spotter, 0};
        float width = 0;
        // Take a limit of 400, a least size of 80 and a greatest of 150. With an open clock of 200
        // the 200 left exceed 150, so the button keeps its full form. With 300 the 100 left allow
        // only the small form. With 350 the 50 left are too few, and the button goes below the
        // clock.
        if (dialog->MinSize() < limit - opened) {
            dialog->BorderMax = {timePicker->DesignSize.x, 0};
            width = std::min(dialog->MaxSize(), limit - timePicker->DesignSize.x);
            if (limit - opened > dialog->MaxSize()) {
                dialog->ChangeSizeDirectly(false);
            } else {
                dialog->ChangeSizeDirectly(!timePicker->IsClosed());
                // While the clock opens the width shrinks with it: at a quarter of the way three
                // quarters are left.
                if (opening) width *= 1 - v;
                else if (dialog->MaxSize() >= limit - timePicker->DesignSize.x && !timePicker->IsClosed()) width = 0;
            }
        } else {
            // The drop follows the opening as well: with a least size of 80, halfway gives 40, a
            // closed clock 0 and an open one 80, so the button slides down and does not jump.
            const float down = opening ? v * dialog->MinSize() : timePicker->IsClosed() ? 0 : dialog->MinSize();
            dialog->BorderMax = {closed, down};
            dialog->ChangeSizeDirectly(false);
            width = limit - closed;
        }
        dialog->WidthLimit(width);
    }
    // The calibration hint and this button are not shown together; the dialog is only hidden
    // meanwhile, not destroyed.
    const bool calibrationHint = buttonHintsScript && buttonHintsScript->Shown() &&
                                 *buttonHintsScript->Shown() == ButtonHintsScript::SpotterCalibrationHint;
    const bool visible = !covered && !calibrationHint;
    if (dialog->IsVisible() != visible) dialog->IsVisible(visible);
}

// Brings the minimised panel back to full size. An info card first restores its object as the
// selection and turns the view to it; other panels are maximised directly. Both the button and the
// back key lead here, so the state of the stack is tested again.
void InterfaceScript::HandlePanelBack() {
    auto* nav = Navigation();
    Navigation::INavigationPanel* top = nav ? nav->TopPanel() : nullptr;
    if (!top || !top->IsMinimized()) return;
    if (auto* info = dynamic_cast<InfoView::InfoView*>(top)) {
        std::shared_ptr<Sky::SkyObject> object = info->InfoState ? info->InfoState->InfoObject : nullptr;
        if (selection_) {
            selection_->SelectedObject(nullptr);
            selection_->SelectedObject(object);
        }
        // With the sensor on the device points the view, so only the selection comes back.
        if (SensorOn()) return;
        if (viewer && object) {
            // The card is enlarged only when the camera has done its part. The stack is looked up
            // again at that time, because the callback may run much later.
            viewer->SetObserverCamera(object, 0, [] {
                if (auto* stack = ServiceInitializer::Instance<Navigation::NavigationManager>())
                    stack->MaximizeTopPanel();
            });
            return;
        }
    }
    nav->MaximizeTopPanel();
}

// ---- keys ----

void InterfaceScript::Keys() {
    // Turns the pressed keys into commands. Where a button exists for a command the key requires
    // it to be visible, so a key cannot do what the screen does not offer at that moment.
    auto& devices = Engine::InputDevices::Current();
    if (!devices.keyboard) return;
    // Only a text field with the focus keeps the keys; any other touched control lets them act.
    const bool textFocus = Interface::MouseManager::TextFocus();
    auto visible = [](Button* b) { return b && b->sceneObject()->activeInHierarchy(); };
    using C = MainScreenKeys::Command;
    for (C command : MainScreenKeys::Read(*devices.keyboard, textFocus)) {
        // A key acts only when its button would.
        if (command != C::FullScreen && command != C::Quit && IsAnyOpenedOrAnimating()) continue;
        switch (command) {
        case C::Search:
            if (visible(searchButton)) OnButtonClick(searchButton);
            break;
        case C::Menu:
            if (visible(menuButton)) OnButtonClick(menuButton);
            break;
        case C::Info:
            if (HasSelection()) OpenInfo();
            break;
        case C::Now: BackToNow(); break;
        case C::TimePicker: OpenTimePicker(); break;
        case C::StepBack: StepTime(-1); break;
        case C::StepForward: StepTime(1); break;
        case C::Sensor:
            // The button is hidden while the mode is on, so the second test is what lets the key
            // switch it off again.
            if (visible(spotterButton) || SensorOn()) SetSensorMode(!SensorOn());
            break;
        case C::CameraPicture:
            if (visible(realityButton)) OnButtonClick(realityButton);
            break;
        case C::Astrophoto:
            if (!IsAnyOpenedOrAnimating()) PhotoView::Open();
            break;
        case C::TimePanel: Menu::NewTimePickView::Open(); break;
        case C::PlacePanel: Menu::NewLocationPickView::Open(); break;
        case C::Share: Share(); break;
        case C::FullScreen: Engine::WindowHost::RequestFullScreenToggle(); break;
        case C::Quit: ApplicationExtensions::Quit(); break;
        }
    }
}

} // namespace Morvane::Noctilo

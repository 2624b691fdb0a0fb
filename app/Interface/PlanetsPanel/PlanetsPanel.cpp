/*
 * Runs a panel of two pages, the planets and their alignments, lying side by side and sliding as
 * one. Open hands a PlanetsPanelState to the navigation manager, and SetState passes it on to the
 * planets page; both pages then share it. Shift is the slide's position, 0 for the planets and 1
 * for the alignments: OnLayout moves it while the animation runs, and the page left outside is
 * switched off at the end. Going to the sky passes through the manager's BackToMainScreen, with
 * the rest of the work in its callback. A distant change of location resets the pages at once if
 * the panel is showing, otherwise at its next opening.
 */
#include "app/Interface/PlanetsPanel/PlanetsPanel.h"

#include "app/Interface/Navigation/DI2NavigationBar.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/PanelExtensions.h"
#include "app/Interface/PlanetsPanel/PlanetaryAlignmentsControl.h"
#include "app/Interface/PlanetsPanel/PlanetaryAlignmentsListItem.h"
#include "app/Interface/PlanetsPanel/PlanetrailControl.h"
#include "app/Interface/PlanetsPanel/PlanetsControl.h"
#include "app/Interface/PlanetsPanel/PlanetsInfo.h"
#include "app/Interface/PlanetsPanel/PlanetsList.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelIconsLoader.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/PlanetsScheme.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "app/Interface/PlanetsPanel/Providers/PlanetaryAlignmentsProvider.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "app/Objects/Solar/PlanetSprites/SolarSprites.h"
#include "app/Objects/Solar/SolarScript.h"
#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Time/Time.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/IObjects.h"

namespace Morvane::Noctilo::PlanetsPanel {

namespace {

// Looked up anew at each call and possibly null, so each caller tests it.
Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }

} // namespace

// Both times start at the same moment; choosing an alignment date later sets the two together
// again.
PlanetsPanelState::PlanetsPanelState(double jdUtc) : Jd(jdUtc), NowJd(jdUtc) {}

// Registers the panel, its views and their tunable fields, then sets up the planetrail sprites.
// The registered names are plain strings that do not follow a renamed class or member.
void PlanetsPanel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PlanetsPanel>("Morvane.Noctilo.PlanetsPanel.PlanetsPanel")
        .Inherit<Interface::Panel>();
    Engine::ComponentRegistry::Register<PlanetsControl>("Morvane.Noctilo.PlanetsPanel.PlanetsControl")
        .Inherit<Interface::Control>()
        .Field("_infoWidthMax", &PlanetsControl::_infoWidthMax)
        .Field("_schemeAspect", &PlanetsControl::_schemeAspect)
        .Field("_spaceNearList", &PlanetsControl::_spaceNearList);
    Engine::ComponentRegistry::Register<PlanetsInfo>("Morvane.Noctilo.PlanetsPanel.PlanetsInfo")
        .Inherit<Interface::Control>();
    Engine::ComponentRegistry::Register<PlanetsScheme>("Morvane.Noctilo.PlanetsPanel.PlanetsScheme")
        .Inherit<Interface::Control>()
        .Field("_animationSpeed", &PlanetsScheme::_animationSpeed);
    Engine::ComponentRegistry::Register<PlanetsSchemeSlider>("Morvane.Noctilo.PlanetsPanel.PlanetsSchemeSlider")
        .Inherit<Interface::Control>();
    Engine::ComponentRegistry::Register<PlanetsList>("Morvane.Noctilo.PlanetsPanel.PlanetsList")
        .Inherit<Interface::ListControl>();
    Engine::ComponentRegistry::Register<PlanetListItem>("Morvane.Noctilo.PlanetsPanel.PlanetListItem")
        .Inherit<Interface::Control>();
    Engine::ComponentRegistry::Register<PlanetaryAlignmentsControl>(
        "Morvane.Noctilo.PlanetsPanel.PlanetaryAlignmentsControl")
        .Inherit<Interface::Control>()
        .Field("_listInset", &PlanetaryAlignmentsControl::_listInset);
    Engine::ComponentRegistry::Register<PlanetaryAlignmentsList>("Morvane.Noctilo.PlanetsPanel.PlanetaryAlignmentsList")
        .Inherit<Interface::ListControl>()
        .Field("_itemSpace", &PlanetaryAlignmentsList::_itemSpace)
        .Field("_minWidth", &PlanetaryAlignmentsList::_minWidth);
    // The alignments page's bar is the app bar.
    DI2NavigationBar::RegisterComponentTypes();
    Engine::ComponentRegistry::Register<PlanetaryAlignmentsHeader>(
        "Morvane.Noctilo.PlanetsPanel.PlanetaryAlignmentsHeader")
        .Inherit<Interface::Control>();
    Engine::ComponentRegistry::Register<PlanetaryAlignmentsListItem>(
        "Morvane.Noctilo.PlanetsPanel.PlanetaryAlignmentsListItem")
        .Inherit<Interface::Control>()
        .Field("_iconSize", &PlanetaryAlignmentsListItem::_iconSize)
        .Field("_iconsSpace", &PlanetaryAlignmentsListItem::_iconsSpace)
        .Field("_lineSpace", &PlanetaryAlignmentsListItem::_lineSpace)
        .Field("_dateNormalColor", &PlanetaryAlignmentsListItem::_dateNormalColor)
        .Field("_datePressedColor", &PlanetaryAlignmentsListItem::_datePressedColor)
        .Field("_bestNormalColor", &PlanetaryAlignmentsListItem::_bestNormalColor)
        .Field("_bestPressedColor", &PlanetaryAlignmentsListItem::_bestPressedColor);
    PlanetrailControl::RegisterComponentType();
    DefaultSolarSprite::RegisterComponentTypes();
    auto& sprites = SolarScript::Planetrail();
    // The provider is looked up when the hook is called, not now, so registration may run before
    // the service exists. Until it does, no object is shown and the list of bodies is empty.
    sprites.Shows = [](const Sky::SkyObject& object) {
        auto* planets = ServiceInitializer::Instance<IPlanetsDataProvider>();
        return planets && planets->IsCorrectObjectForPlanetrail(&object);
    };
    sprites.Bodies = [] {
        std::vector<std::int32_t> ids;
        if (auto* planets = ServiceInitializer::Instance<IPlanetsDataProvider>())
            for (int i = 0; i < planets->GetObjectsCount(ObjectsDataType::Planetrail); ++i)
                ids.push_back(planets->GetObjectId(i, ObjectsDataType::Planetrail));
        return ids;
    };
}

bool PlanetsPanel::Open(double jdUtc) { return Open(std::make_shared<PlanetsPanelState>(jdUtc)); }

// Returns true once the request has gone to the manager, which then receives done. On refusal done
// is called here with false, if it is set.
bool PlanetsPanel::Open(std::shared_ptr<PlanetsPanelState> state, std::function<void(bool)> done) {
    // Holds done by reference, so it may be used only before done is moved to the manager at the
    // end.
    auto refuse = [&done] {
        if (done) done(false);
        return false;
    };
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("PlanetsPanel.Open: no navigation manager");
        return refuse();
    }
    // A panel already open and active blocks a second one; a minimized or inactive one does not.
    if (auto* top = Engine::SceneObject::FindObjectOfType<PlanetsPanel>();
        top && top->IsOpened() && !top->IsMinimized() && top->isActiveAndEnabled())
        return refuse();
    auto original = Engine::Template::Load(kTemplatePath);
    if (!original) {
        Engine::Debug::LogError(std::string("PlanetsPanel.Open: no template ") + kTemplatePath);
        return refuse();
    }
    // The manager is given the template before it is asked to open the panel made from it.
    manager->SetPanelTemplate<PlanetsPanel>(original);
    manager->Open(std::move(state), false, std::move(done));
    return true;
}

// An unknown location on either side counts as far, so the pages are reset rather than left with
// data for a doubtful place. A distance of exactly kResetDistance is far too.
bool PlanetsPanel::MovedFar(const LocationService::Location* previous, const LocationService::Location* next) {
    if (!previous || !next) return true;
    return LocationService::Location::Distance(*previous, *next) >= kResetDistance;
}

// Connects the panel with its services and its two pages. If a page is missing from the template,
// the rest of the setup is skipped and its pointer stays null, which the later methods test for.
void PlanetsPanel::Awake() {
    Navigation::NavigationPanel::Awake();
    _locationProvider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    _timeProvider = ServiceInitializer::Instance<Sky::ITimeProvider>();
    if (_locationProvider) {
        // Taken before subscribing, so that the first change has a location to be compared with.
        _prevLocation = _locationProvider->CurrentLocation();
        locationSubscription_ = _locationProvider->CurrentLocationChanged().Subscribe(
            [this](LocationService::LocationPtr location) { OnCurrentLocationChanged(std::move(location)); });
    }
    if (auto* node = sceneObject()->Find("SafeZone/PlanetsControl"))
        _planetsControl = node->GetComponent<PlanetsControl>();
    if (!_planetsControl) {
        Engine::Debug::LogError("PlanetsPanel.Awake: no planets view in the template");
        return;
    }
    _shiftAnimation.OnFinish = [this] { OnShiftAnimationFinished(); };
    auto* planets = _planetsControl.get();
    planets->ClosePanel = [this] { Close(); };
    planets->OpenPlanetaryAlignments = [this] { OpenPlanetaryAlignments(); };
    planets->OpenPlanetsInSky = [this] { OnOpenPlanetrail(); };
    // The button is not needed: the row has already written its planet's id to the shared state.
    planets->PlanetListItemClicked = [this](Interface::Button*) { OnOpenPlanetrail(); };
    _planetsPanelIconsLoader = PlanetsPanelIconsLoader::Load();
    if (auto* node = sceneObject()->Find("SafeZone/PlanetaryAlignmentsControl"))
        _planetaryAlignmentsControl = node->GetComponent<PlanetaryAlignmentsControl>();
    if (!_planetaryAlignmentsControl) {
        Engine::Debug::LogError("PlanetsPanel.Awake: no alignments view in the template");
        return;
    }
    auto* alignments = _planetaryAlignmentsControl.get();
    alignments->ExitClick.Subscribe([this] { OnExit(); });
    alignments->DateClicked.Subscribe([this](double jdUtc) { ClosePlanetaryAlignments(jdUtc, true); });
    // The -1 means that no date was chosen, so the planets page keeps its day.
    alignments->ClosePlanetaryAlignments.Subscribe([this] { ClosePlanetaryAlignments(-1, true); });
    // The alignments page starts switched off; OnLayout takes an inactive alignments page as the
    // sign that the planets page is the one at rest.
    alignments->sceneObject()->SetActive(false);
    _alignmentsProvider = std::make_shared<PlanetaryAlignmentsProvider>();
}

// Replaces the provider made in Awake. Call it after Awake and before the alignments page is first
// opened, because that is when the page is given the raw pointer, and it is given it once.
void PlanetsPanel::UseAlignmentsProvider(std::shared_ptr<IPlanetaryAlignmentsProvider> provider) {
    _alignmentsProvider = std::move(provider);
}

void PlanetsPanel::OnDestroy() {
    // The view leaves the provider's events before the provider ends its search and goes.
    if (_planetaryAlignmentsControl) _planetaryAlignmentsControl->SetProvider(nullptr, nullptr);
    _alignmentsProvider.reset();
    // Unsubscribes only if the registered service is still the one subscribed to; the stored
    // pointer is compared but not followed when the service has been replaced or removed.
    if (_locationProvider && locationSubscription_ >= 0 &&
        ServiceInitializer::Instance<Sky::ILocationProvider>() == _locationProvider)
        _locationProvider->CurrentLocationChanged().Unsubscribe(locationSubscription_);
    Navigation::NavigationPanel::OnDestroy();
}

// A state of another type skips the planets part but still reaches the base class. The cast makes
// its own shared pointer, so state is still whole when it is moved on.
void PlanetsPanel::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    if (auto planets = std::dynamic_pointer_cast<PlanetsPanelState>(state)) SetState(std::move(planets));
    Navigation::NavigationPanel::SetState(std::move(state), std::move(ready));
}

void PlanetsPanel::SetState(std::shared_ptr<PlanetsPanelState> state) {
    _planetsPanelState = std::move(state);
    if (!_planetsPanelState) return;
    // A state used before may still hold the last tapped planet and the planetrail flag; both are
    // cleared so that they do not carry over into this showing.
    _planetsPanelState->ObjectId = -1;
    _planetsPanelState->IconsLoader = _planetsPanelIconsLoader;
    _planetsPanelState->IsPlanetrailActive = false;
    if (!_planetsControl) return;
    // The views are awake by the time the stack hands over a state, whatever order their wake-ups ran in.
    _planetsControl->SetProvider(_planetsPanelIconsLoader);
    // Without an alignments view its button stays out of sight.
    if (auto* button = _planetsControl->AlignmentsButton())
        button->sceneObject()->SetActive(_planetaryAlignmentsControl != nullptr);
    _planetsControl->SetState(_planetsPanelState, _planetsPanelState->SchemeTimeMoved());
}

// Carries out the reset that OnCurrentLocationChanged put off while the panel was not showing.
void PlanetsPanel::WillOpen() {
    Navigation::NavigationPanel::WillOpen();
    if (_newLocation) {
        _newLocation = false;
        Reset();
    }
}

void PlanetsPanel::Reset() {
    if (_planetsControl) _planetsControl->Reset();
    // Before its first opening the alignments page has no provider and therefore nothing to reset.
    if (_planetaryAlignmentsControl && alignmentsStarted_) _planetaryAlignmentsControl->Reset();
}

// Goes back one step: from the alignments to the planets, and from the planets out of the panel.
// The alignments page stays active until its slide ends, so a second press during the slide does
// not close the panel.
void PlanetsPanel::OnBackButtonPressed() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    if (_planetaryAlignmentsControl && _planetaryAlignmentsControl->sceneObject()->activeSelf())
        ClosePlanetaryAlignments(-1, true);
    else Close();
}

// Reads the slide position back from the planets page's border: at a width of 400 a border of -100
// gives 0.25. A zero width gives 0 instead of a division by zero.
float PlanetsPanel::Shift() const {
    const float w = get_size(true).x;
    if (!_planetsControl || w == 0) return 0;
    return -_planetsControl->BorderMin.x / w;
}

void PlanetsPanel::Shift(float s) {
    const float w = get_size(true).x;
    if (_planetsControl) {
        _planetsControl->BorderMin.x = -w * s;
        _planetsControl->BorderMax.x = w * s;
    }
    if (_planetaryAlignmentsControl) {
        _planetaryAlignmentsControl->BorderMin.x = (1 - s) * w;
        _planetaryAlignmentsControl->BorderMax.x = -(1 - s) * w;
    }
}

void PlanetsPanel::OnLayout() {
    NavigationPanel::OnLayout();
    // The running slide comes first because both pages are active during it, and the tests below
    // recognise a page at rest by the other being inactive.
    if (_shiftAnimation.Processing()) Shift(_shiftAnimation.Update(Engine::Time::deltaTime()));
    // A new width keeps the view at rest in place.
    else if (_planetaryAlignmentsControl && !_planetaryAlignmentsControl->sceneObject()->activeSelf()) Shift(0);
    else if (_planetsControl && !_planetsControl->sceneObject()->activeSelf()) Shift(1);
}

// Sets the exact end position, then switches off the page that is now out of view. The target
// tells which one: 0 hides the alignments, anything else the planets.
void PlanetsPanel::OnShiftAnimationFinished() {
    Shift(_shiftAnimation.target);
    if (_shiftAnimation.target == 0) {
        if (_planetaryAlignmentsControl) _planetaryAlignmentsControl->sceneObject()->SetActive(false);
    } else if (_planetsControl) {
        _planetsControl->sceneObject()->SetActive(false);
    }
}

void PlanetsPanel::OpenPlanetaryAlignments() {
    if (!_planetaryAlignmentsControl || !_planetsPanelState) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    // The year's search starts when the view is first wanted, not with every opening of the panel.
    // Active first: the page wakes with its first showing and only then holds its list.
    _planetaryAlignmentsControl->sceneObject()->SetActive(true);
    if (!alignmentsStarted_) {
        alignmentsStarted_ = true;
        _planetaryAlignmentsControl->SetProvider(_alignmentsProvider.get(), _planetsPanelIconsLoader);
    }
    _planetaryAlignmentsControl->SetState(_planetsPanelState);
    // Starts from the present position, so opening again halfway through a closing slide carries
    // on from there without a jump. ClosePlanetaryAlignments does the same in the other direction.
    _shiftAnimation.StartAnimation(1.0f, Shift(), animationCurve, _openingTime);
}

// Returns to the planets page, first moving it to the given day if jdUtc is positive. Callers pass
// -1 or 0 to leave the day as it is.
void PlanetsPanel::ClosePlanetaryAlignments(double jdUtc, bool animated) {
    if (jdUtc > 0 && _planetsPanelState && _planetsControl) {
        const auto& zone = _timeProvider ? _timeProvider->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
        // The alignment's moment is taken back to the start of its day in the time provider's
        // zone, or in UTC without one.
        const double day = Astronomy::TimeUtils::StartOfDay(jdUtc, zone);
        _planetsPanelState->Jd = day;
        _planetsPanelState->NowJd = day;
        // The list belongs to a new day, so it starts at the top; this must be set before the page
        // takes the state.
        _planetsPanelState->ScrollPositionPlanetsList = 0;
        _planetsControl->SetState(_planetsPanelState, false);
    }
    // The planets page was switched off when the alignments finished sliding in, so it has to be
    // active again before it slides back.
    if (_planetsControl) _planetsControl->sceneObject()->SetActive(true);
    if (animated) {
        _shiftAnimation.StartAnimation(0.0f, Shift(), animationCurve, _openingTime);
    } else {
        // Puts the pages in place at once. The animation of zero length replaces a slide still
        // under way and leaves its target at 0, the value for which OnShiftAnimationFinished hides
        // the alignments page.
        Shift(0);
        _shiftAnimation.StartAnimation(0.0f, 0.0f, animationCurve, 0);
    }
}

// Leaves for the main screen and puts the panel back on its planets page once that is done,
// without a slide and without changing the day.
void PlanetsPanel::OnExit() {
    const bool wasOpen = _planetaryAlignmentsControl && _planetaryAlignmentsControl->sceneObject()->activeSelf();
    auto* manager = Manager();
    if (!manager) return;
    // The callback may run after the panel has gone, so it holds a Ref and tests it instead of
    // capturing this.
    Engine::Ref<PlanetsPanel> self = this;
    manager->BackToMainScreen(std::nullopt, [self, wasOpen](bool) {
        if (wasOpen && self) self->ClosePlanetaryAlignments(0, false);
    });
}

// Leaves through the manager's Back where there is a manager; the base class closes the panel
// directly only without one.
void PlanetsPanel::Close() {
    if (auto* manager = Manager()) manager->Back(nullptr, std::nullopt);
    else Navigation::NavigationPanel::Close();
}

void PlanetsPanel::UpdateAppearanceProgress(float progress) { PanelExtensions::UpDownAppearance(this, progress); }

void PlanetsPanel::OnCurrentLocationChanged(LocationService::LocationPtr location) {
    if (_prevLocation && !MovedFar(_prevLocation.get(), location.get())) return;
    _prevLocation = std::move(location);
    if (isActiveAndEnabled() && IsOpened()) Reset();
    else _newLocation = true;
}

// Shows the chosen day in the sky, with the tapped planet if there is one. Opened from the page's
// button with no planet tapped, ObjectId is still -1 and only the time is carried over.
void PlanetsPanel::OnOpenPlanetrail() {
    if (!_planetsPanelState) return;
    std::shared_ptr<Sky::SkyObject> planet;
    if (_planetsPanelState->ObjectId >= 0)
        if (auto* objects = ServiceInitializer::Instance<Sky::IObjects>())
            planet = objects->SkyObject(Sky::SkyObjectType::Planet, _planetsPanelState->ObjectId);
    _planetsPanelState->IsPlanetrailActive = true;
    auto* manager = Manager();
    if (!manager) return;
    // Copied now because the callback runs later, when the shared state may hold another day. The
    // callback captures no panel, so it works even if the panel has been destroyed by then.
    const double jd = _planetsPanelState->Jd;
    manager->BackToMainScreen(std::nullopt, [planet, jd, clock = _timeProvider](bool) {
        if (planet) {
            if (SelectInSky) SelectInSky(planet, jd);
        } else if (clock) {
            clock->Now(false);
            clock->Jd(jd);
        }
    });
}

} // namespace Morvane::Noctilo::PlanetsPanel

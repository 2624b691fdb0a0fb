#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/Navigation/PanelHooks.h"
#include "app/Interface/ShareResults.h"
#include "app/Interface/SkyTouchForwarder.h"
#include "app/Interface/Vuvoved/SiriIntentAnalytics.h"
#include "common/Interface/Controls/BaseInterfaceScript.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Camera;
}

namespace Morvane {
namespace Interface {
class Button;
class SearchItem;
class Slider;
class Spinner;
class SpriteText;
namespace Alerts {
class AlertManager;
}
} // namespace Interface
namespace Sky {
class GalaScript;
class SkyObject;
class ITimeProvider;
class StarsScript;
} // namespace Sky
namespace StarSpotter {
class SpotterSwitcher;
}
} // namespace Morvane

namespace Morvane::Noctilo {

class AdsScript;
class ButtonHintsScript;
class DezOdir;
class Dialog;
class FlippedScreen;
class ExternalLaunchManager;
class MainScreenMenu;
class InfoState;
class ITouchController;
class NoctiloSearchProvider;
class IVoiceRecognizer;
class VoiceSearchRoutine;
class SelectionScript;
class SkyViewerScript;
class SmartAimControl;
class TelRad;
class TimePicker;
struct QuizToOpenInfo;
namespace Navigation {
class INavigationPanel;
class NavigationManager;
} // namespace Navigation
namespace PlanetsPanel {
class PlanetrailControl;
class PlanetsPanelState;
} // namespace PlanetsPanel

// The main screen: the interface root of the sky scene ("/Interface"), always
// beneath the panel stack. It owns the round buttons over the sky and the info
// button, routes what the touch router gives it to the sky camera and the
// selection, reads the desktop keys and the back key, and opens the panels the
// buttons ask for through hooks a panel's owner installs; a button whose panel
// has no hook is hidden, so no button is dead. Screen positions are pixels from
// the bottom-left. Main thread only.
class InterfaceScript : public BaseInterfaceScript {
public:
    // Openers of the panels whose screens live elsewhere (see PanelHooks).
    using PanelHooks = Noctilo::PanelHooks;
    static PanelHooks& Panels();

    // Names of the created buttons, which are also their templates' names.
    static constexpr const char* kButtons[] = {"RealityButton", "ShareRoundButton", "SearchButton",
                                               "SpotterButton", "MenuButton",       "InfoButton"};
    static constexpr const char* kButtonFolder = "Prefabs/Interface/Buttons/";
    // Days per spinner unit by time-picker mode: year, month, day, hour, minute.
    static constexpr std::array<double, 5> TimeStep = {365, 30, 1, 1.0 / 24, 1.0 / 1440};
    // Seconds of game time a press must last to count as a hold.
    static constexpr float searchButtonHoldThreshold = 0.7f;
    // A drag longer than this (pixel scales) leaves the sensor mode.
    static constexpr float kSensorDragLimit = 30;
    // Alpha units per second of the basic controls' fades.
    static constexpr float kFadeSpeed = 10;

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<SkyViewerScript> viewer;
    Engine::Ref<DezOdir> sky;
    Engine::Ref<Interface::Control> _safeZoneControl;
    Engine::Ref<TimePicker> timePicker;
    // The finder reticle and the centre aim, both switched from the menu.
    Engine::Ref<TelRad> _telRad;
    Engine::Ref<SmartAimControl> _smartAimControl;
    // The overlay that mirrors the sky for telescope use.
    Engine::Ref<FlippedScreen> flippedScreen;
    // The pop-up slot along the top; it shows the way back to a panel minimised over the sky.
    Engine::Ref<Dialog> dialog;
    // Where touches go; the viewer unless set.
    ITouchController* Controller = nullptr;
    // A tap on the sky at its screen-centred point (pixels, y up); the selection's unless set.
    std::function<void(Engine::Vector2 screenCentred)> Tap;

    Interface::Button* realityButton = nullptr;
    Interface::Button* shareButton = nullptr;
    Interface::Button* searchButton = nullptr;
    Interface::Button* spotterButton = nullptr;
    Interface::Button* menuButton = nullptr;
    Interface::Button* infoButton = nullptr;
    // The time drum at the right edge, shown while the time picker is open.
    Interface::Spinner* timeSpinner = nullptr;
    // The Milky Way's band drum at the left edge, shown while the menu's spectrum switch is on.
    Interface::Spinner* spectrumBar = nullptr;
    std::vector<Interface::SpriteText*> spectrumLabels;
    // The sensor mode's star-magnitude bar (left edge) and camera-picture blend bar (right edge).
    Interface::Control* magnitudeBar = nullptr;
    Interface::Slider* magnitudeBarSlider = nullptr;
    Interface::Control* blendBar = nullptr;
    Interface::Slider* blendBarSlider = nullptr;
    std::vector<Interface::Control*> basicControls;
    // The hints beside the buttons, one at a time.
    ButtonHintsScript* buttonHintsScript = nullptr;
    // The share confirmation strip along the bottom edge, with Cancel and Share.
    Interface::Control* shareView = nullptr;
    Interface::Button* shareViewCancel = nullptr;
    Interface::Button* shareViewShare = nullptr;

    InterfaceScript();
    ~InterfaceScript() override;
    static void RegisterComponentType();
    // The live main screen; none outside the sky scene.
    static InterfaceScript* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // The whole screen but the panel shown over it: a touch there is the panel's, never the sky's.
    bool HitTest(Engine::Vector2 pos) const override;
    bool IsScrollable() override { return true; }

    void OnBegin(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnMove2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnEnd() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnWheel(float wheel) override;
    float ClickLimit() override;

    // Instantiates the button template `name` under `parent`, one unit nearer the camera,
    // with its anchors and click handler and the parent's render layer.
    Interface::Button* CreateButton(const std::string& name, int horizontal, int vertical, Interface::Control* parent,
                                    std::function<void(Interface::Button*)> onClick);
    void OnButtonClick(Interface::Button* button);

    bool IsAnyOpenedOrAnimating() const;
    bool IsAnyActive() const;
    bool SkipTouch() const;
    // Flies the close-up camera into the selected object, then opens its information; false
    // when nothing is selected, no card can open or the object has no close view.
    bool OpenInfo(const std::string& missionId = {}, std::function<void()> completion = {});
    // Selects the body whose missions include the id and, after this frame, opens the mission's
    // card; the completion runs once the user comes back from it. False when no body has it.
    bool SelectMission(const std::string& missionId, const std::string& source, std::function<void()> completion);
    // Shares a picture of the sky with the watermark and without the interface.
    void Share(const std::string& message = {}, const std::string& signature = {});
    void SetTimeIsNow();
    // What the user's "now" does: the clock back to now with the viewed part of the sky held.
    void BackToNow();
    // The speed the time drum turns the sky clock at, in days per second.
    double JDspeed() const;
    void JDspeed(double value);
    void OpenTimePicker();
    // Moves the sky clock one unit of the time picker's mode (day without a picker).
    void StepTime(int direction);
    std::string ObjectInfoTitle(const std::shared_ptr<Sky::SkyObject>& object) const;
    // Back on the sky, the share strip comes up; its Share takes the picture.
    void ShowShareView();
    bool ShowShare() const { return shareViewEnabled_; }
    // The back key's chain; true when something took it. On the bare sky nothing does.
    bool OnBackButtonPressed();
    // The pop-up back button's action: the minimised panel comes back over the sky (a card after
    // the view has turned to its object again).
    void HandlePanelBack();
    // The pop-up back button's caption for a panel's tag, from the table "panels".
    static std::string PanelBackCaption(const std::string& panelTag);

    // The date the planets panel opens at for a link's day text: the text as a Julian date
    // when it is one the sky clock can show (finite, positive, inside [minJd, maxJd]), else
    // `startOfToday` (the start of today in the clock's zone).
    static double PlanetsPanelJd(const std::optional<std::string>& dayText, double minJd, double maxJd,
                                 double startOfToday);

    // Opens the planets panel at a link's day text, or at the time picker's date without one.
    void OpenPlanetsPanel(const std::optional<std::string>& dayText);
    // Planetrail mode: the planets panel opened again with a state the mode hands back; the mode
    // left back to the panel or (backToPanel false) straight to the sky; the main buttons hidden
    // while it is on (open true).
    void OpenPlanets(std::shared_ptr<PlanetsPanel::PlanetsPanelState> state);
    void ClosePlanetrail(std::shared_ptr<PlanetsPanel::PlanetsPanelState> state, bool backToPanel);
    void ClosePlanetrail();
    void OpenClosePlanetrail(bool open);
    PlanetsPanel::PlanetrailControl* Planetrail() const { return planetrail_.get(); }
    // Sensor off, the lessons asked for again, then the lessons screen.
    void OpenNXKVideos();
    // Selects an object (and for a date sets the sky clock there) and flies the view to it.
    void SelectObject(std::shared_ptr<Sky::SkyObject> object, double jdUtc);
    ExternalLaunchManager* LaunchManager() const { return externalLaunchManager_.get(); }

    // The clock button's hold: held 0.7 s it opens the date-and-time alert instead of the picker.
    void ClockHoldStart();
    void ClockHoldStop();
    // The search button's hold, where speech recognition is available: held 0.7 s it starts a
    // voice search instead of opening the search screen.
    void SearchHoldStart();
    void SearchHoldStop();
    const VoiceSearchRoutine* VoiceSearch() const { return voiceSearch_.get(); }
    // What voice search listens through; the platform's unless set before the first frame.
    IVoiceRecognizer* voiceRecognizer = nullptr;
    bool SkipTimeSpinnerClickAfterPick() const { return skipTimeSpinnerClickAfterPick_; }

    // Whether the selection shows an object.
    bool HasSelection() const;
    // The sky search's provider, made on first read with the selection, sensor switch and viewer.
    NoctiloSearchProvider* SearchProvider();
    // The settings menu's model; none without a navigation stack.
    MainScreenMenu* Menu() const { return menu_.get(); }

private:
    ITouchController* Target() const;
    bool InfoMode() const;
    bool SensorOn() const;
    void SetSensorMode(bool on);
    void CloseWhatIsOpen(bool withDelta);
    void UpdateButtons();
    // The drum's limits from the clock's (or the tracked satellite's) range, and its slide in or out.
    void UpdateTimeSpinner(bool covered);
    void OnTimeSpinnerChanged(double delta);
    void CreateBars(Interface::Control* parent);
    // The spectrum, magnitude and blend bars' slides, labels and settings for this frame.
    void UpdateBars(bool covered);
    void OnSpectrumChanged();
    void UpdateHints(bool covered);
    // The pop-up back button while the top panel is minimised: shown, placed between the
    // spotter button and the clock, and gone once the panel is back.
    void UpdatePanelBack(bool covered);
    // The zenith and nadir marks, over the sky and under the buttons.
    void CreateZenithNadir();
    void CreateShareView();
    // The strip's slide, the bottom controls riding up with it and the drum's shift.
    void UpdateShareView(bool covered);
    bool CameraPictureShown() const;
    Sky::GalaScript* Gala();
    int PickerMode() const;
    void UpdateInfoButton(bool covered);
    void Keys();
    void CreateLaunchManager();
    // On a free frame after the screen came up or the stack came back to it: the terms, else the intro.
    void FirstLaunchStep(bool covered);
    void ClockHoldStep();
    void VoiceSearchStep();
    // What voice search found: chosen as a search row would be, and its name spoken.
    void OnVoiceSearchFound(const std::shared_ptr<Interface::SearchItem>& item);
    // A panel of the stack closed: its tag is a place where the alert manager may show something.
    void OfferClosedPanelsPlace(const Navigation::INavigationPanel* panel);
    // A walk handed over by the planets panel going back: planetrail mode starts.
    void StartPlanetrail(const Navigation::INavigationPanel* oldPanel);
    void CreatePlanetrail(Control* parent);
    // A back transition ended; on reaching the main screen the deferred action, consent or interstitial.
    void OnBackFinished(bool reachedMainScreen, const Navigation::INavigationPanel* oldPanel = nullptr);
    // The interstitials controller and, under NOCTILO_ADS=standin, the stand-in networks' rules.
    void InitAds();
    // The ground's look for the current place; near the Pelmo point also its constellation, once.
    void UpdateHorizon();
    // The calendar's settings, and its reminders at once while notifications are permitted.
    void StartCalendar();
    void UpdateCalendarNotifications();
    // At start: the notification permission asked on the 6th, 12th and 18th start that finds the
    // screen free and the permission neither asked nor given.
    void AskNotificationPermission();
    // What every screen's share takes from the main screen: the sky's cameras, the link and the tags.
    static void InstallShareHooks();
    void OnNotificationStateChanged();
    Navigation::NavigationManager* Navigation() const;
    Interface::Alerts::AlertManager* Alerts() const;

    SkyTouchForwarder forwarder_;
    SelectionScript* selection_ = nullptr;
    InfoState* infoState_ = nullptr;
    Sky::ITimeProvider* timeProvider_ = nullptr;
    StarSpotter::SpotterSwitcher* spotterSwitcher_ = nullptr;
    std::shared_ptr<Sky::SkyObject> infoObject_;
    float centerButtonLimit_ = 0;
    int backListener_ = 0, menuListener_ = 0, backFinishedListener_ = 0, locationListener_ = 0;
    int astrophotoFrames_ = 0;
    bool pelmoConstellationsFilled_ = false;
    int notificationStateListener_ = 0;
    bool notificationsPermitted_ = false;
    bool skipNextInterstitial_ = false;
    AdsScript* ads_ = nullptr;
    std::unique_ptr<ExternalLaunchManager> externalLaunchManager_;
    std::unique_ptr<MainScreenMenu> menu_;
    std::unique_ptr<NoctiloSearchProvider> searchProvider_;
    Engine::Ref<PlanetsPanel::PlanetrailControl> planetrail_;
    std::function<void()> actionAfterPanelClosed_;
    bool started_ = false;
    // The close-up camera's arrival while an opening waits for it.
    int zoomedInListener_ = 0;
    // Covered at the last frame; the first frame counts as a return to the screen.
    bool wasCovered_ = true;
    // Game time of the clock button's press; 0 when not held.
    float clockButtonStartHoldTime_ = 0;
    float searchButtonStartHoldTime_ = 0;
    ShareResults shareResults_;
    // Refreshed at start and at every pause and resume; this platform has no intents to read.
    SiriIntentAnalytics siriIntentAnalytics_;
    int shareActivityListener_ = 0, shareFinishedListener_ = 0;
    const Sharing* sharing_ = nullptr;
    std::unique_ptr<VoiceSearchRoutine> voiceSearch_;
    bool skipTimeSpinnerClickAfterPick_ = false;
    // The speed asked for while there is no drum.
    double jdSpeedWithoutSpinner_ = 0;
    Engine::Ref<Sky::GalaScript> gala_;
    // OpenInfo stopped a turning clock, which goes on when the card closes.
    bool continueAfterInfo_ = false;
    bool shareViewEnabled_ = false;
    // The controls along the bottom with their own bottom borders, which the strip lifts.
    std::vector<std::pair<Interface::Control*, float>> bottomControls_;
};

} // namespace Morvane::Noctilo

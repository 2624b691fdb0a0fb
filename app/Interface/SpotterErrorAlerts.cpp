/*
 * Connects the sensor switch and the camera picture to the alerts, the clock and the stored wish
 * for the picture. Attach subscribes to both sources as they appear; their errors go through
 * OnError to the alert service and come back in OnAnswer, while their state changes move the clock
 * and open or close the picture. The wish in States outlives the picture's own state, so switching
 * the mode off and on again brings the picture back.
 */
#include "app/Interface/SpotterErrorAlerts.h"

#include "app/Interface/Alerts/ISpotterAlertController.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Spinner.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/ITimeProvider.h"
#include "starspotter/SpotterMode/RealityPlane.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace Morvane::Noctilo {
namespace {
using StarSpotter::SpotterError;
constexpr const char* kRealityBlock = "reality";
} // namespace

void SpotterErrorAlerts::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SpotterErrorAlerts>("Morvane.Noctilo.SpotterErrorAlerts");
}

std::string SpotterErrorAlerts::ErrorName(SpotterError error) {
    switch (error) {
    case SpotterError::SplitModeEnabled: return "SplitModeEnabled";
    case SpotterError::NoSensors: return "NoSensors";
    case SpotterError::NoCompass: return "NoCompass";
    case SpotterError::LowAccuracy: return "LowAccuracy";
    case SpotterError::CameraUnavailable: return "CameraUnavailable";
    case SpotterError::CameraPermissionDenied: return "CameraPermissionDenied";
    case SpotterError::ARKitPermissionDenied: return "ARKitPermissionDenied";
    }
    // Reached by a value outside the enumerators above, which is then logged as its number.
    return std::to_string(static_cast<int>(error));
}

void SpotterErrorAlerts::Awake() { Attach(); }

// Retries each frame until both sources are found, since neither has to exist when Awake runs.
void SpotterErrorAlerts::Update() {
    if (!switcher_ || !picture_) Attach();
}

// Can be called repeatedly: each half runs only while its reference is empty, so no event is
// subscribed twice. The returned ids are kept for OnDestroy.
void SpotterErrorAlerts::Attach() {
    if (!switcher_) {
        if (auto* s = ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>()) {
            switcher_ = s;
            willChange_ = s->SpotterWillChange.Subscribe([this](bool on) { OnSpotterWillChange(on); });
            didChange_ = s->SpotterDidChange.Subscribe([this](bool on) { OnSpotterDidChange(on); });
            switchError_ = s->ErrorOccured.Subscribe([this](SpotterError e) { OnError(e); });
        }
    }
    if (!picture_) {
        if (auto* p = ServiceInitializer::Instance<StarSpotter::RealityPlane>()) {
            picture_ = p;
            realityChanged_ = p->RealityChanged.Subscribe([this](bool opened) { OnRealityChanged(opened); });
            pictureError_ = p->ErrorOccured.Subscribe([this](SpotterError e) { OnError(e); });
        }
    }
}

// The handlers capture this, so they must be removed before the component goes. A source that was
// never found, or is already gone, is skipped.
void SpotterErrorAlerts::OnDestroy() {
    if (switcher_) {
        switcher_->SpotterWillChange.Unsubscribe(willChange_);
        switcher_->SpotterDidChange.Unsubscribe(didChange_);
        switcher_->ErrorOccured.Unsubscribe(switchError_);
    }
    if (picture_) {
        picture_->RealityChanged.Unsubscribe(realityChanged_);
        picture_->ErrorOccured.Unsubscribe(pictureError_);
    }
    switcher_ = nullptr;
    picture_ = nullptr;
}

void SpotterErrorAlerts::OnError(SpotterError error) {
    auto* alerts = ServiceInitializer::Instance<Alerts::ISpotterAlertController>();
    if (!alerts) {
        // Nobody can ask the user, so the error stands as declined.
        Engine::Debug::LogWarning("SpotterErrorAlerts.OnError: no alert service for " + ErrorName(error));
        OnAnswer(error, false);
        return;
    }
    // The answer may come long after this call, so the callback holds a Ref and tests it instead
    // of using a bare this.
    alerts->SpotterError(error, [self = Engine::Ref<SpotterErrorAlerts>(this)](SpotterError e, bool confirm) {
        if (self) self->OnAnswer(e, confirm);
    });
}

// Only the missing compass depends on confirm; the camera and AR cases act the same on either
// answer, and the remaining errors need no action.
void SpotterErrorAlerts::OnAnswer(SpotterError error, bool confirm) {
    switch (error) {
    case SpotterError::CameraUnavailable:
    case SpotterError::CameraPermissionDenied: States::shouldShowAugmentedReality = false; break;
    case SpotterError::ARKitPermissionDenied:
        // Saved at once, so that the mark also holds in later runs.
        States::isARKitAllowedInSpotterAlertShown = true;
        States::Save();
        break;
    case SpotterError::NoCompass:
        // The user accepts a heading that only the gyroscope keeps.
        if (confirm && switcher_) switcher_->On(true);
        break;
    default: break;
    }
}

// The picture may have appeared since the last Update, so one more lookup is made before giving
// up.
void SpotterErrorAlerts::ToggleReality() {
    if (!picture_) Attach();
    if (!picture_) {
        Engine::Debug::LogWarning("SpotterErrorAlerts.ToggleReality: no camera picture in this scene");
        return;
    }
    // Taken from the picture itself and not from the stored wish: after the mode was switched off
    // the wish can still be true with the picture closed, and the button must then open it.
    const bool wanted = !picture_->Opened();
    // Kept first: a refusal answered during the call forgets it again.
    States::shouldShowAugmentedReality = wanted;
    picture_->Opened(wanted);
    // Logs what was asked for, even if opening the picture was refused.
    Metrics::Analytics::LogEvent("Settings", {{"Id", "AugmentedReality"}, {"Status", wanted ? "On" : "Off"}});
}

// Runs ahead of the change, so the clock is already at the present when the mode comes on.
void SpotterErrorAlerts::OnSpotterWillChange(bool on) {
    if (on) SetTimeIsNow();
}

void SpotterErrorAlerts::OnSpotterDidChange(bool on) {
    // The sky follows the device now: the time drum stops and the picker closes.
    if (auto* screen = InterfaceScript::Instance(); screen && on) {
        if (screen->timeSpinner) screen->timeSpinner->Stop();
        if (screen->timePicker) screen->timePicker->Opened(false);
    }
    if (!picture_) Attach();
    if (!picture_) return;
    // Closes the picture but leaves the wish alone, so the next switching on can open it again.
    if (!on) picture_->Opened(false);
    else if (States::shouldShowAugmentedReality) picture_->Opened(true);
}

// Handles the picture's own report, so the block and the AR mode follow its state whoever opened
// or closed it. Closing leaves the clock as it is.
void SpotterErrorAlerts::OnRealityChanged(bool opened) {
    States::UpdateVisualEffectsBlock(kRealityBlock, opened);
    if (opened) SetTimeIsNow();
    States::isARMode = opened;
}

void SpotterErrorAlerts::SetTimeIsNow() {
    // Through the main screen too, so its time drum stops with the clock.
    if (auto* screen = InterfaceScript::Instance()) screen->SetTimeIsNow();
    // Set directly as well, so the clock is put on now even without a main screen.
    if (auto* clock = ServiceInitializer::Instance<Sky::ITimeProvider>()) clock->Now(true);
}

} // namespace Morvane::Noctilo

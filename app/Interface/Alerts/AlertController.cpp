/*
 * Turns each situation the app has to tell the user about into one alert with fixed type, texts
 * and buttons. An operation looks up its localized texts, asks the alert manager to show the alert
 * and passes the caller's reply handler along. The custom alerts need a second step: once shown,
 * the returned alert is cast to its own type and given its data or callbacks. Because a reply may
 * come before that step, the handlers that read from an alert cope with not having one.
 */
#include "app/Interface/Alerts/AlertController.h"

#include <optional>
#include <string>

#include "app/Interface/Alerts/AlertTimePick.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertCalibration.h"
#include "common/Interface/Alerts/AlertProgress.h"
#include "common/Interface/Alerts/SpeechRecognitionAlert.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/ILocationProvider.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace Morvane::Noctilo::Alerts {

using Interface::Alerts::Alert;
using Error = StarSpotter::SpotterError;

namespace {

std::string L(const std::string& key, const std::string& table = {}) { return Localization::Localize(key, table); }
std::string Common(const std::string& key) { return L(key, "common"); }

// Replaces every occurrence of a marker. The search resumes behind the inserted text, so a
// replacement that contains the marker cannot loop: in "A%X%B" with "%X%" replaced by "12", the
// match is at 1, the text becomes "A12B" and the search goes on from 3. The marker must not be
// empty, since an empty one matches at every position and the loop would not end.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

void AlertController::RegisterComponentType() {
    Engine::ComponentRegistry::Register<AlertController>("Morvane.Noctilo.Alerts.AlertController")
        .Field("_alertManager", &AlertController::_alertManager);
}

void AlertController::Awake() {
    // The registry gets a check along with the pointer. It holds a Ref rather than this, so it can
    // be asked whether the component still exists.
    ServiceInitializer::RegisterInstance<AlertController>(
        this, [self = Engine::Ref<AlertController>(this)] { return static_cast<bool>(self); });
}

void AlertController::OnDestroy() { ServiceInitializer::UnregisterInstance(this); }

void AlertController::LocationError(AlertReply onAlert) {
    if (_alertManager)
        _alertManager->ShowAlertOk("LocationError", L("Current_Location"), L("CITY_LIST_ERROR_MSG"),
                                   std::move(onAlert));
}

void AlertController::ServerNotSet(const std::string& screenTitle, AlertReply onAlert) {
    // With no manager there is nobody to report the refusal, so the reply is given here and a
    // caller waiting for it can go on.
    if (_alertManager) _alertManager->ShowAlertOk("ServerNotSet", screenTitle, L("SERVER_NOT_SET"), std::move(onAlert));
    else if (onAlert) onAlert(Interface::Alerts::AlertManager::kRefused);
}

void AlertController::LocationPermissionDenied(AlertReply onAlert) {
    if (_alertManager)
        _alertManager->ShowSettingsAlert("LocationError", "", L("LocationPermissionDeniedText"), L("menuOptions"),
                                         Common("COMMON_CANCEL"), std::move(onAlert));
}

// Shows the location drums, preset to the user's current location. The reply carries the location
// the drums show whichever button was pressed, so the caller has to look at the reply before using
// it. The location is null when there was no alert to read.
void AlertController::LocationPick(LocationPickReply onAlert) {
    if (!_alertManager) {
        if (onAlert) onAlert(Interface::Alerts::AlertManager::kRefused, nullptr);
        return;
    }
    // The drums are read when the reply comes; a refused request has none to read.
    auto shown = std::make_shared<Engine::Ref<Alert>>();
    // The handler is needed before the alert exists, so the two share a Ref that is filled in
    // after the call. If the manager replies during the call, the handler finds the Ref empty and
    // passes a null location.
    Alert* alert = _alertManager->ShowCustomAlert(
        "LocationPick", kLocationPickTemplate, L("CUSTOM_LOCATION"), "", Common("COMMON_OK"), Common("COMMON_CANCEL"),
        [shown, onAlert](const std::string& reply) {
            auto* pick = dynamic_cast<ILocationPickAlert*>(shown->get());
            if (onAlert)
                onAlert(reply,
                        pick ? std::make_shared<const LocationService::Location>(pick->PickedLocation()) : nullptr);
        });
    *shown = alert;
    // Casting a null alert gives null, so this one test covers both a refused request and a
    // template without the location interface.
    auto* pick = dynamic_cast<ILocationPickAlert*>(alert);
    if (!pick) return;
    auto* provider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    // Without a provider or a known location the drums start from a default Location.
    auto current = provider ? provider->CurrentLocation() : nullptr;
    pick->ShowLocation(current ? LocationService::Location(LocationService::Location::Type::User, *current)
                               : LocationService::Location());
}

// Shows the time drums within the given limits. As with LocationPick, the answer holds the time on
// the drums whatever the button, so the completion must check the reply. The params are captured
// by value because the caller's reference may be gone by the time the user answers.
void AlertController::SetTime(const Sky::SkyParams& params, const Astronomy::AstroDate& lower,
                              const Astronomy::AstroDate& upper, DrumMode mode, DateTimeAlertCompletion completion) {
    // A refused request still answers, with the caller's own parameters.
    if (!_alertManager) {
        if (completion) completion(Interface::Alerts::AlertManager::kRefused, params);
        return;
    }
    auto shown = std::make_shared<Engine::Ref<AlertTimePick>>();
    Alert* alert = _alertManager->ShowCustomAlert("SetTime", kSetTimeTemplate,
                                                  [shown, params, completion](const std::string& reply) {
                                                      if (!completion) return;
                                                      // Empty when the reply comes before the alert was
                                                      // stored or after it is gone; the caller then gets
                                                      // its own parameters back.
                                                      if (AlertTimePick* pick = shown->get())
                                                          completion(reply, pick->JDTimePick());
                                                      else completion(reply, params);
                                                  });
    auto* pick = dynamic_cast<AlertTimePick*>(alert);
    if (!pick) return;
    *shown = pick;
    pick->SetTimeLimits(lower, upper);
    pick->JDTimePick(params);
    pick->Mode(mode);
}

bool AlertController::IsAlertOpened() const { return _alertManager && _alertManager->IsAlertOpened(); }

void AlertController::OfferToExitPlanetrail(AlertReply onAlert) {
    if (_alertManager)
        _alertManager->ShowAlert("PlanetsInSky", L("PLANETS_IN_SKY_ALERT_TITLE"), L("PLANETS_IN_SKY_ALERT_TEXT"),
                                 L("Yes"), std::string(L("No")), std::move(onAlert));
}

// The provider is handed over as a plain pointer, so it must live as long as the alert uses it. If
// the alert is refused, the provider is not stored anywhere.
void AlertController::DataDownloadProgress(Interface::Alerts::IAlertProgressProvider* provider, AlertReply onAlert) {
    if (!_alertManager) return;
    Alert* shown =
        _alertManager->ShowCustomAlert("AlertProgress", kProgressTemplate, L("ALERT_PROGRESS_TITLE", "alert"),
                                       L("ALERT_PROGRESS_TEXT", "alert"), Common("COMMON_OK"), "", std::move(onAlert));
    if (auto* progress = dynamic_cast<Interface::Alerts::AlertProgress*>(shown))
        progress->AlertProgressProvider = provider;
}

bool AlertController::VoiceSearchRecognition(
    std::function<Interface::Alerts::SpeechRecognitionAlert::RecognitionState()> state, AlertReply onAlert) {
    if (!_alertManager) return false;
    auto* alert = dynamic_cast<Interface::Alerts::SpeechRecognitionAlert*>(
        _alertManager->ShowCustomAlert("VoiceSearchRecognition", kSpeechTemplate, std::move(onAlert)));
    // The callback is attached only after the alert is shown. The result is false when the alert
    // was refused or is of another type, and the state callback is then dropped.
    if (alert) alert->ChangeRecognitionState = std::move(state);
    return alert != nullptr;
}

void AlertController::RequestNotificationPermission(AlertReply onAlert) {
    if (_alertManager)
        _alertManager->ShowAlert("RequestNotificationPermission", L("menuNotifications"),
                                 L("NotificationRequestMessageText"), Common("COMMON_OK"),
                                 std::string(Common("COMMON_NO_THANKS")), std::move(onAlert));
}

void AlertController::RequestPermissionToSaveInGallery(std::function<void(const std::string& button)> onAlert) {
    if (_alertManager)
        _alertManager->ShowAlert("RequestPermissionToSaveInGallery", L("SHARING_SAVE_GALLERY_ALERT_TITLE", "share"),
                                 L("SHARING_SAVE_GALLERY_ALERT_MESSAGE", "share"),
                                 L("SHARING_SAVE_GALLERY_ALERT_OK", "share"),
                                 std::string(L("SHARING_SAVE_GALLERY_ALERT_CANCEL", "share")), std::move(onAlert));
}

// Shared by the two sharing refusals, which differ only in the alert type. The app's name is put
// into the localized text in place of its marker.
bool AlertController::SharingSettingsAlert(const std::string& type, AlertReply onAlert) {
    if (!_alertManager) return false;
    const std::string text =
        Replaced(L("SharingPermissionDeniedText", "share"), "%APP_NAME%", Engine::Application::productName());
    return _alertManager->ShowSettingsAlert(type, "", text, L("menuOptions"), Common("COMMON_CANCEL"),
                                            std::move(onAlert));
}

void AlertController::NotAllowedToSaveInGallery(AlertReply onAlert) {
    SharingSettingsAlert("NotAllowedToSaveInGallery", std::move(onAlert));
}

void AlertController::SharingError(AlertReply onAlert) {
    if (_alertManager) _alertManager->ShowAlertOk("SharingError", L("ErrorTitle"), L("ErrorText"), std::move(onAlert));
}

void AlertController::SharingPermissionDenied(AlertReply onAlert) {
    SharingSettingsAlert("SharingError", std::move(onAlert));
}

// Picks the alert for a spotter error and reports back through the completion with the same error
// and a yes or no. Where the alert only informs, the answer is yes whatever the reply; where the
// user has a choice, it is yes only for the OK button. With NoCompass, for example, OK gives
// (NoCompass, true) and any other reply gives (NoCompass, false).
void AlertController::SpotterError(Error error, SpotterAlertCompletionHandler completion) {
    if (!_alertManager) return;
    // Both handlers copy the completion, because the reply can come after this method has
    // returned.
    auto confirmAlways = [error, completion](const std::string&) {
        if (completion) completion(error, true);
    };
    auto confirmOnOk = [error, completion](const std::string& reply) {
        if (completion) completion(error, reply == Alert::kButtonOk);
    };
    const std::string title = L("StarSpotterDeniedTitle");
    switch (error) {
    case Error::SplitModeEnabled:
        _alertManager->ShowAlertOk("SpotterUnavailableSplitMode", title, L("StarSpotterDeniedMessageSplit"),
                                   confirmAlways);
        return;
    case Error::NoSensors:
        _alertManager->ShowAlertOk("SpotterUnavailableNoSensors", title, L("StarSpotterDeniedMessageNoCompass"),
                                   confirmAlways);
        return;
    case Error::NoCompass:
        _alertManager->ShowAlert("SpotterNoCompass", title, L("StarSpotterDeniedMessageNoCompass"), Common("COMMON_OK"),
                                 std::string(Common("COMMON_NO_THANKS")), confirmOnOk);
        return;
    case Error::LowAccuracy: ShowCalibration(confirmOnOk); return;
    case Error::CameraUnavailable:
    case Error::CameraPermissionDenied:
        _alertManager->ShowSettingsAlert("CameraUnavailable", "", L("CameraPermissionDeniedText"), L("menuOptions"),
                                         Common("COMMON_CANCEL"), confirmOnOk);
        return;
    case Error::ARKitPermissionDenied: ARKitAllowed(confirmAlways); return;
    }
    // Only a value outside the enumeration gets here, so its number is its name.
    Engine::Debug::LogError("AlertController.SpotterError: OnSpotterErrorOccured: " +
                            std::to_string(static_cast<int>(error)));
}

// Uses the manager without testing it, so the caller must have done so, as SpotterError does.
void AlertController::ShowCalibration(AlertReply onAlert) {
    Alert* shown = _alertManager->ShowCustomAlert("SpotterError", kCalibrationTemplate, std::move(onAlert));
    auto* calibration = dynamic_cast<Interface::Alerts::AlertCalibration*>(shown);
    if (!calibration) return;
    // The switcher is looked up afresh at each call instead of being captured, so the alert holds
    // no pointer to it and copes with its absence.
    calibration->IsSpotterAvailable = [] {
        auto* switcher = ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>();
        return switcher && switcher->IsAvailable();
    };
    calibration->CompassAccuracy = [] {
        auto* switcher = ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>();
        auto* compass = switcher ? switcher->spotter() : nullptr;
        // Without a switcher or a spotter the accuracy reads -1.
        return compass ? compass->GyroCompass().Accuracy() : -1;
    };
}

// Only a too old Android and a missing permission show an alert; for other reasons nothing is
// shown and onAlert is not called.
void AlertController::CameraUnavailable(Interface::CameraView::UnavailableReason reason, AlertReply onAlert) {
    if (!_alertManager) return;
    using Reason = Interface::CameraView::UnavailableReason;
    if (reason == Reason::AndroidLessThan5) {
        // The requirement cannot be met from the settings, so there is nothing to answer.
        _alertManager->ShowAlertOk("AstrophotoAndroid5Required", "",
                                   Replaced(L("IsRequired"), "%%REQUIREMENT%%", "Android 5"), nullptr);
        return;
    }
    if (reason != Reason::NoPermission) return;
    const std::string type = "CameraUnavailable", text = L("AstrophotoCameraUnavaliableTextShort");
    // CanOpenSettings may be unset, and calling an empty function would throw, so it is tested
    // first. Only when the settings can be opened does the user get a choice and the caller a
    // reply; otherwise the alert has a plain OK and onAlert is dropped.
    if (_alertManager->CanOpenSettings && _alertManager->CanOpenSettings())
        _alertManager->ShowAlertOkCancel(type, "", text, std::move(onAlert));
    else _alertManager->ShowAlertOk(type, "", text, nullptr);
}

void AlertController::ARKitAllowed(AlertReply onAlert) {
    if (_alertManager)
        _alertManager->ShowAlertOk("arkitalert", L("ARKitInSpotterEnabledAlertTitle"),
                                   L("ARKitInSpotterEnabledAlertText"), std::move(onAlert));
}

} // namespace Morvane::Noctilo::Alerts

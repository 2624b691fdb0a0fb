/*
 * Gathers the app's alerts in one scene component that implements a separate interface for each
 * group: time, location, notifications, sharing, spotter and the rest. A caller needs only the
 * interface it uses. Awake enters the component in the service registry and OnDestroy takes it
 * out, so the operations can be found between the two. Replies arrive through callbacks, since the
 * alerts do not block.
 */
#pragma once
#include <string>

#include "app/Interface/Alerts/IDateTimeAlert.h"
#include "app/Interface/Alerts/ILocationAlertController.h"
#include "app/Interface/Alerts/IMiscellaneousAlertController.h"
#include "app/Interface/Alerts/INotificationsAlertController.h"
#include "app/Interface/Alerts/ISpotterAlertController.h"
#include "common/ISharingAlertController.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo::Alerts {

// The application's alerts, one operation per situation: each fixes the
// alert's type, texts and buttons and shows it through the alert manager.
// Screens find it in the service registry by one of its interfaces. A request
// refused by the manager (another alert open, no template) still answers,
// with "Refused". Main thread.
class AlertController : public Engine::Component,
                        public IDateTimeAlert,
                        public ILocationAlertController,
                        public IMiscellaneousAlertController,
                        public INotificationsAlertController,
                        public ISharingAlertController,
                        public ISpotterAlertController {
public:
    // Each template must carry the alert type its operation casts to, such as AlertTimePick for
    // kSetTimeTemplate; with another type the alert may appear but is not given its data.
    static constexpr const char* kProgressTemplate = "AlertProgress";
    static constexpr const char* kCalibrationTemplate = "AlertCalibration";
    static constexpr const char* kSetTimeTemplate = "AlertSetTimeCancel";
    static constexpr const char* kLocationPickTemplate = "AlertLocationPick";
    static constexpr const char* kSpeechTemplate = "AlertSpeechRecognition";

    // May be empty. The operations test it before use, except ShowCalibration, which relies on its
    // caller.
    Engine::Ref<Interface::Alerts::AlertManager> _alertManager;

    // "Morvane.Noctilo.Alerts.AlertController", with its "_alertManager".
    static void RegisterComponentType();

    void Awake() override;
    void OnDestroy() override;

    void LocationError(AlertReply onAlert) override;
    void LocationPermissionDenied(AlertReply onAlert) override;
    void LocationPick(LocationPickReply onAlert) override;

    void SetTime(const Sky::SkyParams& params, const Astronomy::AstroDate& lower, const Astronomy::AstroDate& upper,
                 DrumMode mode, DateTimeAlertCompletion completion) override;

    bool IsAlertOpened() const override;
    void OfferToExitPlanetrail(AlertReply onAlert) override;
    void DataDownloadProgress(Interface::Alerts::IAlertProgressProvider* provider, AlertReply onAlert) override;
    // True only if the speech alert is really up.
    bool VoiceSearchRecognition(std::function<Interface::Alerts::SpeechRecognitionAlert::RecognitionState()> state,
                                AlertReply onAlert) override;
    void ServerNotSet(const std::string& screenTitle, AlertReply onAlert) override;

    void RequestNotificationPermission(AlertReply onAlert) override;

    void RequestPermissionToSaveInGallery(std::function<void(const std::string& button)> onAlert) override;
    // The interface's form takes no handler, so the user's answer is not reported; the overload
    // below reports it.
    void NotAllowedToSaveInGallery() override { NotAllowedToSaveInGallery(nullptr); }
    void NotAllowedToSaveInGallery(AlertReply onAlert);
    void SharingError(AlertReply onAlert);
    void SharingPermissionDenied(AlertReply onAlert);

    // The completion receives the error and whether the user agreed.
    void SpotterError(StarSpotter::SpotterError error, SpotterAlertCompletionHandler completion) override;
    void CameraUnavailable(Interface::CameraView::UnavailableReason reason, AlertReply onAlert) override;
    void ARKitAllowed(AlertReply onAlert) override;

private:
    // False without a manager, otherwise what the manager's ShowSettingsAlert returns.
    bool SharingSettingsAlert(const std::string& type, AlertReply onAlert);
    // Needs a manager to be set.
    void ShowCalibration(AlertReply onAlert);
};

} // namespace Morvane::Noctilo::Alerts

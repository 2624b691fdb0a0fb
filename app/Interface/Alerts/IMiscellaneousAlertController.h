#pragma once
#include <functional>
#include <string>

#include "app/Interface/Alerts/AlertReply.h"
#include "common/Interface/Alerts/IAlertProgressProvider.h"
#include "common/Interface/Alerts/SpeechRecognitionAlert.h"

namespace Morvane::Noctilo::Alerts {

// Alerts without a screen of their own.
class IMiscellaneousAlertController {
public:
    virtual ~IMiscellaneousAlertController() = default;
    virtual bool IsAlertOpened() const = 0;
    virtual void OfferToExitPlanetrail(AlertReply onAlert) = 0;
    // The provider is not owned; it must outlive the alert.
    virtual void DataDownloadProgress(Interface::Alerts::IAlertProgressProvider* provider, AlertReply onAlert) = 0;
    // The voice-search alert, following a run's state; false when it cannot be shown.
    virtual bool
    VoiceSearchRecognition(std::function<Interface::Alerts::SpeechRecognitionAlert::RecognitionState()> state,
                           AlertReply onAlert) {
        (void)state;
        (void)onAlert;
        return false;
    }
    // The screen of that title needs a server, and none is set.
    virtual void ServerNotSet(const std::string& screenTitle, AlertReply onAlert) {
        (void)screenTitle;
        (void)onAlert;
    }
};

} // namespace Morvane::Noctilo::Alerts

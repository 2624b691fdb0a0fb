/*
 * Turns the outcome of a share into analytics events, alerts and a stored consent. Failed
 * activities and gallery results go to RefusedSave, where the flag set at the start of a gallery
 * save tells a refused save from other refusals. The flag is cleared there and on a successful
 * activity, so one save gives at most one alert.
 */
#include "app/Interface/ShareResults.h"

#include "app/Objects/Sky/States.h"
#include "common/Analytics/Analytics.h"
#include "common/ISharingAlertController.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/Alert.h"

namespace Morvane::Noctilo {

ISharingAlertController* ShareResults::Alerts() { return ServiceInitializer::Instance<ISharingAlertController>(); }

void ShareResults::RefusedSave(Sharing::SharingResult result) {
    if (result == Sharing::SharingResult::Denied && savingToGallery_)
        if (auto* alerts = Alerts()) alerts->NotAllowedToSaveInGallery();
    savingToGallery_ = false;
}

void ShareResults::OnActivityFinished(Sharing::SharingResult result, const std::string& activityType) {
    if (result != Sharing::SharingResult::Success) {
        RefusedSave(result);
        return;
    }
    Metrics::Analytics::LogEvent("Share", {{"Source", "Screen"}, {"Type", activityType}});
    savingToGallery_ = false;
    // Either flag is enough to skip the question, so a no is remembered as well as a yes.
    if (States::isAskedSaveToGallery || States::isAgreeSaveToGallery) return;
    auto* alerts = Alerts();
    if (!alerts) return;
    // Captures nothing and writes static state, so it may run after this object is gone. Any
    // button but OK counts as a no.
    alerts->RequestPermissionToSaveInGallery([](const std::string& button) {
        States::isAskedSaveToGallery = true;
        States::isAgreeSaveToGallery = button == Interface::Alerts::Alert::kButtonOk;
        States::Save();
    });
}

void ShareResults::OnSharingFinished(Sharing::SharingMode mode, Sharing::SharingResult result) {
    if (mode == Sharing::SharingMode::Activity) {
        if (result == Sharing::SharingResult::Success)
            Metrics::Analytics::LogEvent("Share", {{"Source", "Screen"}, {"Type", "Activity"}});
    } else if (mode == Sharing::SharingMode::Gallery) {
        RefusedSave(result);
    }
}

} // namespace Morvane::Noctilo

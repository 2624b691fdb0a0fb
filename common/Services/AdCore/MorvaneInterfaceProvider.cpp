/*
 * Maps ads onto alerts and button answers back onto actions. ShowAd chooses by type; the two show
 * methods check the actions, pass the first title and the optional second one as button texts, and
 * call the alert manager. A Reply ties that call's result to its callback, so the completion runs
 * only for an alert that was reported as shown. ButtonAdAction then turns the answer into the
 * action passed on.
 */
#include "common/Services/AdCore/MorvaneInterfaceProvider.h"

#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Services/AdCore/ImageAd.h"

#include <memory>

namespace Morvane::Service::AdCore {
namespace {

using Interface::Alerts::Alert;

// The manager answers a refusal through the reply callback before it returns
// false; only the answer of an alert that was opened goes on to the centre.
struct Reply {
    // Shared and not a plain bool, because the handler outlives the local Reply and must see the
    // value Opened sets later.
    std::shared_ptr<bool> opened = std::make_shared<bool>(false);
    Interface::Alerts::AlertManager::Reply Handler(std::shared_ptr<IAd> ad,
                                                   AdActionCompletionHandler completion) const {
        return [opened = opened, ad = std::move(ad), completion = std::move(completion)](const std::string& answer) {
            // The flag is cleared before the completion runs, so a second answer, even one from
            // inside it, is dropped.
            if (!*opened) return;
            *opened = false;
            if (completion) completion(ad, MorvaneInterfaceProvider::ButtonAdAction(answer, ad->Actions()));
        };
    }
    bool Opened(bool shown) const {
        *opened = shown;
        return shown;
    }
};

} // namespace

MorvaneInterfaceProvider::MorvaneInterfaceProvider(Interface::Alerts::AlertManager* alertManager)
    : alertManager_(alertManager) {
    supportedAdTypes_.push_back(AdType::TextAd);
    if (alertManager && alertManager->IsImageAlertSupported()) supportedAdTypes_.push_back(AdType::ImageAd);
}

bool MorvaneInterfaceProvider::ShowAd(const std::shared_ptr<IAd>& ad, AdActionCompletionHandler completion) {
    if (!ad) return false;
    switch (ad->Type()) {
    case AdType::TextAd: return ShowTextAd(ad, std::move(completion));
    // The cast gives null if the object is no ImageAd, and ShowImageAd refuses null.
    case AdType::ImageAd: return ShowImageAd(std::dynamic_pointer_cast<ImageAd>(ad), std::move(completion));
    case AdType::VideoAd: break;
    }
    return ShowVideoAd();
}

bool MorvaneInterfaceProvider::ShowTextAd(const std::shared_ptr<IAd>& ad, AdActionCompletionHandler completion) {
    auto* manager = alertManager_.get();
    if (!manager || !ad) return false;
    const auto& actions = ad->Actions();
    // A text ad with three actions is refused, while ShowImageAd accepts three and uses the first
    // two.
    if (actions.empty() || actions.size() > 2) return false;
    std::optional<std::string> cancel;
    if (actions.size() == 2) cancel = actions[1].Title;
    Reply reply;
    // The handler is built as an argument, before the alert is tried; Opened sets the flag only
    // after ShowAlert returns.
    return reply.Opened(manager->ShowAlert(AlertType, ad->Title(), ad->Text(), actions[0].Title, cancel, true,
                                           reply.Handler(ad, std::move(completion))));
}

bool MorvaneInterfaceProvider::ShowImageAd(const std::shared_ptr<ImageAd>& ad, AdActionCompletionHandler completion) {
    auto* manager = alertManager_.get();
    if (!manager || !ad || !manager->IsImageAlertSupported() || ad->Actions().empty()) return false;
    const auto& actions = ad->Actions();
    std::optional<std::string> cancel;
    if (actions.size() >= 2) cancel = actions[1].Title;
    Reply reply;
    return reply.Opened(manager->ShowImageAlert(AlertType, ad->Title(), ad->Text(), actions[0].Title, cancel, true,
                                                ad->Texture(), reply.Handler(ad, std::move(completion))));
}

std::optional<AdAction> MorvaneInterfaceProvider::ButtonAdAction(const std::string& answer,
                                                                 const std::vector<AdAction>& actions) {
    if (actions.empty()) return std::nullopt;
    if (answer == Alert::kButtonOk) return actions[0];
    // With a single action, cancel counts as that action and not as backing out.
    if (answer == Alert::kButtonCancel) return actions.size() >= 2 ? actions[1] : actions[0];
    return std::nullopt;
}

std::optional<Media::MediaFile>
MorvaneInterfaceProvider::AppropriateThumbnail(const std::vector<Media::MediaFile>& files) const {
    if (files.empty()) return std::nullopt;
    // Searches from the back, so the last file with both sides large enough wins: of square
    // pictures of 800, 500 and 200, in that order, the 500 one is taken. If none is large enough,
    // the first file serves.
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        if (it->Width >= MinThumbnailSide && it->Height >= MinThumbnailSide) return *it;
    return files.front();
}

} // namespace Morvane::Service::AdCore

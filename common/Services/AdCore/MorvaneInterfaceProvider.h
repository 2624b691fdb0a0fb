#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Services/AdCore/IInterfaceProvider.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface::Alerts {
class AlertManager;
}

namespace Morvane::Service::AdCore {

class TextAd;
class ImageAd;

// Shows house ads as the app's alerts: a text ad as an ordinary alert, an
// image ad as an image alert, each with the ad's first one or two actions on
// its buttons; backing out answers too. Main thread.
class MorvaneInterfaceProvider : public IInterfaceProvider {
public:
    static constexpr const char* AlertType = "adcore";
    // The smallest side, in pixels, of a picture worth loading over the first.
    static constexpr int MinThumbnailSide = 420;

    explicit MorvaneInterfaceProvider(Interface::Alerts::AlertManager* alertManager);

    const std::vector<AdType>& SupportedAdTypes() const override { return supportedAdTypes_; }
    bool ShowAd(const std::shared_ptr<IAd>& ad, AdActionCompletionHandler completion) override;
    std::optional<Media::MediaFile> AppropriateThumbnail(const std::vector<Media::MediaFile>& files) const override;

    bool ShowTextAd(const std::shared_ptr<IAd>& ad, AdActionCompletionHandler completion);
    bool ShowImageAd(const std::shared_ptr<ImageAd>& ad, AdActionCompletionHandler completion);
    bool ShowVideoAd() { return false; }
    // The action behind the alert's answer; none for the back button and unknown answers.
    static std::optional<AdAction> ButtonAdAction(const std::string& answer, const std::vector<AdAction>& actions);

private:
    Engine::Ref<Interface::Alerts::AlertManager> alertManager_;
    std::vector<AdType> supportedAdTypes_;
};

} // namespace Morvane::Service::AdCore

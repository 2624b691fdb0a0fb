/*
 * Wires the shared feed list to the infographics client and passes the list's events on as the
 * provider's own. The constructor builds client, list and subscriptions in that order, and the
 * destructor takes the list down before the client it works on.
 */
#include "app/Interface/Infographics/Provider/InfographicsFeedProvider.h"

#include "app/Interface/Infographics/Provider/InfographicsQueryDetails.h"
#include "common/Initializer/ServiceInitializer.h"

namespace Morvane::Noctilo::Infographics {

const std::string& InfographicsFeedTraits::ListDocument() {
    return InfographicsQueryDetails::InfographicsFeedDetails();
}
const std::string& InfographicsFeedTraits::SingleDocument() { return InfographicsQueryDetails::InfographicsDetails(); }

InfographicsFeedProvider::InfographicsFeedProvider(Service::Core::IBaseServiceStates* states) {
    media_ = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    info_ = std::make_unique<InfographicsInfoProvider>(states);
    // The callback reads list_, which is assigned only after the list is constructed, so it must
    // not run during that construction.
    list_ = std::make_unique<ContentFeeds::ContentFeedList<InfographicsFeedTraits>>(
        info_->Core(), [this] { NewItemsCountChanged.Raise(list_->NewItemCount()); });
    list_->ItemsLoaded.Subscribe([this](bool ok) { ItemsLoaded.Raise(ok); });
    list_->SingleItemLoaded.Subscribe([this](bool ok) { SingleItemLoaded.Raise(ok); });
    list_->FollowEndOfList();
    list_->FollowDays("InfographicsFeedProvider.Load");
    // Comes after the subscriptions, so an event raised from here on is forwarded.
    list_->LoadReadIds();
}

InfographicsFeedProvider::~InfographicsFeedProvider() {
    list_.reset();
    info_.reset();
}

} // namespace Morvane::Noctilo::Infographics

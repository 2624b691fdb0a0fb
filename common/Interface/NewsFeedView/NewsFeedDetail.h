#pragma once
#include <memory>

#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"

namespace Morvane::Interface::NewsFeed {

// One article page of the news screen: an opaque sheet under the article
// list, so the page below does not show through while it slides. Main thread.
class NewsFeedDetail : public Control {
public:
    NewsFeedDetailInfo* _info = nullptr;

    void SetState(const Service::NewsFeed::NewsFeedItemPtr& item, bool isExternalLaunch);
    const Service::NewsFeed::NewsFeedItemPtr& Item() const { return item_; }
    void ScrollToItem(int section, int index, bool animated);

private:
    Service::NewsFeed::NewsFeedItemPtr item_;
};

} // namespace Morvane::Interface::NewsFeed

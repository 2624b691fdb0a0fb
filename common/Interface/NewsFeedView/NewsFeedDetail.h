#pragma once
#include <memory>

#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"

namespace Morvane::Interface::NewsFeed {

class BlurredSequentialView;
class DetailBackrounds;

// One article page of the news screen: an opaque sheet under the article
// list, so the page below does not show through while it slides. Behind the
// list, the article's picture blurs in over the header's height as the
// header and picture scroll away. Main thread.
class NewsFeedDetail : public Control {
public:
    NewsFeedDetailInfo* _info = nullptr;
    DetailBackrounds* _headerBackground = nullptr;
    BlurredSequentialView* _headerPicture = nullptr;
    Service::Media::MediaPicture* _headerMedia = nullptr;

    void SetState(const Service::NewsFeed::NewsFeedItemPtr& item, bool isExternalLaunch);
    const Service::NewsFeed::NewsFeedItemPtr& Item() const { return item_; }
    void ScrollToItem(int section, int index, bool animated);
    void LateUpdate() override;

    // How far the header and main picture have scrolled away, 0 to 1.
    float HeaderOffset() const { return headerOffset_; }

private:
    Service::NewsFeed::NewsFeedItemPtr item_;
    float headerSpace_ = -1, headerOffset_ = -1;
    float ownHeight_ = -1;
};

} // namespace Morvane::Interface::NewsFeed

#include "common/Interface/NewsFeedView/NewsFeedDetail.h"

namespace Morvane::Interface::NewsFeed {

void NewsFeedDetail::SetState(const Service::NewsFeed::NewsFeedItemPtr& item, bool isExternalLaunch) {
    item_ = item;
    if (_info) _info->SetNews(item, isExternalLaunch);
}

void NewsFeedDetail::ScrollToItem(int section, int index, bool animated) {
    if (_info) _info->ScrollToItem(section, index, animated);
}

} // namespace Morvane::Interface::NewsFeed

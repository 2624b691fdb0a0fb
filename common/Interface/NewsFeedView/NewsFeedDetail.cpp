/*
 * Drives an article page's header from the scroll position of its article list. SetState hands the
 * item to the list, and LateUpdate turns the list's scroll position into an offset, passing it to
 * the background pieces and the blurred picture only when it has changed.
 */
#include "common/Interface/NewsFeedView/NewsFeedDetail.h"

#include <algorithm>

#include "common/Interface/NewsFeedView/BlurredSequentialView.h"
#include "common/Interface/NewsFeedView/DetailBackrounds.h"

namespace Morvane::Interface::NewsFeed {

void NewsFeedDetail::SetState(const Service::NewsFeed::NewsFeedItemPtr& item, bool isExternalLaunch) {
    item_ = item;
    if (_info) _info->SetNews(item, isExternalLaunch);
}

void NewsFeedDetail::LateUpdate() {
    if (!_headerBackground || !_info) return;
    float space = _info->_viewItemControl ? _info->_viewItemControl->DesignSize.y : 0;
    if (_info->_pictureControl && _info->_mainPictureEnabled) space += _info->_pictureControl->DesignSize.y;
    if (space <= 0) return;
    // The pieces size themselves by the page's height as well.
    if (space != headerSpace_ || size.y != ownHeight_) {
        headerSpace_ = space;
        ownHeight_ = size.y;
        _headerBackground->SetFakeItemSpace(space);
        // Clamping keeps a computed offset within 0 to 1, so -1 forces a fresh pass after a size
        // change. With a 60 high header and a 200 high picture, a scroll of 130 gives 130 / 260 =
        // 0.5.
        headerOffset_ = -1;
    }
    const float offset = std::clamp(_info->scrollPosition / space, 0.0f, 1.0f);
    if (offset == headerOffset_) return;
    headerOffset_ = offset;
    // The picture's blur and enlargement follow the pieces' fade, applied by its next layout.
    if (_headerPicture) _headerPicture->ModeProgress(offset);
    _headerBackground->SetOffset(offset);
    if (_headerPicture) _headerPicture->Layout(_headerBackground);
}

void NewsFeedDetail::ScrollToItem(int section, int index, bool animated) {
    if (_info) _info->ScrollToItem(section, index, animated);
}

} // namespace Morvane::Interface::NewsFeed

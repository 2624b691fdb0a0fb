/*
 * Stores the block's spacing on the container's borders and derives the height from them, for the
 * inherited UpdateSize to apply.
 */
#include "common/Interface/NewsFeedView/Blocks/SeparatorBlock.h"

namespace Morvane::Interface::NewsFeed {

void SeparatorBlock::TopSpace(float value) {
    InfoBlock::TopSpace(value);
    if (_contentContainer) _contentContainer->BorderMax.y = value;
}

void SeparatorBlock::BottomSpace(float value) {
    InfoBlock::BottomSpace(value);
    if (_contentContainer) _contentContainer->BorderMin.y = value;
}

float SeparatorBlock::Height() {
    // Without a container the block takes no height, even if spaces were set.
    if (!_contentContainer) return 0;
    const Control& c = *_contentContainer;
    return EvenLength(WholePixel(c.DesignSize.y + c.BorderMax.y + c.BorderMin.y));
}

} // namespace Morvane::Interface::NewsFeed

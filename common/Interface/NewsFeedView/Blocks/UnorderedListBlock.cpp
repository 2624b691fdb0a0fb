/*
 * Passes the text's top and bottom spacing on to the marker as well, so the two move together.
 */
#include "common/Interface/NewsFeedView/Blocks/UnorderedListBlock.h"

namespace Morvane::Interface::NewsFeed {

void UnorderedListBlock::TopSpace(float value) {
    TextInfoBlock::TopSpace(value);
    if (marker) marker->BorderMax.y = value;
}

void UnorderedListBlock::BottomSpace(float value) {
    TextInfoBlock::BottomSpace(value);
    if (marker) marker->BorderMin.y = value;
}

} // namespace Morvane::Interface::NewsFeed

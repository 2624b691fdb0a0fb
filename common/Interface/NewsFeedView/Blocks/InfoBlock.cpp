/*
 * Sets the design height from the virtual Height(), ignoring the offered width and height.
 */
#include "common/Interface/NewsFeedView/Blocks/InfoBlock.h"

namespace Morvane::Interface::NewsFeed {

void InfoBlock::UpdateSize(float width, float height) {
    (void)width, (void)height;
    DesignSize.y = Height();
}

} // namespace Morvane::Interface::NewsFeed

#pragma once
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"

namespace Morvane::Interface::NewsFeed {

// A paragraph of rich text.
class TextBlock : public TextInfoBlock {};

} // namespace Morvane::Interface::NewsFeed

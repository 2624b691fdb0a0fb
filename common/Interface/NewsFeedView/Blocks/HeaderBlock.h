#pragma once
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"

namespace Morvane::Interface::NewsFeed {

// A header line; its level picks the template, so the look comes from there.
class HeaderBlock : public TextInfoBlock {};

} // namespace Morvane::Interface::NewsFeed

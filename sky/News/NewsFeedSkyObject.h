#pragma once
#include "common/Services/NewsFeed/NewsFeedRecords.h"

namespace Morvane::Sky {

// A sky object of a news item: its kind's type name and its id as text.
using NewsFeedSkyObject = Service::NewsFeed::NewsFeedSkyObject;

} // namespace Morvane::Sky

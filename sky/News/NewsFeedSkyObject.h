#pragma once
#include <string>

namespace Morvane::Sky {

// Stand-in for the content feeds' reference to one sky object of a news item
// until that subsystem lands: the kind as a type name and the id as text.
struct NewsFeedSkyObject {
    std::string Id;
    std::string Type;
};

} // namespace Morvane::Sky

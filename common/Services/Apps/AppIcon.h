#pragma once
#include <string>
#include <vector>

namespace Morvane::Apps {

// How the server holds an app's icon: one image per size, at SourceUrl with
// the size text ("x120") appended.
struct AppIcon {
    std::string Identifier;
    std::string Name;
    std::string ContentType;
    std::string SourceUrl;
    std::vector<std::string> Sizes;
};

} // namespace Morvane::Apps

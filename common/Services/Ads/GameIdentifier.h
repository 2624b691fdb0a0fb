#pragma once
#include <optional>
#include <string>

namespace Morvane::Service::Ads {

// The video-ads network's game id, a setting of the build (empty unless the
// build gives one); tests may set another.
class GameIdentifier {
public:
    static std::string gameId();
    static void SetForTests(std::optional<std::string> id);
};

} // namespace Morvane::Service::Ads

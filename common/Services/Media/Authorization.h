#pragma once
#include <optional>
#include <string>

namespace Morvane::Service::Media {

// Signs the address of a protected media file with the current time and a
// token the media server can check against the key it shares with us.
class Authorization {
public:
    // url + "?timestamp=<ms>&token=<md5(ms + key)>", or none without a key.
    // The result holds a secret: never log it whole (LogRedaction::Link).
    static std::optional<std::string> AuthorizationURL(const std::string& url,
                                                       const std::optional<std::string>& authKey);
};

} // namespace Morvane::Service::Media

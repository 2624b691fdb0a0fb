/*
 * Builds the signed address of a media file from the current time and the shared key; a missing or
 * empty key gives none.
 */
#include "common/Services/Media/Authorization.h"

#include <cstdint>

#include "math/Cryptography.h"
#include "platform/Time/Clock.h"

namespace Morvane::Service::Media {

std::optional<std::string> Authorization::AuthorizationURL(const std::string& url,
                                                           const std::optional<std::string>& authKey) {
    if (!authKey || authKey->empty()) return std::nullopt;
    // Whole seconds only: the server's check expects the milliseconds as "000".
    std::int64_t ms = Engine::Clock::UtcNowMs();
    std::int64_t seconds = ms / 1000;
    // Division rounds toward zero, so a negative time needs a step down: -1500 ms gives -1, then
    // -2, and the stamp is "-2000".
    if (ms < 0 && seconds * 1000 != ms) --seconds;
    const std::string timestamp = std::to_string(seconds * 1000);
    const std::string token = MathLib::Cryptography::MD5Hash(timestamp + *authKey);
    return url + "?timestamp=" + timestamp + "&token=" + token;
}

} // namespace Morvane::Service::Media

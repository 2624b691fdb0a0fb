#pragma once
#include <string>
#include <string_view>

namespace Morvane::Network {

// What request data may leave the device in logs, crash reports and
// analytics: header values and URL queries can carry tokens, search text or
// places, so they are masked before they are written.
class LogRedaction {
public:
    // The value's UTF-8 bytes as upper-case hex pairs joined by "-", each
    // printable byte shown as "XX": the bytes that made the value unusable
    // (controls) stay visible, the secret does not.
    static std::string MaskedBytes(std::string_view value);
    // The address without its query and fragment.
    static std::string Address(const std::string& url);
    // A link as logs and analytics may keep it: no fragment, secret
    // parameters and e-mail addresses masked (Engine::SecretRedaction).
    static std::string Link(const std::string& link);
    // The number of UTF-16 units of UTF-8 text.
    static int Utf16Length(std::string_view text);
};

} // namespace Morvane::Network

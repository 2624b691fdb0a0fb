#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Scene/Routine.h"

namespace Morvane::Network {

// One plain request whose answer text goes to a caller's parser (account
// sign-in speaks this way). The caller starts the returned routine on the main
// thread; every report reaches the completion there.
class BaseConnectionPool {
public:
    enum class RequestStatus { Sended = 0, Failed = 1, Received = 2, Parsed = 3 };
    using Answer = std::optional<std::map<std::string, std::string>>;
    using CompleteDelegate = std::function<void(RequestStatus, const Answer&)>;
    using ParseDelegate = std::function<void(const std::string& text, const CompleteDelegate& completion)>;
    using HeaderMap = std::vector<std::pair<std::string, std::string>>;

    // "Accept" */*, an octet-stream body and no caching.
    static Engine::Routine SendRequest(std::string url, std::string message, CompleteDelegate completion,
                                       ParseDelegate parser);
    // A non-empty message is sent as its UTF-8 bytes; an empty one sends no body.
    static Engine::Routine SendRequest(std::string url, HeaderMap headers, std::string message,
                                       CompleteDelegate completion, ParseDelegate parser);
    // A POST when there is a body, a GET otherwise.
    static Engine::Routine SendRequest(std::string url, HeaderMap headers, std::vector<std::uint8_t> body,
                                       CompleteDelegate completion, ParseDelegate parser);
};

} // namespace Morvane::Network

#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The parts of an absolute http(s) URL that logs and reports name.
class HttpUrl {
public:
    // Host and port as written ("127.0.0.1:8080"); none when it does not parse.
    static std::optional<std::string> Authority(const std::string& url);
    static std::optional<std::string> Host(const std::string& url);
    // The last segment of the path ("b.zip" of "/a/b.zip"); empty for "/".
    static std::optional<std::string> LastPathSegment(const std::string& url);
    // The URL without its query and fragment.
    static std::string WithoutQuery(const std::string& url);
    // Percent-encodes every byte outside the unreserved set.
    static std::string Encode(std::string_view text);
    static std::string Decode(std::string_view text);
};

} // namespace Engine

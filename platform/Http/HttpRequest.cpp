/*
 * Turns the request's method into its wire name and vets header fields before they are stored.
 * SetRequestHeader stores a field only after IsHeaderAllowed has passed its name, its value and
 * the reserved list, so a refused call leaves headers_ as it was.
 */
#include "platform/Http/HttpRequest.h"

#include <array>
#include <cstring>

namespace Engine {
namespace {

bool IsTokenChar(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    // Setting bit 0x20 folds upper case onto lower, so 'G' (0x47) is tested as 'g' (0x67).
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    // strchr also matches the string's terminating NUL, so zero is ruled out first.
    return c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Fields that frame the message or steer the connection: ours to write.
constexpr std::array<std::string_view, 9> kReserved{
    "Host", "Content-Length", "Transfer-Encoding", "Connection", "Keep-Alive", "Upgrade", "TE", "Trailer", "Expect"};

} // namespace

std::string_view HttpRequest::MethodName() const {
    switch (method_) {
    case HttpMethod::Head: return "HEAD";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Get: break;
    }
    return "GET";
}

bool HttpRequest::IsHeaderAllowed(std::string_view name, std::string_view value) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        if (!IsTokenChar(c)) return false;
    }
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0') return false;
    }
    for (auto reserved : kReserved) {
        if (HttpHeaders::EqualNames(reserved, name)) return false;
    }
    return true;
}

bool HttpRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (!IsHeaderAllowed(name, value)) return false;
    headers_.Set(name, value);
    return true;
}

} // namespace Engine

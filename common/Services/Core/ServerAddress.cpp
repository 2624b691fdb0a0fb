/*
 * Decides whether a text can serve as a server address and says in a few words why not. Problem
 * rejects empty text first, then sends the value to the dotted IPv4 check or to the base address
 * check. The base check peels the text apart in order: scheme, authority, port, host. The first
 * failed test supplies the message. Nothing is resolved or contacted, and no state is kept.
 */
#include "common/Services/Core/ServerAddress.h"

#include <cctype>
#include <string_view>

namespace Morvane::Service::Core {
namespace {

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool AllDigits(std::string_view text) {
    // Without this an empty text would pass the loop and reach std::stol, which throws when there
    // are no digits.
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A number of at most `digits` digits, no larger than `max`.
bool SmallNumber(std::string_view text, size_t digits, long min, long max) {
    // The length is checked before the conversion, so std::stol can't overflow and throw. Leading
    // zeros count towards the length.
    if (!AllDigits(text) || text.size() > digits) return false;
    const long n = std::stol(std::string(text));
    return n >= min && n <= max;
}

bool IsIpv4(std::string_view text) {
    int parts = 0;
    while (true) {
        const size_t dot = text.find('.');
        // With no dot left, substr takes the whole remainder, so the last part is checked too. A
        // trailing dot, as in "1.2.3.4.", leaves an empty part and fails here.
        if (!SmallNumber(text.substr(0, dot), 3, 0, 255)) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return parts == 4;
}

// A bracketed IPv6 literal, or a name of letters, digits, hyphens and dots without empty labels.
bool IsHost(std::string_view host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        const std::string_view inside = host.substr(1, host.size() - 2);
        // Brackets are for IPv6 only, so "[1234]" is refused. This is a check of the characters
        // used, not of the full IPv6 grammar.
        if (inside.find(':') == std::string_view::npos) return false;
        for (char c : inside)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        return true;
    }
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.find("..") != std::string_view::npos)
        return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    return true;
}

std::string BaseProblem(std::string_view url) {
    for (char c : url)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
            return "holds a space or a control character";
    size_t start = 0;
    if (StartsWithIgnoringCase(url, "https://")) start = 8;
    else if (StartsWithIgnoringCase(url, "http://")) start = 7;
    else return "does not begin with http:// or https://";
    // Request paths and queries are appended to the base: it cannot carry its own.
    if (url.find_first_of("?#") != std::string_view::npos) return "has a query or a fragment";
    const std::string_view rest = url.substr(start);
    // When no slash follows, find gives npos and the authority is all the rest.
    const std::string_view authority = rest.substr(0, rest.find('/'));
    if (authority.find('@') != std::string_view::npos) return "holds a user name or password";
    if (authority.empty()) return "has no host";
    // The port follows the last colon outside an IPv6 literal's brackets.
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    std::string_view host = authority;
    // For "[::1]:8080" the last colon lies after the bracket, so 8080 is the port. For "[::1]" it
    // lies inside, so the whole text is the host.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        if (!SmallNumber(authority.substr(colon + 1), 5, 1, 65535)) return "has a port that is not 1 to 65535";
    }
    if (host.empty()) return "has no host";
    if (!IsHost(host)) return "has a host that is no name or IP address";
    return "";
}

} // namespace

std::string ServerAddress::Problem(Kind kind, const std::string& value) {
    if (value.empty()) return "is empty";
    if (kind == Kind::Ipv4) return IsIpv4(value) ? "" : "is no IPv4 address like 192.0.2.1";
    return BaseProblem(value);
}

} // namespace Morvane::Service::Core

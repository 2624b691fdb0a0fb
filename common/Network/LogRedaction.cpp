#include "common/Network/LogRedaction.h"

#include <cstdio>

#include "platform/Http/HttpUrl.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Network {

std::string LogRedaction::MaskedBytes(std::string_view value) {
    std::string out;
    for (unsigned char c : value) {
        if (!out.empty()) out += '-';
        if (c < 0x20 || c == 0x7f) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", c);
            out += hex;
        } else {
            out += "XX";
        }
    }
    return out;
}

std::string LogRedaction::Address(const std::string& url) { return Engine::HttpUrl::WithoutQuery(url); }

std::string LogRedaction::Link(const std::string& link) {
    std::string out = link.substr(0, link.find('#'));
    static const char* const kSecrets[] = {"access_token", "refresh_token", "token", "code"};
    // A parameter starts after "?", "&", ";" or the "/" of an app link's path.
    for (size_t i = 0; i < out.size(); ++i) {
        if (i != 0 && out[i - 1] != '?' && out[i - 1] != '&' && out[i - 1] != ';' && out[i - 1] != '/') continue;
        for (const char* name : kSecrets) {
            const std::string key = std::string(name) + "=";
            if (out.compare(i, key.size(), key) != 0) continue;
            const size_t valueStart = i + key.size();
            size_t valueEnd = out.find_first_of("&;", valueStart);
            if (valueEnd == std::string::npos) valueEnd = out.size();
            out.replace(valueStart, valueEnd - valueStart, "***");
            break;
        }
    }
    return out;
}

int LogRedaction::Utf16Length(std::string_view text) { return static_cast<int>(Engine::Utf16::FromUtf8(text).size()); }

} // namespace Morvane::Network

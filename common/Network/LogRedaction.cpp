/*
 * Turns request data into forms fit for logs: header bytes become marks or hex, and addresses and
 * links lose the parts that can carry private values.
 */
#include "common/Network/LogRedaction.h"

#include <cstdio>

#include "platform/Core/SecretRedaction.h"
#include "platform/Http/HttpUrl.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Network {

std::string LogRedaction::MaskedBytes(std::string_view value) {
    std::string out;
    for (unsigned char c : value) {
        if (!out.empty()) out += '-';
        // Bytes from 0x80 up count as printable, so "é" gives "XX-XX" and "a" with a line feed
        // gives "XX-0A".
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
    return Engine::SecretRedaction::Text(std::string_view(link).substr(0, link.find('#')));
}

int LogRedaction::Utf16Length(std::string_view text) { return static_cast<int>(Engine::Utf16::FromUtf8(text).size()); }

} // namespace Morvane::Network

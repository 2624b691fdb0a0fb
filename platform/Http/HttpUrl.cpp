/*
 * Splits URLs with libcurl's parser and does percent-coding by hand. Host, Authority and
 * LastPathSegment go through Part, which parses the URL afresh on each call and returns nothing
 * when parsing fails or the part is absent. WithoutQuery only searches the text, so it also works
 * on a string that does not parse.
 */
#include "platform/Http/HttpUrl.h"

#include <curl/curl.h>

#include <cctype>

namespace Engine {
namespace {

std::optional<std::string> Part(const std::string& url, CURLUPart part) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<std::string> out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* text = nullptr;
        // curl allocates the text, so it is copied into out and then released with curl_free,
        // which accepts the null left by a failed get.
        if (curl_url_get(u, part, &text, 0) == CURLUE_OK && text) out = text;
        curl_free(text);
    }
    curl_url_cleanup(u);
    return out;
}

} // namespace

std::optional<std::string> HttpUrl::Host(const std::string& url) { return Part(url, CURLUPART_HOST); }

std::optional<std::string> HttpUrl::Authority(const std::string& url) {
    auto host = Host(url);
    if (!host) return std::nullopt;
    // Without flags curl reports a port only if the URL spells one out; otherwise the result is
    // the bare host.
    auto port = Part(url, CURLUPART_PORT);
    return port ? *host + ":" + *port : *host;
}

std::optional<std::string> HttpUrl::LastPathSegment(const std::string& url) {
    auto path = Part(url, CURLUPART_PATH);
    if (!path) return std::nullopt;
    auto slash = path->rfind('/');
    return slash == std::string::npos ? *path : path->substr(slash + 1);
}

std::string HttpUrl::WithoutQuery(const std::string& url) {
    auto cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}

std::string HttpUrl::Encode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // One hex digit for each half of the byte: '/' (0x2F) becomes "%2F".
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string HttpUrl::Decode(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present and valid; otherwise the '%' is copied as it stands, so
        // "100%" stays "100%".
        if (text[i] == '%' && i + 2 < text.size() && value(text[i + 1]) >= 0 && value(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(value(text[i + 1]) * 16 + value(text[i + 2])));
            i += 2;
        } else if (text[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace Engine

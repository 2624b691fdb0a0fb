/*
 * Gives tests the two steps of a web view: RedirectTarget takes the real address out of a
 * Redirect.html page, and GetOnce fetches one URL and reports its status and Location. libcurl
 * follows no redirect unless told to, so each hop comes back to the caller.
 */
#pragma once
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/Http/HttpUrl.h"

namespace TestSupport {

// The status stays 0 when no HTTP answer came, and location stays empty without a Location header.
struct Answer {
    long status = 0;
    std::string location;
};

// One GET that does not follow redirects, as a web view reports each hop.
inline Answer GetOnce(const std::string& url) {
    Answer answer;
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
    // The + turns the lambda into a plain function pointer, which the variadic curl_easy_setopt
    // needs; returning a count other than s * n would abort the transfer.
    curl_easy_setopt(
        c, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
    curl_easy_setopt(
        c, CURLOPT_HEADERFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
            std::string line(d, s * n);
            if (line.rfind("Location: ", 0) == 0) {
                std::string value = line.substr(10);
                while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
                static_cast<Answer*>(u)->location = value;
            }
            return s * n;
        });
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &answer);
    curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_cleanup(c);
    return answer;
}

// What the local page Redirect.html does with its query: unescape it once.
inline std::string RedirectTarget(const std::string& page) {
    const std::string prefix = "Redirect.html?";
    EXPECT_EQ(page.rfind(prefix, 0), 0u) << page;
    std::string query = page.substr(prefix.size());
    // Done before the decoding, so that an escaped plus survives: a+b%2Bc becomes "a b+c".
    for (auto& ch : query)
        if (ch == '+') ch = ' ';
    return Engine::HttpUrl::Decode(query);
}

} // namespace TestSupport

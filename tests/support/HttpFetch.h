/*
 * Performs one libcurl request on the calling thread and returns the body received, whatever the
 * HTTP status; a failed transfer gives only what arrived before it.
 */
#pragma once
#include <curl/curl.h>

#include <string>

namespace TestSupport {

// A blocking exchange for test set-up (server control and logs), outside the
// client under test.
inline std::string HttpFetch(const std::string& url, const std::string& postBody = {}, bool post = false) {
    CURL* c = curl_easy_init();
    std::string out;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
    // The plus turns the lambda into a plain function pointer, which curl's variadic setter needs.
    curl_easy_setopt(
        c, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
            static_cast<std::string*>(u)->append(d, s * n);
            return s * n;
        });
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &out);
    // With post true, an empty body still goes out as a zero-length POST.
    if (post || !postBody.empty()) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, postBody.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody.size()));
    }
    curl_easy_perform(c);
    curl_easy_cleanup(c);
    return out;
}

} // namespace TestSupport

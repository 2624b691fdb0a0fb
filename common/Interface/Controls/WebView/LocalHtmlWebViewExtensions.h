#pragma once
#include <optional>
#include <string>

namespace Morvane::Interface {

class WebView;

// The app's packaged HTML resources unpacked to the cache folder, so pages and
// HTML strings can use relative links to them. The cache is refreshed at the
// first use in a run and reused after.
class LocalHtmlWebViewExtensions {
public:
    static std::string LocalHtmlPath(const WebView* webView = nullptr);
    static std::string LocalHtmlUrl(const WebView* webView = nullptr);
    static void PrepareLocalHtmlData(bool force);
    static bool LoadLocalURL(WebView& webView, const std::string& url);
    // Writes the HTML to a new file in the cache folder and loads it as a temporary page.
    static bool LoadHtmlStringWithLocalHtmlResources(WebView& webView, const std::string& htmlString);
    static std::optional<std::string> ReadTextLocalHtmlResource(const WebView* webView, const std::string& path);
    // Forgets that this run refreshed the cache; for tests.
    static void ResetForTests();
};

} // namespace Morvane::Interface

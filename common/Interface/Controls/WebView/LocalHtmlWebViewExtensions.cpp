/*
 * Copies the HTML files listed in a manifest from the streaming assets to a folder in the
 * temporary cache and loads pages from there. Loading and reading go through EnsurePrepared, which
 * forces a fresh copy on the first call in a run and afterwards copies only if the folder is gone.
 * Pages made from strings are written beside the copied files, which is what makes their relative
 * links work.
 */
#include "common/Interface/Controls/WebView/LocalHtmlWebViewExtensions.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "common/Interface/Controls/WebView/WebView.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"

namespace Morvane::Interface {

namespace {

bool& Refreshed() {
    static bool refreshed = false;
    return refreshed;
}

void EnsurePrepared() {
    LocalHtmlWebViewExtensions::PrepareLocalHtmlData(!Refreshed());
    Refreshed() = true;
}

std::string RandomName() {
    static std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string name;
    // Sixteen hex digits allow 2^64 names, so a new page is very unlikely to overwrite an earlier
    // one.
    for (int i = 0; i < 16; ++i) name += digits[random() % 16];
    return name + ".html";
}

} // namespace

std::string LocalHtmlWebViewExtensions::LocalHtmlPath(const WebView*) { return Paths::TemporaryCachePath() + "/HTML"; }

std::string LocalHtmlWebViewExtensions::LocalHtmlUrl(const WebView*) {
    return "file://" + std::filesystem::absolute(LocalHtmlPath()).string();
}

void LocalHtmlWebViewExtensions::PrepareLocalHtmlData(bool force) {
    namespace fs = std::filesystem;
    const fs::path folder = LocalHtmlPath();
    std::error_code ec;
    if (!force && fs::is_directory(folder, ec)) return;
    fs::create_directories(folder, ec);
    auto manifest = Utils::LoadTextFromStreamingAssets(Paths::StreamingAssetsPath() + "/html.txt");
    if (!manifest) return;
    std::size_t start = 0;
    // The bound is inclusive, and start passes the size only after the last line, newline or not.
    // For "a\nb", start goes 0, 2, 4 and the loop ends.
    while (start <= manifest->size()) {
        std::size_t end = manifest->find('\n', start);
        if (end == std::string::npos) end = manifest->size();
        std::string line = manifest->substr(start, end - start);
        start = end + 1;
        // A listed path never leaves the HTML folders.
        fs::path relative(line);
        // The path is normalised before the test: "a/../b" becomes "b" and is copied, while
        // "a/../../b" becomes "../b" and is skipped.
        if (line.empty() || relative.is_absolute() || relative.lexically_normal().string().rfind("..", 0) == 0)
            continue;
        auto bytes = Utils::LoadBinaryFromStreamingAssets(Paths::StreamingAssetsPath() + "/HTML/" + line);
        if (!bytes) continue;
        fs::path target = folder / relative;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
}

bool LocalHtmlWebViewExtensions::LoadLocalURL(WebView& webView, const std::string& url) {
    EnsurePrepared();
    return webView.LoadURL(url);
}

bool LocalHtmlWebViewExtensions::LoadHtmlStringWithLocalHtmlResources(WebView& webView, const std::string& htmlString) {
    EnsurePrepared();
    std::string name = RandomName();
    if (!Utils::WriteAllTextSafe(LocalHtmlPath() + "/" + name, htmlString)) return false;
    bool loaded = webView.LoadURL(LocalHtmlUrl() + "/" + name);
    // Set only after LoadURL, which uses the flag to decide whether to delete the previous page.
    // Set earlier, it would mark that page as temporary and then be cleared before it could apply
    // to the new one.
    webView.isTMP = true;
    return loaded;
}

std::optional<std::string> LocalHtmlWebViewExtensions::ReadTextLocalHtmlResource(const WebView*,
                                                                                 const std::string& path) {
    // The path is used as given, not joined to LocalHtmlPath.
    EnsurePrepared();
    return Utils::ReadAllTextSafe(path);
}

void LocalHtmlWebViewExtensions::ResetForTests() { Refreshed() = false; }

} // namespace Morvane::Interface

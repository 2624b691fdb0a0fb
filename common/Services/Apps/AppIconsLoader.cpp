/*
 * Fetches app icons through a file cache. Load reads the cached file if there is one; otherwise
 * GenerateURL picks an image, the download writes it to the cache path, and LoadLocal turns that
 * file into a texture for the completion. Load and LoadLocal each build the path with IconsPath,
 * so both must be given the same app and size.
 */
#include "common/Services/Apps/AppIconsLoader.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "common/Network/DownloadFile.h"
#include "common/TextureLoading/TextureLoader.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"

namespace Morvane::Apps {

std::string AppIconsLoader::SizeText(double size) {
    // The shortest form of a double fits well within 64 characters. to_chars ignores the locale,
    // so the decimal sign is a point, as the size texts and from_chars need.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, size);
    return std::string(buffer, result.ptr);
}

// The name carries the size asked for, not the size downloaded: slots of 100 and 110 that both get
// the x120 image keep two files.
std::string AppIconsLoader::IconsPath(const AppInfo& app, double desiredSize) {
    return (std::filesystem::path(Paths::TemporaryCachePath()) / "Icons" /
            ("icon_" + app.Identifier + "_x" + SizeText(desiredSize)))
        .string();
}

std::optional<std::string> AppIconsLoader::GenerateURL(const AppInfo& app, double desiredSize) {
    const AppIcon& icon = app.Icon;
    if (icon.SourceUrl.empty()) return std::nullopt;
    // An exact match is tried as text before any parsing, so a malformed entry elsewhere in the
    // list does not matter then.
    const std::string exact = "x" + SizeText(desiredSize);
    for (const auto& size : icon.Sizes)
        if (size == exact) return icon.SourceUrl + exact;
    const std::string* above = nullptr;
    const std::string* largest = nullptr;
    double aboveEdge = 0, largestEdge = 0;
    // With sizes x60, x120 and x180 and a wish for 100, x120 is the smallest at or above it and
    // wins. For 200 nothing is above, so the largest, x180, is taken.
    for (const auto& size : icon.Sizes) {
        double edge = 0;
        const char* first = size.data() + (size.empty() ? 0 : 1);
        auto [end, error] = std::from_chars(first, size.data() + size.size(), edge);
        // The number must fill the rest of the text, so "x120px" is refused. One bad entry gives
        // up the whole list.
        if (size.empty() || size[0] != 'x' || error != std::errc() || end != size.data() + size.size()) {
            Engine::Debug::Log("AppIconsLoader.GenerateURL: can't parse icon size: " + size);
            return std::nullopt;
        }
        if (edge >= desiredSize && (!above || edge < aboveEdge)) above = &size, aboveEdge = edge;
        if (!largest || edge > largestEdge) largest = &size, largestEdge = edge;
    }
    const std::string* chosen = above ? above : largest;
    // Reached with null only when the list of sizes is empty.
    if (!chosen) return std::nullopt;
    return icon.SourceUrl + *chosen;
}

void AppIconsLoader::Load(const AppInfo& app, double desiredSize, Completion completion) {
    std::string path = IconsPath(app, desiredSize);
    // With an error code these calls do not throw on a file system error; a failed check counts as
    // no cached file.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return LoadLocal(app, desiredSize, std::move(completion));
    auto url = GenerateURL(app, desiredSize);
    if (!url) return;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The callback holds its own copies of the app and the completion, since it may run after Load
    // has returned. NotModified counts as success like Complete.
    Network::DownloadFile::EnqueueLoadWithEtag(
        *url, path, [app, desiredSize, completion](Network::DownloadFile::DownloadStatus status) {
            using S = Network::DownloadFile::DownloadStatus;
            if (status == S::Complete || status == S::NotModified) LoadLocal(app, desiredSize, completion);
        });
}

void AppIconsLoader::Load(const std::vector<AppInfo>& apps, double desiredSize, const Completion& completion) {
    // Each app is loaded on its own, so one that fails does not hold back the others.
    for (const auto& app : apps) Load(app, desiredSize, completion);
}

void AppIconsLoader::LoadLocal(const AppInfo& app, double desiredSize, Completion completion) {
    TextureLoader::LoadTextureDirect("file://" + IconsPath(app, desiredSize),
                                     [app, completion](std::shared_ptr<Engine::Texture2D> texture) {
                                         if (completion) completion(app, std::move(texture));
                                     });
}

} // namespace Morvane::Apps

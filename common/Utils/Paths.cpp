/*
 * Supplies server base addresses and the folders the app works in. Addresses are fetched on each
 * call, while the three folder strings are shared state behind one mutex. An empty string means
 * unset, so a setter given one undoes an earlier choice.
 */
#include "common/Utils/Paths.h"

#include <mutex>

#include "common/Services/Core/ServerAddresses.h"
#include "platform/Core/Application.h"

namespace Morvane {
namespace {
std::mutex gMutex;
std::string gCache, gData, gStreaming;

// Strips every slash at the end, not just one, so callers can append "/" and a path.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
} // namespace

using Service::Core::Server;
using Service::Core::ServerAddresses;

std::string Paths::ServerURL() { return WithoutTrailingSlash(ServerAddresses::Get(Server::Content)); }
std::string Paths::CouchServerURL() { return WithoutTrailingSlash(ServerAddresses::Get(Server::Documents)); }
std::string Paths::SatellitesCouchServerURL() {
    return WithoutTrailingSlash(ServerAddresses::Get(Server::SatelliteDocuments));
}

// Unset folders read as the application's own, as they are at the moment (they follow
// NOCTILO_HOME): an empty one would put files at the filesystem root.
std::string Paths::TemporaryCachePath() {
    std::lock_guard lock(gMutex);
    // The fallback is not stored, so later calls keep following the engine until a setter or
    // InitEngineApplicationPaths fills the value.
    return gCache.empty() ? Engine::Application::temporaryCachePath() : gCache;
}
void Paths::TemporaryCachePath(std::string value) {
    std::lock_guard lock(gMutex);
    gCache = std::move(value);
}
std::string Paths::PersistentDataPath() {
    std::lock_guard lock(gMutex);
    return gData.empty() ? Engine::Application::persistentDataPath() : gData;
}
void Paths::PersistentDataPath(std::string value) {
    std::lock_guard lock(gMutex);
    gData = std::move(value);
}
std::string Paths::StreamingAssetsPath() {
    std::lock_guard lock(gMutex);
    // Unlike the other two, this folder has no fallback and reads as empty until it is set or
    // initialized.
    return gStreaming;
}
void Paths::StreamingAssetsPath(std::string value) {
    std::lock_guard lock(gMutex);
    gStreaming = std::move(value);
}

void Paths::InitEngineApplicationPaths() {
    std::lock_guard lock(gMutex);
    // Only empty values are filled, so folders set earlier survive and a repeated call changes
    // nothing.
    if (gCache.empty()) gCache = Engine::Application::temporaryCachePath();
    if (gData.empty()) gData = Engine::Application::persistentDataPath();
    if (gStreaming.empty()) gStreaming = Engine::Application::streamingAssetsPath();
}

void Paths::ResetForTests() {
    std::lock_guard lock(gMutex);
    gCache.clear();
    gData.clear();
    gStreaming.clear();
}

std::optional<std::string> Paths::SafeJoin(const std::string& folder, const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return std::nullopt;
    // Unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and fail
    // the control character test.
    for (unsigned char c : fileName)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return std::nullopt;
    // Adding a slash to an empty folder would make the path absolute.
    if (folder.empty()) return fileName;
    return folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

} // namespace Morvane

#include "common/AssetLocations.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace Morvane {

namespace {

std::mutex g_lock;
std::optional<std::string> g_resources;
std::optional<std::string> g_streaming;
std::optional<std::string> g_persistent;

std::string FromEnv(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

} // namespace

std::string AssetLocations::ResourcesPath()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_resources)
        return *g_resources;
    // NOCTILO_RESOURCES names the resources root; packaged resources live in its "Resources".
    const char* root = std::getenv("NOCTILO_RESOURCES");
    if (root && *root)
        return std::string(root) + "/Resources";
    return std::string(NOCTILO_DEFAULT_RESOURCES_ROOT) + "/Resources";
}

std::string AssetLocations::StreamingAssetsPath()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_streaming)
        return *g_streaming;
    return FromEnv("NOCTILO_STREAMING_ASSETS", NOCTILO_DEFAULT_STREAMING_ASSETS);
}

std::string AssetLocations::PersistentDataPath()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_persistent)
        return *g_persistent;
    const char* home = std::getenv("NOCTILO_HOME");
    if (home && *home)
        return std::string(home) + "/data";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/noctilo";
    return FromEnv("HOME", ".") + "/.local/share/noctilo";
}

void AssetLocations::SetResourcesPath(std::string path)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_resources = std::move(path);
}

void AssetLocations::SetStreamingAssetsPath(std::string path)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_streaming = std::move(path);
}

void AssetLocations::SetPersistentDataPath(std::string path)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_persistent = std::move(path);
}

void AssetLocations::Reset()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_resources.reset();
    g_streaming.reset();
    g_persistent.reset();
}

} // namespace Morvane

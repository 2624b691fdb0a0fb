/*
 * Answers where data folders are, using an override when one was set and otherwise the
 * application's folder or a compile-time default. One mutex guards all the overrides, so getters,
 * setters and Reset may run on different threads. Getters return copies, which later changes do
 * not affect.
 */
#include "common/AssetLocations.h"

#include "platform/Core/Application.h"

#include <mutex>
#include <optional>

namespace Morvane {

namespace {

std::mutex g_lock;
// An unset optional selects the default. Any value given to a setter is returned as it is, even an
// empty string, and only Reset brings the default back.
std::optional<std::string> g_resources;
std::optional<std::string> g_streaming;
std::optional<std::string> g_persistent;
std::optional<std::string> g_generated;
std::optional<std::string> g_generatedStreaming;

} // namespace

std::string AssetLocations::ResourcesPath() {
    std::lock_guard<std::mutex> lock(g_lock);
    // The application is asked while the lock is held, and the mutex is not recursive, so that
    // call must not lead back into this class.
    return g_resources ? *g_resources : Engine::Application::resourcesPath() + "/Resources";
}

std::string AssetLocations::StreamingAssetsPath() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_streaming ? *g_streaming : Engine::Application::streamingAssetsPath();
}

std::string AssetLocations::GeneratedStreamingAssetsPath() {
    std::lock_guard<std::mutex> lock(g_lock);
    // The fallback is a macro fixed at compile time, unlike the folders asked from the application
    // at run time.
    return g_generatedStreaming ? *g_generatedStreaming : NOCTILO_DEFAULT_STREAMING_ASSETS;
}

void AssetLocations::SetGeneratedStreamingAssetsPath(std::string path) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_generatedStreaming = std::move(path);
}

std::string AssetLocations::GeneratedResourcesPath() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_generated ? *g_generated : NOCTILO_DEFAULT_GENERATED_RESOURCES;
}

void AssetLocations::SetGeneratedResourcesPath(std::string path) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_generated = std::move(path);
}

std::string AssetLocations::PersistentDataPath() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_persistent ? *g_persistent : Engine::Application::persistentDataPath();
}

void AssetLocations::SetResourcesPath(std::string path) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_resources = std::move(path);
}

void AssetLocations::SetStreamingAssetsPath(std::string path) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_streaming = std::move(path);
}

void AssetLocations::SetPersistentDataPath(std::string path) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_persistent = std::move(path);
}

void AssetLocations::Reset() {
    std::lock_guard<std::mutex> lock(g_lock);
    g_resources.reset();
    g_streaming.reset();
    g_persistent.reset();
    g_generated.reset();
    g_generatedStreaming.reset();
}

} // namespace Morvane

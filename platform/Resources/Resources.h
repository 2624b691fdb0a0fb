#pragma once
#include "platform/Resources/ResourceRequest.h"
#include "platform/Resources/TextAsset.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

// One file found under a resources root.
struct ResourceEntry {
    std::string key;          // lower-case relative path without the last extension
    std::string relativePath; // as on disk, "/"-separated
    std::string absolutePath;
    std::string extension;    // lower-case, without the dot; "" when none
    std::string name() const; // file name without folder and last extension
};

// Packaged resources by path without extension, case-insensitive
// ("Textures/Gradient" finds Textures/gradient.png). The folders are indexed once,
// on first use, so a miss costs one lookup. A loaded object is shared: loading the
// same path as the same type again gives the same object until it is unloaded.
// Types become loadable by registering a loader for their file extensions, each
// from its own source file; built in is only TextAsset (any file that is not an
// image, sound or video).
class Resources {
public:
    using Loader = std::function<std::shared_ptr<void>(const ResourceEntry&)>;

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAs(std::type_index(typeid(T)), path));
    }
    // Loads now and reports done in the next frame's completion step (so isDone
    // changes only there, as for every asynchronous operation).
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        return LoadAsyncAs(std::type_index(typeid(T)), path);
    }
    // The file's contents; none when missing.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // Parsed JSON; none (with a log line) when missing or not valid JSON.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // Files indexed under this path, in root order (several when extensions differ).
    static std::vector<ResourceEntry> Find(std::string_view path);

    // `load` receives an entry whose extension is in `extensions` ("*" = any) and
    // returns the object, or null to let the next entry or loader try.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const ResourceEntry&)> load) {
        RegisterLoaderFor(
            std::type_index(typeid(T)), std::move(extensions),
            [load = std::move(load)](const ResourceEntry& e) -> std::shared_ptr<void> { return load(e); });
    }
    static void RegisterLoaderFor(std::type_index type, std::vector<std::string> extensions, Loader load);
    // The entry's bytes; none when it cannot be read. For loaders.
    static std::optional<std::vector<uint8_t>> ReadEntry(const ResourceEntry& entry);

    // Forgets the shared copy of one path (all types) or of every object nobody else holds.
    static void UnloadAsset(std::string_view path);
    static void UnloadUnusedAssets();

    // Extra folders searched after resourcesPath()/Resources (generated data).
    static void AddRoot(std::string folder);
    // Drops the index, cache and extra roots; the next call indexes again. For tests.
    static void Reset();

    static std::string NormalizeKey(std::string_view path);

private:
    static std::shared_ptr<ResourceRequest> LoadAsyncAs(std::type_index type, std::string_view path);
    static std::shared_ptr<void> LoadAs(std::type_index type, std::string_view path);
};

} // namespace Engine

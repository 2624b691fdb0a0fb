#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/AssetBundleExtension.h"
#include "platform/Resources/TextAsset.h"

namespace Engine {

class Mesh;

// An asset bundle: a zip archive whose manifest.json names its assets, each
// with a type ("Texture2D" from PNG or JPEG, "Mesh" from the binary mesh
// file, "TextAsset" from any file) and
// the archive entry holding it.
class AssetBundle {
public:
    struct AssetInfo {
        std::string name, type, file;
    };
    using OpenCallback = std::function<void(std::shared_ptr<AssetBundle>, const std::string& error)>;

    // Opens a path or a "file://" address; null with an error text on failure.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& pathOrUrl, std::string* error = nullptr);
    // Opens on a worker thread; the callback runs on the main thread.
    static void LoadFromFileAsync(const std::string& pathOrUrl, OpenCallback callback);
    // Writes a bundle: every asset's file is read from sourceFolder.
    static bool Pack(const std::string& bundlePath, const std::vector<AssetInfo>& assets,
                     const std::string& sourceFolder, std::string* error = nullptr);

    ~AssetBundle();
    const std::string& path() const { return path_; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    // Null for a missing name or an asset of another type.
    std::shared_ptr<Texture2D> LoadTexture(const std::string& name);
    std::shared_ptr<TextAsset> LoadTextAsset(const std::string& name);
    std::shared_ptr<Mesh> LoadMesh(const std::string& name);
    // The same, delivered on the main thread in the next completion step.
    void LoadTextureAsync(const std::string& name, std::function<void(std::shared_ptr<Texture2D>)> callback);
    // Closes the archive; with true, also forgets the assets loaded from it.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const;
    std::size_t LoadedObjectCount() const;

private:
    AssetBundle() = default;
    const AssetInfo* Find(const std::string& name) const;
    std::optional<std::vector<uint8_t>> ReadEntry(const std::string& file);

    std::string path_;
    std::vector<AssetInfo> assets_;
    std::uint64_t bytes_ = 0; // the archive's size, against which entries' sizes are checked
    void* archive_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<void>> loaded_;
};

} // namespace Engine

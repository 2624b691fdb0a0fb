#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "common/TextureLoading/RawReader.h"
#include "common/TextureLoading/TextureLoadItem.h"

namespace Morvane {

// Reads one texture file level on a worker thread of its own and fills an
// engine texture with it on the main thread.
class RawLoaderImpl {
public:
    enum class SOURCETYPE { DDS = 0, PVR = 1, UNKNOWN = 2 };
    // Worker thread: ok, the level's width and height, its format.
    using DataLoadedCallback = std::function<void(bool ok, int width, int height, Engine::TextureFormat format)>;
    using TextureLoadedCallback = std::function<void(bool ok)>;

    RawLoaderImpl();
    ~RawLoaderImpl();
    RawLoaderImpl(const RawLoaderImpl&) = delete;
    RawLoaderImpl& operator=(const RawLoaderImpl&) = delete;

    // The path as passed; a "jar:file://archive!/entry" path asks the archive.
    static bool FileExists(const std::string& path);
    static SOURCETYPE ChooseSource(const std::string& pathWithoutExtension);
    // The first data byte of a stored archive entry named by a "jar:file://" path.
    static std::optional<std::int64_t> PackageEntryDataOffset(const std::string& jarPath);

    // Starts the read of the item; the data callback reports it.
    void LoadTextureData(const TextureLoadItem& item);
    // Fills the texture with the level read; false when it refuses the data.
    bool LoadTexture(Engine::Texture2D& texture, bool mipmap, bool synchronous);
    void Reset();
    void RegisterOnRawDataLoadedCallback(DataLoadedCallback cb) { dataLoadedCallback_ = std::move(cb); }
    void RegisterOnRawTextureLoadedCallback(TextureLoadedCallback cb) { textureLoadedCallback_ = std::move(cb); }

    // Reads synchronously on the calling thread; null on failure (logged).
    static std::unique_ptr<RawReader> ReadFile(const std::string& pathWithoutExtension, std::int32_t wantedSize,
                                               SOURCETYPE kind);

private:
    void Join();

    std::mutex imageMutex_;
    std::unique_ptr<RawReader> image_;
    std::thread worker_;
    DataLoadedCallback dataLoadedCallback_;
    TextureLoadedCallback textureLoadedCallback_;
};

} // namespace Morvane

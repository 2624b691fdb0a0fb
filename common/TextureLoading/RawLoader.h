#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/TextureLoading/RawLoaderImpl.h"
#include "common/TextureLoading/TextureLoadItem.h"

namespace Morvane {

// Turns DDS and PVR files into textures of a wanted size without decoding
// pixels, one read at a time in the order asked. Main thread; the reads run
// on a worker thread and come back through the Dispatcher.
class RawLoader {
public:
    using Completion = std::function<void(const TextureLoadItem&, std::shared_ptr<Engine::Texture2D>)>;

    RawLoader();
    ~RawLoader();
    RawLoader(const RawLoader&) = delete;
    RawLoader& operator=(const RawLoader&) = delete;

    // Queues a read; an item already asked for keeps its first completion.
    // A failed read completes with null, so the queue never stalls.
    bool Load(const TextureLoadItem& item, Completion completion);
    static bool FileExists(const std::string& path) { return RawLoaderImpl::FileExists(path); }
    static void FreeTextureMemory(std::shared_ptr<Engine::Texture2D>& texture) { texture.reset(); }
    std::size_t QueuedCount() const { return queue_.size(); }

private:
    void StartFirst();
    void OnDataLoaded(bool ok, int width, int height, Engine::TextureFormat format);
    void Finish(std::shared_ptr<Engine::Texture2D> texture);

    std::map<TextureLoadItem, Completion> requests_;
    std::deque<TextureLoadItem> queue_;
    std::optional<TextureLoadItem> currentLoadItem_;
    std::shared_ptr<Engine::Texture2D> texture_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    RawLoaderImpl impl_;
};

} // namespace Morvane

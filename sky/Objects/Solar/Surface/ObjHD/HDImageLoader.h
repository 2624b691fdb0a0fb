#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class Texture2D;
}

namespace Morvane::Sky {

class IImageLoaderImpl;

// The main-thread face of one tile reader: one request at a time, its result
// handed to the request's handler on the main thread (a null texture when the
// pack had no readable image). Results come back by loader number, so a
// loader destroyed meanwhile drops them. Main thread only.
class HDImageLoader {
public:
    using OnLoadingFinished = std::function<void(std::shared_ptr<Engine::Texture2D>)>;

    // Without a reader, the pack reader (HDImageLoaderImpl).
    explicit HDImageLoader(std::shared_ptr<IImageLoaderImpl> impl = nullptr);
    ~HDImageLoader();
    HDImageLoader(const HDImageLoader&) = delete;
    HDImageLoader& operator=(const HDImageLoader&) = delete;

    // Refused (false, one log line) while a request is in flight: the reader
    // holds one request's bytes at a time.
    bool Load(const std::string& name, OnLoadingFinished handler);
    void FreeTextureMemory(const std::shared_ptr<Engine::Texture2D>& texture);
    void Destroy();
    void Dispose() {}

    bool busy() const { return static_cast<bool>(currentHandler_); }
    int selfIndex() const { return selfIndex_; }
    const std::shared_ptr<IImageLoaderImpl>& impl() const { return impl_; }

private:
    static HDImageLoader* Find(int index);
    static std::map<int, HDImageLoader*>& Instances();
    void DataLoaded(int width, int height);
    void TextureLoaded();

    static inline int instanceCounter_ = 0;

    OnLoadingFinished currentHandler_;
    std::string currentLoadName_;
    std::shared_ptr<Engine::Texture2D> texture_;
    int selfIndex_ = -1;
    std::shared_ptr<IImageLoaderImpl> impl_;
};

} // namespace Morvane::Sky

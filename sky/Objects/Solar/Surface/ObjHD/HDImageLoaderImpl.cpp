/*
 * Fetches a tile's image bytes on a pool thread and decodes them in a later, separate call.
 * LoadImageData leaves the bytes in jpgData_ and reports through the data callback; LoadTexture
 * then takes them out, so a second decode without a new read finds nothing and returns false.
 * Callbacks are copied under mutex_ but run outside it, so they may call back into the reader
 * without a deadlock.
 */
#include "sky/Objects/Solar/Surface/ObjHD/HDImageLoaderImpl.h"

#include "common/Utils/Dispatcher.h"
#include "common/Utils/ThreadPool.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Surface/ObjHD/TilePack.h"

namespace Morvane::Sky {

void HDImageLoaderImpl::LoadImageData(int index, const std::string& textureName) {
    auto self = shared_from_this();
    ++inFlight_;
    ThreadPool::QueueUserWorkItem([self, index, textureName] {
        TilePack::ReadResult read = TilePack::Read(textureName);
        OnImageDataLoadedCallback done;
        {
            std::lock_guard lock(self->mutex_);
            self->jpgData_ = std::move(read.bytes);
            ++self->reads_;
            done = self->onImageDataLoaded_;
        }
        // The log belongs to the main thread, and reaches it before the result.
        if (!read.ok() && !read.deeperThanPack)
            Dispatcher::Add(
                [file = read.errorFile] { Engine::Debug::LogError("HDImageLoaderImpl: Error file: " + file); });
        // A side of 0 tells the receiver there is no image; the callback runs for failed reads
        // too, so a request is always answered.
        const int side = read.ok() ? kTileSize : 0;
        if (done) done(index, side, side, kFormatRGB24);
        // Lowered last, so a count of 0 means that both the log post and the callback are done.
        --inFlight_;
    });
}

bool HDImageLoaderImpl::LoadTexture(int index, Engine::Texture2D& texture) {
    std::vector<uint8_t> bytes;
    OnImageTextureLoadedCallback done;
    {
        std::lock_guard lock(mutex_);
        bytes.swap(jpgData_);
        done = onImageTextureLoaded_;
    }
    const bool decoded = !bytes.empty() && texture.LoadImage(bytes);
    if (done) done(index);
    return decoded;
}

void HDImageLoaderImpl::RegisterOnDataLoadedCallback(int, OnImageDataLoadedCallback callback) {
    std::lock_guard lock(mutex_);
    onImageDataLoaded_ = std::move(callback);
}

void HDImageLoaderImpl::RegisterOnTextureLoadedCallback(int, OnImageTextureLoadedCallback callback) {
    std::lock_guard lock(mutex_);
    onImageTextureLoaded_ = std::move(callback);
}

int HDImageLoaderImpl::ReadCount() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

} // namespace Morvane::Sky

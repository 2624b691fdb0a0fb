/*
 * Keeps one shared texture per path and size and counts its users. GetTexture answers from
 * loadedTextures_ or joins a read in progress, and OnTextureLoaded passes the result to the
 * waiting callbacks. A texture that has been read is not stored by that: it enters loadedTextures_
 * through AddRef, and RemoveRef drops it with the last link. countRef_ guards the loaded entries
 * and loadingLock_ the set of reads in progress.
 */
#include "common/TextureLoading/TextureManager.h"

#include "platform/Core/Debug.h"

namespace Morvane {

namespace {
std::unique_ptr<TextureManager>& Slot() {
    static std::unique_ptr<TextureManager> instance;
    return instance;
}
} // namespace

TextureManager& TextureManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<TextureManager>();
    return *slot;
}

// References returned by Instance before this call are dangling after it.
void TextureManager::ResetForTests() { Slot().reset(); }

void TextureManager::GetTexture(const std::string& filePath, std::int32_t desiredSize, TextureCallback callback) {
    TextureLoadItem key{filePath, desiredSize};
    {
        std::lock_guard lock(countRef_);
        auto it = loadedTextures_.find(key);
        if (it != loadedTextures_.end() && it->second.t) {
            // Runs before GetTexture returns and with countRef_ held; that mutex is recursive, so
            // the callback can call AddRef or RemoveRef.
            if (callback) callback(it->second.t);
            return;
        }
    }
    if (callback) {
        auto& combined = textureCallbacks_[key];
        if (combined) {
            // Callbacks for one key nest in the order asked: after A, B and C the stored function
            // runs A and B, then C.
            combined = [first = std::move(combined), next = std::move(callback)](std::shared_ptr<Engine::Texture2D> t) {
                first(t);
                next(t);
            };
        } else {
            combined = std::move(callback);
        }
    }
    std::lock_guard lock(loadingLock_);
    // Load runs with loadingLock_ held and OnTextureLoaded takes the same non-recursive lock, so
    // the completion has to arrive after Load has returned.
    if (loadingTextures_.insert(key).second)
        loader_.Load(key, [this](const TextureLoadItem& item, std::shared_ptr<Engine::Texture2D> t) {
            OnTextureLoaded(item, std::move(t));
        });
}

void TextureManager::OnTextureLoaded(const TextureLoadItem& item, std::shared_ptr<Engine::Texture2D> texture) {
    TextureCallback callback;
    {
        std::lock_guard lock(loadingLock_);
        if (!loadingTextures_.erase(item)) {
            FreeTextureMemory(texture);
            return;
        }
        if (auto it = textureCallbacks_.find(item); it != textureCallbacks_.end()) {
            callback = std::move(it->second);
            // Removed before the call, so a request made inside the callback starts a list of its
            // own.
            textureCallbacks_.erase(it);
        }
    }
    // Called outside the in-flight lock so that a callback may ask again.
    if (callback) callback(texture);
}

void TextureManager::AddRef(const std::string& filePath, std::int32_t desiredSize,
                            std::shared_ptr<Engine::Texture2D> texture) {
    std::lock_guard lock(countRef_);
    TextureLoadItem key{filePath, desiredSize};
    auto it = loadedTextures_.find(key);
    if (it == loadedTextures_.end()) {
        // Starts at 0 because the shared increment at the end makes it 1.
        it = loadedTextures_.emplace(key, TextureWithInfo{texture, 0, {}}).first;
    } else {
        auto& entry = it->second;
        if (!entry.t) {
            Engine::Debug::Log("WTF???? NULL " + filePath + " " + std::to_string(desiredSize) + " ");
            entry.t = texture;
        } else if (entry.t != texture) {
            Engine::Debug::Log("WTF???? " + filePath + " " + std::to_string(desiredSize) +
                               " already present and not equal");
            if (texture) entry.extras.push_back(std::move(texture));
        }
    }
    ++it->second.links;
}

void TextureManager::RemoveRef(const std::string& filePath, std::int32_t desiredSize) {
    std::lock_guard lock(countRef_);
    auto it = loadedTextures_.find(TextureLoadItem{filePath, desiredSize});
    if (it == loadedTextures_.end()) return;
    if (--it->second.links > 0) return;
    // Moved out first, as erase destroys the map's entry; the pointers are then released from the
    // local copy.
    TextureWithInfo entry = std::move(it->second);
    loadedTextures_.erase(it);
    FreeTextureMemory(entry.t);
    for (auto& extra : entry.extras) FreeTextureMemory(extra);
}

std::int32_t TextureManager::Links(const std::string& filePath, std::int32_t desiredSize) const {
    std::lock_guard lock(countRef_);
    auto it = loadedTextures_.find(TextureLoadItem{filePath, desiredSize});
    return it == loadedTextures_.end() ? 0 : it->second.links;
}

bool TextureManager::IsLoading(const std::string& filePath, std::int32_t desiredSize) const {
    std::lock_guard lock(loadingLock_);
    return loadingTextures_.count(TextureLoadItem{filePath, desiredSize}) > 0;
}

} // namespace Morvane

/*
 * Serves texture requests from memory and passes the rest to the wrapped provider. A request first
 * looks among the textures in use, then among the released ones, and otherwise joins or opens an
 * entry in inFlight_. The answer arrives in Delivered, which counts the texture once per waiting
 * caller. Unload takes the counts back, and the last one moves the texture to the released list.
 * That list and its two lookup maps describe the same textures, so they must change together.
 */
#include "common/Services/Media/CacheMediaDataProvider.h"

#include <tuple>

namespace Morvane::Service::Media {

bool operator<(const BaseQueueElement& a, const BaseQueueElement& b) {
    const MediaFile &x = a.Media, &y = b.Media;
    return std::tie(x.FileName, x.Etag, x.Width, x.Height, x.Length, x.ContentType, a.Local, a.SourceUrl) <
           std::tie(y.FileName, y.Etag, y.Width, y.Height, y.Length, y.ContentType, b.Local, b.SourceUrl);
}

CacheMediaDataProvider::CacheMediaDataProvider(MediaTextureIO io, Event<>* memoryWarning)
    : mediaDataProvider_(std::make_unique<MediaDataProvider>(std::move(io))), memoryWarning_(memoryWarning) {
    if (!memoryWarning_) return;
    std::weak_ptr<bool> alive = alive_;
    memorySubscription_ = memoryWarning_->Subscribe([this, alive] {
        if (!alive.expired()) OnMemoryWarning();
    });
}

// The event outlives the cache, so its handler has to be removed here. alive_ is the last member
// declared and so the first destroyed: a callback that runs while the other members go finds it
// expired and does nothing.
CacheMediaDataProvider::~CacheMediaDataProvider() {
    *alive_ = false;
    if (memoryWarning_) memoryWarning_->Unsubscribe(memorySubscription_);
}

TexturePtr CacheMediaDataProvider::TakeCached(const BaseQueueElement& key) {
    if (TexturePtr inUse = texturesCache_.GetCachedObj(key)) {
        texturesCache_.IncrementRefCount(key, inUse);
        return inUse;
    }
    auto parked = toRemoveByKey_.find(key);
    if (parked == toRemoveByKey_.end()) return nullptr;
    // The pointer is copied before the list node that holds it is erased; the texture then counts
    // as in use again, with one reference.
    TexturePtr texture = parked->second->second;
    toRemove_.erase(parked->second);
    toRemoveByKey_.erase(parked);
    toRemoveInvert_.erase(texture.get());
    texturesCache_.IncrementRefCount(key, texture);
    texturesCacheInvert_[texture.get()] = key;
    return texture;
}

void CacheMediaDataProvider::LoadTexture(const MediaFile& file, const std::string& sourceUrl, bool local,
                                         const LoadingArgsPtr& loadingArgs) {
    BaseQueueElement key{file, local, sourceUrl};
    if (TexturePtr texture = TakeCached(key)) {
        if (loadingArgs && loadingArgs->Completion) loadingArgs->Completion(file, texture);
        return;
    }
    auto pending = inFlight_.find(key);
    if (pending != inFlight_.end()) {
        pending->second.push_back(loadingArgs);
        return;
    }
    // The entry must exist before the wrapped provider is called, because the answer may come at
    // once and Delivered looks for its callers here.
    inFlight_[key] = {loadingArgs};
    std::weak_ptr<bool> alive = alive_;
    auto args = std::make_shared<LoadingArgs>(
        [this, alive, key](const MediaFile& f, const TexturePtr& texture) {
            if (!alive.expired()) Delivered(key, f, texture);
        },
        // Asked for every waiting caller: those that gave up leave, and the
        // request goes only while someone still wants it.
        [this, alive, key](const MediaFile& f) {
            if (alive.expired()) return false;
            auto it = inFlight_.find(key);
            if (it == inFlight_.end()) return false;
            // A caller without an assurance handler always stays. When the last one leaves, the
            // entry goes too, so a later request for this key starts a new load rather than
            // joining a cancelled one.
            std::erase_if(it->second, [&f](const LoadingArgsPtr& a) { return a && a->Assurance && !a->Assurance(f); });
            if (it->second.empty()) {
                inFlight_.erase(it);
                return false;
            }
            return true;
        },
        [this, alive, key](const MediaFile& f) {
            if (alive.expired()) return;
            auto it = inFlight_.find(key);
            if (it == inFlight_.end()) return;
            // Goes through a copy, since a handler may ask for the same texture and so lengthen
            // the list during the loop.
            for (const auto& a : std::vector<LoadingArgsPtr>(it->second))
                if (a && a->LoadingStarted) a->LoadingStarted(f);
        });
    mediaDataProvider_->LoadTexture(file, sourceUrl, local, args);
}

void CacheMediaDataProvider::Delivered(const BaseQueueElement& key, const MediaFile& file, const TexturePtr& texture) {
    auto it = inFlight_.find(key);
    std::vector<LoadingArgsPtr> callers;
    if (it != inFlight_.end()) {
        callers = std::move(it->second);
        inFlight_.erase(it);
    }
    if (texture) {
        // All counts are raised before any completion runs. With three callers the count is 3, so
        // one that gives the texture back inside its completion leaves 2, and the others still
        // receive a live texture.
        for (std::size_t i = 0; i < callers.size(); ++i) texturesCache_.IncrementRefCount(key, texture);
        if (!callers.empty()) texturesCacheInvert_[texture.get()] = key;
        else Destroy(texture);
    }
    for (const auto& caller : callers)
        if (caller && caller->Completion) caller->Completion(file, texture);
}

void CacheMediaDataProvider::Unload(const TexturePtr& texture, bool force) {
    if (!texture) return;
    std::int32_t count = texturesCache_.DecrementRefCountByObj(texture.get());
    // The texture is not counted here. If it is parked, this is a surplus give-back and is
    // ignored; otherwise the wrapped provider handles it.
    if (count == IdentifiedRefCounting<BaseQueueElement, Engine::Texture2D>::kNoArgument) {
        if (!toRemoveInvert_.count(texture.get())) mediaDataProvider_->Unload(texture, force);
        return;
    }
    if (count > 0) return;
    auto owner = texturesCacheInvert_.find(texture.get());
    if (owner == texturesCacheInvert_.end()) return;
    BaseQueueElement key = owner->second;
    texturesCacheInvert_.erase(owner);
    if (force) {
        Destroy(texture);
        return;
    }
    // Makes room before parking: with a size of 50 and 50 parked, the oldest is destroyed and the
    // new one makes 50 again. A lowered CacheSize therefore takes effect at the next parking, not
    // when it is set.
    while (!toRemove_.empty() && static_cast<int>(toRemove_.size()) >= cacheSize_) {
        auto oldest = toRemove_.front();
        toRemove_.pop_front();
        toRemoveByKey_.erase(oldest.first);
        toRemoveInvert_.erase(oldest.second.get());
        Destroy(oldest.second);
    }
    if (cacheSize_ <= 0) {
        Destroy(texture);
        return;
    }
    toRemove_.emplace_back(key, texture);
    toRemoveByKey_[key] = std::prev(toRemove_.end());
    toRemoveInvert_[texture.get()] = key;
}

// Looks in memory only, and only under the key of a non-local request; a parked texture stays
// parked.
bool CacheMediaDataProvider::CanFastLoad(const MediaFile& file, const std::string& sourceUrl) {
    BaseQueueElement key{file, false, sourceUrl};
    return texturesCache_.GetCachedObj(key) != nullptr || toRemoveByKey_.count(key) != 0;
}

void CacheMediaDataProvider::OnMemoryWarning() {
    // The list is taken out and both maps emptied first, so no lookup can find a texture that is
    // being destroyed.
    Released parked = std::move(toRemove_);
    toRemove_.clear();
    toRemoveByKey_.clear();
    toRemoveInvert_.clear();
    for (auto& [key, texture] : parked) Destroy(texture);
}

void CacheMediaDataProvider::Destroy(const TexturePtr& texture) { mediaDataProvider_->Unload(texture, true); }

} // namespace Morvane::Service::Media

/*
 * Loads queued textures one at a time through a single raw reader. Each item goes through two
 * stages, reading the data and then filling a texture of the reported size, and each stage's
 * callback posts its follow-up through the Dispatcher. Finish closes an item, reports it and
 * starts the next.
 */
#include "common/TextureLoading/RawLoader.h"

#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"

namespace Morvane {

RawLoader::RawLoader() {
    // Posted work may run after this object is gone. The weak pointer expires when the destructor
    // resets alive_, and the work is then skipped.
    std::weak_ptr<int> alive = alive_;
    impl_.RegisterOnRawDataLoadedCallback([this, alive](bool ok, int w, int h, Engine::TextureFormat f) {
        Dispatcher::Add([this, alive, ok, w, h, f] {
            if (alive.lock()) OnDataLoaded(ok, w, h, f);
        });
    });
    impl_.RegisterOnRawTextureLoadedCallback([this, alive](bool ok) {
        // Captured now, so the posted turn delivers this texture whatever texture_ holds by then.
        auto texture = ok ? texture_ : nullptr;
        Dispatcher::Add([this, alive, texture] {
            if (alive.lock()) Finish(texture);
        });
    });
}

RawLoader::~RawLoader() { alive_.reset(); }

bool RawLoader::Load(const TextureLoadItem& item, Completion completion) {
    // An item already waiting isn't queued twice, and the completion registered first stands.
    if (requests_.count(item)) return true;
    queue_.push_back(item);
    requests_[item] = std::move(completion);
    // The item being loaded stays at the front of the queue until Finish, so a size of 1 means
    // nothing was queued ahead of this one.
    if (queue_.size() == 1) StartFirst();
    return true;
}

void RawLoader::StartFirst() {
    if (queue_.empty()) return;
    currentLoadItem_ = queue_.front();
    impl_.LoadTextureData(*currentLoadItem_);
}

void RawLoader::OnDataLoaded(bool ok, int width, int height, Engine::TextureFormat format) {
    if (!currentLoadItem_) {
        Engine::Debug::Log("GREAT PROBLEM!!! CurrentLoadItem is null!!! How can it be?");
        impl_.Reset();
        StartFirst();
        return;
    }
    if (!ok || !requests_.count(*currentLoadItem_)) {
        // The reader is reset before Finish, because Finish may start the next item on that same
        // reader.
        impl_.Reset();
        Finish(nullptr);
        return;
    }
    // The chosen level's own size: files need not be square.
    texture_ = std::make_shared<Engine::Texture2D>(width, height, format, false);
    texture_->filterMode = Engine::FilterMode::Bilinear;
    // On success the texture callback posts the completion a turn later.
    if (!impl_.LoadTexture(*texture_, false, false)) texture_.reset();
}

void RawLoader::Finish(std::shared_ptr<Engine::Texture2D> texture) {
    // Drops only this object's reference; the parameter keeps the texture alive for the
    // completion.
    texture_.reset();
    if (!currentLoadItem_) return;
    // Copied because the next line clears the member, while the item is still needed for the
    // lookup, the queue and the completion.
    TextureLoadItem item = *currentLoadItem_;
    currentLoadItem_.reset();
    Completion completion;
    if (auto it = requests_.find(item); it != requests_.end()) {
        completion = std::move(it->second);
        requests_.erase(it);
    }
    if (!queue_.empty() && queue_.front() == item) queue_.pop_front();
    if (completion) completion(item, texture);
    StartFirst();
}

} // namespace Morvane

#pragma once
#include "platform/Time/AsyncOperation.h"

#include <memory>

namespace Engine {

// The answer of Resources::LoadAsync: done in the completion step of the next
// frame, then asset() holds the object (null when the path had none).
class ResourceRequest : public AsyncOperation {
public:
    template <class T>
    std::shared_ptr<T> asset() const {
        return isDone() ? std::static_pointer_cast<T>(asset_) : nullptr;
    }
    void SetAsset(std::shared_ptr<void> asset) { asset_ = std::move(asset); }

private:
    std::shared_ptr<void> asset_;
};

} // namespace Engine

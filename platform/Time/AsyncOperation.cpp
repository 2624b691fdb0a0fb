/*
 * Runs completion handlers once: they wait in a list until Complete takes them, or run inside
 * OnCompleted when the operation is already done.
 */
#include "platform/Time/AsyncOperation.h"

#include <utility>

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> handler) {
    if (!handler) return;
    if (done_) {
        handler(*this);
        return;
    }
    completed_.push_back(std::move(handler));
}

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    // Taken out first; done_ is already set, so a handler that registers another runs it at once
    // instead of growing this list.
    auto handlers = std::move(completed_);
    completed_.clear();
    // Keeps the operation alive while handlers drop their references to it.
    std::shared_ptr<AsyncOperation> keep;
    try {
        keep = shared_from_this();
    } catch (const std::bad_weak_ptr&) {
    }
    for (auto& h : handlers) h(*this);
}

} // namespace Engine

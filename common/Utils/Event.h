#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Morvane {

// A multicast callback list. Subscribing and unsubscribing are safe from any
// thread; Raise calls a snapshot of the handlers, outside the lock, so a
// handler may subscribe or unsubscribe others.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        int id = ++lastId_;
        next->emplace_back(id, std::move(handler));
        list_ = std::move(next);
        return id;
    }

    void Unsubscribe(int id) {
        std::lock_guard lock(mutex_);
        if (!list_) return;
        auto next = std::make_shared<List>();
        for (auto& entry : *list_) {
            if (entry.first != id) next->push_back(entry);
        }
        list_ = next->empty() ? nullptr : std::move(next);
    }

    // Drops every handler.
    void Clear() {
        std::lock_guard lock(mutex_);
        list_ = nullptr;
    }

    bool HasListeners() const {
        std::lock_guard lock(mutex_);
        return list_ != nullptr;
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        if (!snapshot) return;
        for (auto& entry : *snapshot) entry.second(args...);
    }

private:
    using List = std::vector<std::pair<int, Handler>>;
    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
    int lastId_ = 0;
};

} // namespace Morvane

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

private:
    using List = std::vector<std::pair<int, Handler>>;
    struct Core {
        mutable std::mutex mutex;
        std::shared_ptr<const List> list;
        int lastId = 0;
        void Remove(int id) {
            std::lock_guard lock(mutex);
            if (!list) return;
            auto next = std::make_shared<List>();
            for (auto& entry : *list) {
                if (entry.first != id) next->push_back(entry);
            }
            list = next->empty() ? nullptr : std::move(next);
        }
    };

public:
    // A handler's hold on the event that ends when it goes, and may go after
    // the event: a listener that can outlive the object it listens to (held
    // by a job that ends on another thread) ends its subscription safely.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(other.id_) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                core_ = std::move(other.core_);
                id_ = other.id_;
            }
            return *this;
        }
        ~Subscription() { Reset(); }
        void Reset() {
            if (auto core = core_.lock()) core->Remove(id_);
            core_.reset();
        }

    private:
        friend class Event;
        Subscription(std::weak_ptr<Core> core, int id) : core_(std::move(core)), id_(id) {}
        std::weak_ptr<Core> core_;
        int id_ = 0;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    int Subscribe(Handler handler) {
        std::lock_guard lock(core_->mutex);
        auto next = std::make_shared<List>(core_->list ? *core_->list : List{});
        int id = ++core_->lastId;
        next->emplace_back(id, std::move(handler));
        core_->list = std::move(next);
        return id;
    }

    [[nodiscard]] Subscription Listen(Handler handler) { return Subscription(core_, Subscribe(std::move(handler))); }

    void Unsubscribe(int id) { core_->Remove(id); }

    // Drops every handler.
    void Clear() {
        std::lock_guard lock(core_->mutex);
        core_->list = nullptr;
    }

    bool HasListeners() const {
        std::lock_guard lock(core_->mutex);
        return core_->list != nullptr;
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(core_->mutex);
            snapshot = core_->list;
        }
        if (!snapshot) return;
        for (auto& entry : *snapshot) entry.second(args...);
    }

private:
    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

} // namespace Morvane

#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of handlers; Add returns an id for Remove. Handlers added or removed
// while it is raised take effect from the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler h) {
        handlers_.push_back({++nextId_, std::move(h)});
        return nextId_;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](auto& e) { return e.first == id; });
    }
    void Clear() { handlers_.clear(); }
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy)
            if (h) h(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

} // namespace Engine

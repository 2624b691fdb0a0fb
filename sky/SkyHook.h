#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Morvane::Sky {

template <class Signature>
class SkyHook;

// A hook the app binds for the sky library: one or several handlers, called in
// order; a call answers the last handler's result. Main thread only.
template <class R, class... Args>
class SkyHook<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    // Replaces whatever was bound.
    void Set(Handler handler) {
        handlers_.clear();
        Add(std::move(handler));
    }
    // Adds to whatever was bound.
    void Add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    void Clear() { handlers_.clear(); }
    bool IsBound() const { return !handlers_.empty(); }

    // Callers check IsBound first; an unbound hook answers a default value.
    R Invoke(Args... args) const {
        if constexpr (std::is_void_v<R>) {
            for (const auto& h : handlers_) h(args...);
        } else {
            R result{};
            for (const auto& h : handlers_) result = h(args...);
            return result;
        }
    }

private:
    std::vector<Handler> handlers_;
};

} // namespace Morvane::Sky

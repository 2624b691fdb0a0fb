#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>

namespace Morvane::Service {

// A subscriber of the life-cycle events: an object and one of its methods.
// Two handlers are the same when both the object and the method are, so a
// subscriber of several events can be run once when they fall together.
struct RequestUpdateEventHandler {
    const void* target = nullptr;
    std::string method; // identifies the method; also named in error lines
    std::function<void()> call;

    template <class T>
    static RequestUpdateEventHandler Of(T* object, void (T::*fn)(), std::string name = {}) {
        RequestUpdateEventHandler h;
        h.target = object;
        h.method = name.empty() ? std::string(typeid(T).name()) : std::move(name);
        // The member pointer's bytes tell methods of one class apart.
        char bytes[sizeof(fn)];
        std::memcpy(bytes, &fn, sizeof(fn));
        h.method += "#" + std::string(bytes, sizeof(fn));
        h.call = [object, fn] { (object->*fn)(); };
        return h;
    }

    // A free function or lambda under a name of the caller's choosing.
    static RequestUpdateEventHandler Named(const void* target, std::string name, std::function<void()> call) {
        return {target, std::move(name), std::move(call)};
    }

    // The method as an error line names it.
    std::string MethodName() const {
        auto at = method.find('#');
        return at == std::string::npos ? method : method.substr(0, at);
    }

    bool operator==(const RequestUpdateEventHandler& o) const { return target == o.target && method == o.method; }
};

} // namespace Morvane::Service

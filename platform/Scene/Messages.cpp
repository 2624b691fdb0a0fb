/*
 * Maps a method name to the handlers that component types registered for it and calls the one that
 * fits a given component. Registration and lookup share one table guarded by a mutex, while
 * handlers run outside the lock. Posted messages are queued for the main thread and find their
 * target by name there.
 */
#include "platform/Scene/Messages.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/Core/Debug.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/MainThread.h"

namespace Engine {
namespace {

struct Entry {
    std::type_index type;
    std::function<bool(Component&)> accepts;
    Messages::Handler handler;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::vector<Entry>, std::less<>> methods;
};

Registry& R() {
    static Registry r;
    return r;
}

} // namespace

void Messages::Add(std::string method, std::type_index type, std::function<bool(Component&)> accepts, Handler handler) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    auto& list = r.methods[method];
    // A method holds one entry per exact type. Registering the pair again replaces the handler but
    // keeps its place in the list, which the base search in Deliver depends on.
    for (auto& e : list)
        if (e.type == type) {
            e.handler = std::move(handler);
            return;
        }
    list.push_back({type, std::move(accepts), std::move(handler)});
}

bool Messages::Deliver(Component& component, std::string_view method, const std::string& argument) {
    // Copied out under the lock and called after it is released: a handler may itself register or
    // deliver messages, which would deadlock on this non-recursive mutex.
    Handler chosen;
    {
        auto& r = R();
        std::lock_guard lock(r.mutex);
        auto it = r.methods.find(method);
        if (it == r.methods.end()) return false;
        std::type_index own(typeid(component));
        for (auto& e : it->second)
            if (e.type == own) chosen = e.handler;
        // Without an exact match the first entry that accepts the component wins, so registration
        // order decides between two matching bases, not how close they are.
        if (!chosen)
            for (auto& e : it->second)
                if (e.accepts(component)) {
                    chosen = e.handler;
                    break;
                }
    }
    if (!chosen) return false;
    try {
        chosen(component, argument);
    } catch (const std::exception& e) {
        Debug::LogException("Messages.Deliver: " + std::string(method) + ": " + e.what());
    }
    // A handler that threw a std::exception still counts as found: the error is logged and the
    // result is true.
    return true;
}

void Messages::Post(std::string objectName, std::string method, std::string argument) {
    MainThread::Post([objectName = std::move(objectName), method = std::move(method), argument = std::move(argument)] {
        // Looked up when the queued call runs, not when it was posted, so the object may appear or
        // vanish in between.
        SceneObject* target = SceneObject::FindGlobal(objectName);
        if (!target) {
            Debug::LogWarning("Messages.Post: no active object '" + objectName + "' for '" + method + "'");
            return;
        }
        target->SendMessage(method, argument);
    });
}

} // namespace Engine

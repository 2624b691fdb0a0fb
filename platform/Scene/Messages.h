#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

class Component;

// Named messages with one text argument, in place of calling methods by name:
// a component type registers the methods it answers, SendMessage and
// BroadcastMessage look them up here.
class Messages {
public:
    using Handler = std::function<void(Component&, const std::string&)>;

    template <class T>
    static void Register(std::string method, void (T::*fn)(const std::string&)) {
        Add(
            std::move(method), typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [fn](Component& c, const std::string& arg) { (dynamic_cast<T&>(c).*fn)(arg); });
    }
    template <class T>
    static void Register(std::string method, void (T::*fn)()) {
        Add(
            std::move(method), typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [fn](Component& c, const std::string&) { (dynamic_cast<T&>(c).*fn)(); });
    }

    // Calls the handler of method for this component's type (its own type
    // first, then a registered base). False when it has none.
    static bool Deliver(Component& component, std::string_view method, const std::string& argument);

    // From any thread: in the next completion step, sends method to the active
    // scene object of that name (as the device's plug-ins do).
    static void Post(std::string objectName, std::string method, std::string argument);

private:
    static void Add(std::string method, std::type_index type, std::function<bool(Component&)> accepts, Handler handler);
};

} // namespace Engine

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane {

// How the registry obtains an object of a class, tested in this order.
enum class ServiceKind {
    Asset,          // a new stored-asset instance
    Singleton,      // the class's Instance()
    SceneComponent, // a new child node of the registry named like the class, with the component
    Plain,          // default construction
};

// The closed table of classes the registry may create by full dotted name
// ("Morvane.Initializer.ConfigInitializer"). Only code registers entries, so
// no configuration text can instantiate a type the build did not list.
class ServiceFactory {
public:
    struct Entry {
        std::string name;
        ServiceKind kind = ServiceKind::Plain;
        std::type_index type = typeid(void);
        // Creates the object and registers it under `type`; false when it
        // yielded nothing. May throw: the registry reports the failure.
        std::function<bool(Engine::SceneObject* parent)> create;
        // For singletons: whether an Instance accessor exists; for plain
        // classes: whether a default constructor exists.
        bool constructible = true;
        // Registers a component of this type taken from a template, so that
        // lookups by base or interface find it too; empty for non-components.
        std::function<void(Engine::Component*)> registerComponent;
    };

    template <class T>
    static void RegisterPlain(std::string name) {
        Entry e = Base<T>(std::move(name), ServiceKind::Plain);
        e.constructible = std::is_default_constructible_v<T>;
        e.create = [](Engine::SceneObject*) {
            if constexpr (std::is_default_constructible_v<T>) {
                auto object = std::make_shared<T>();
                ServiceInitializer::RegisterInstance<T>(object);
                return true;
            } else {
                return false;
            }
        };
        Add(std::move(e));
    }

    // A plain class built by a function of ours (no default constructor).
    template <class T>
    static void RegisterPlain(std::string name, std::function<std::shared_ptr<T>()> make) {
        Entry e = Base<T>(std::move(name), ServiceKind::Plain);
        e.create = [make = std::move(make)](Engine::SceneObject*) {
            auto object = make ? make() : nullptr;
            if (!object) return false;
            ServiceInitializer::RegisterInstance<T>(object);
            return true;
        };
        Add(std::move(e));
    }

    template <class T>
    static void RegisterAsset(std::string name) {
        Entry e = Base<T>(std::move(name), ServiceKind::Asset);
        e.create = [](Engine::SceneObject*) {
            ServiceInitializer::RegisterInstance<T>(std::make_shared<T>());
            return true;
        };
        Add(std::move(e));
    }

    template <class T>
    static void RegisterSingleton(std::string name) {
        Entry e = Base<T>(std::move(name), ServiceKind::Singleton);
        e.create = [](Engine::SceneObject*) {
            T* instance = T::Instance();
            if (!instance) return false;
            RegisterComponentOf<T>(instance);
            return true;
        };
        e.registerComponent = [](Engine::Component* c) { RegisterComponentOf<T>(static_cast<T*>(c)); };
        Add(std::move(e));
    }

    template <class T>
    static void RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<Engine::Component, T>);
        Entry e = Base<T>(std::move(name), ServiceKind::SceneComponent);
        e.create = [name = e.name](Engine::SceneObject* parent) {
            auto* node = Engine::SceneObject::Create(name, parent);
            T* component = node->template AddComponent<T>();
            if (!component) return false;
            RegisterComponentOf<T>(component);
            return true;
        };
        e.registerComponent = [](Engine::Component* c) { RegisterComponentOf<T>(static_cast<T*>(c)); };
        Add(std::move(e));
    }

    // None when the name is not in the table.
    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);
    static void Remove(std::string_view name);

    template <class T>
    static void RegisterComponentOf(T* component) {
        Engine::Ref<T> handle(component);
        ServiceInitializer::RegisterInstance<T>(component, [handle] { return static_cast<bool>(handle); });
    }

private:
    template <class T>
    static Entry Base(std::string name, ServiceKind kind) {
        Entry e;
        e.name = std::move(name);
        e.kind = kind;
        e.type = typeid(T);
        return e;
    }
    static void Add(Entry entry);
};

} // namespace Morvane

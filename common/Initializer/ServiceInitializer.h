#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/Initializer/InitializerGroup.h"
#include "platform/Scene/Component.h"

namespace Engine {
class Template;
}

namespace Morvane {

// The service registry: every service under its own type, found by its exact
// type, a base class or an interface. Main thread only; no lock.
//
// As a component on the first scene it brings the services up when it wakes:
// each group's classes (created by name through the closed table of
// ServiceFactory, so no outside text can make an arbitrary type), then the
// group's templates, whose root components are registered.
class ServiceInitializer : public Engine::Component {
public:
    // The ordered groups; set from the scene.
    std::vector<std::shared_ptr<InitializerGroup>> groups;

    void Awake() override;
    void OnDestroy() override;

    // Creates and registers the classes of one list.
    static void Initialize(const std::vector<std::string>& classes, Engine::SceneObject* parent);
    // Instantiates the templates of one list and registers their root components.
    static void Initialize(const std::vector<std::shared_ptr<const Engine::Template>>& templates,
                           Engine::SceneObject* parent);
    // Whether the registry could create the class; creates nothing.
    static bool IsClassValid(const std::string& className);
    // Whether an object is registered under exactly this type.
    static bool HasExactType(std::type_index type);

    // Registers the component type with its "groups" field for scenes.
    static void RegisterComponentType();

    // The object registered under exactly T, else the first registered object,
    // in registration order, that is a T (which is then also entered under T);
    // none when there is none.
    template <class T>
    static T* Instance() {
        auto& entries = ClassInstances();
        for (auto& e : entries) {
            if (e.type == typeid(T) && e.Alive()) return static_cast<T*>(e.object);
        }
        for (auto& e : entries) {
            if (!e.Alive()) continue;
            if (T* found = e.template As<T>()) {
                Entry cached = e;
                cached.type = typeid(T);
                cached.object = const_cast<std::remove_cv_t<T>*>(found);
                entries.push_back(std::move(cached));
                return found;
            }
        }
        return nullptr;
    }

    // Registers a service the registry keeps alive, under T, unless a live
    // object is already registered under exactly T.
    template <class T>
    static void RegisterInstance(std::shared_ptr<T> object) {
        if (!object) return;
        T* raw = object.get();
        Register<T>(raw, std::shared_ptr<void>(std::move(object)), {});
    }

    // Registers an object owned elsewhere (a scene component); `alive` tells
    // whether it still exists, so a destroyed one reads as none.
    template <class T>
    static void RegisterInstance(T* object, std::function<bool()> alive = {}) {
        if (!object) return;
        Register<T>(object, nullptr, std::move(alive));
    }

    // Removes the object under every type it was registered or found by.
    template <class T>
    static void UnregisterInstance(const T* object) {
        if (!object) return;
        const void* identity = IdentityOf(object);
        auto& entries = ClassInstances();
        std::erase_if(entries, [&](const Entry& e) { return e.identity == identity; });
    }

    // Empties the registry (when the registry component is destroyed).
    static void ClearAll();

    // Registers under a type known only at run time (template components of
    // types outside the factory table): found by exact type only.
    static void RegisterErased(std::type_index type, void* object, const void* identity, std::function<bool()> alive);

private:
    struct Entry {
        std::type_index type = typeid(void);
        void* object = nullptr;          // a pointer of exactly `type`
        const void* identity = nullptr;  // the whole object, whatever it is found as
        std::shared_ptr<void> owner;     // set when the registry keeps it alive
        std::function<bool()> alive;     // set for objects owned elsewhere
        std::function<void()> throwSelf; // throws the object as its registered type

        bool Alive() const { return !alive || alive(); }

        // C++ has no run-time "is a T" test for arbitrary classes; the handler
        // match of a thrown pointer is one: it accepts T when T is the class
        // itself or a public, unambiguous base. Only lookups that miss the
        // exact type pay for it, and their answers are cached.
        template <class T>
        T* As() const {
            try {
                throwSelf();
            } catch (T* found) {
                return found;
            } catch (...) {
            }
            return nullptr;
        }
    };

    template <class T>
    static const void* IdentityOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(object);
        else return object;
    }

    template <class T>
    static void Register(T* object, std::shared_ptr<void> owner, std::function<bool()> alive) {
        auto& entries = ClassInstances();
        for (auto& e : entries) {
            if (e.type == typeid(T) && e.Alive()) return; // the first one stays
        }
        std::erase_if(entries, [](const Entry& e) { return e.type == typeid(T); });
        Entry e;
        e.type = typeid(T);
        e.object = object;
        e.identity = IdentityOf(object);
        e.owner = std::move(owner);
        e.alive = std::move(alive);
        e.throwSelf = [object] { throw object; };
        entries.push_back(std::move(e));
    }

    static std::vector<Entry>& ClassInstances() {
        static std::vector<Entry> entries;
        return entries;
    }
};

} // namespace Morvane

#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "common/Utils/ISingleton.h"
#include "common/Utils/TypeName.h"
#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Morvane {

// A scene component that exists once: Instance finds it in the loaded scenes
// or creates it, and once a component of type T has been destroyed (at
// application end) it is never created again, so late calls are dropped quietly.
template <class T>
class Singleton : public Engine::Component, public ISingleton {
public:
    // The one component, found or created; none while the application is
    // quitting. Creates scene objects, so main thread only.
    static T* Instance() {
        auto& s = Statics();
        std::lock_guard lock(s.lock);
        if (s.applicationIsQuitting) {
            Engine::Debug::Log("[Singleton] Instance '" + FullTypeName<T>() +
                                      "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (!s.instance) {
            auto found = Engine::SceneObject::FindObjectsOfType<T>();
            if (!found.empty()) s.Set(found.front());
            if (found.size() > 1) {
                Engine::Debug::LogError("[Singleton] Something went really wrong  - there should never be more "
                                        "than 1 singleton! Reopening the scene might fix it.");
                return s.instance.get();
            }
            if (found.empty()) {
                if constexpr (requires { T::OnBeforeCreate(); }) T::OnBeforeCreate();
                auto* node = Engine::SceneObject::Create("(singleton) " + FullTypeName<T>());
                T* created = node->template AddComponent<T>();
                // Its Awake may already have found it (and logged so); keep that one.
                if (!s.instance) s.Set(created);
                Engine::Object::DontDestroyOnLoad(node);
            } else {
                std::string path;
                std::vector<std::string> names;
                for (auto* o = found.front()->sceneObject(); o; o = o->parent()) names.push_back(o->name());
                for (auto it = names.rbegin(); it != names.rend(); ++it) path += *it + "/";
                Engine::Debug::Log("[Singleton] Using instance already created: " + path);
            }
        }
        return s.instance.get();
    }

    // Any thread.
    static bool HasInstance() {
        auto& s = Statics();
        std::lock_guard lock(s.lock);
        return s.hasInstance && !s.applicationIsQuitting;
    }

    // Any thread.
    static bool IsDestroyed() {
        auto& s = Statics();
        std::lock_guard lock(s.lock);
        return s.applicationIsQuitting;
    }

    // Forgets the instance and the quitting mark, as at process start; for tests.
    static void ResetForTests() {
        auto& s = Statics();
        std::lock_guard lock(s.lock);
        s.instance = nullptr;
        s.hasInstance = false;
        s.applicationIsQuitting = false;
    }

protected:
    // Subclasses that override it call this first.
    void OnDestroy() override {
        auto& s = Statics();
        std::lock_guard lock(s.lock);
        s.applicationIsQuitting = true;
        s.hasInstance = false;
    }

private:
    struct State {
        // Re-entrant: creating the component runs its Awake, which may ask for Instance.
        std::recursive_mutex lock;
        Engine::Ref<T> instance;
        // Mirrors `instance` for other threads, which must not read the handle
        // while the main thread may be destroying the object.
        bool hasInstance = false;
        bool applicationIsQuitting = false;

        void Set(T* component) {
            instance = component;
            hasInstance = component != nullptr;
        }
    };
    static State& Statics() {
        static State state;
        return state;
    }
};

} // namespace Morvane

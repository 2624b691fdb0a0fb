#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "common/Utils/ISingleton.h"
#include "common/Utils/TypeName.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane {

namespace SingletonDetail {
struct Resets {
    std::mutex lock;
    std::vector<void (*)()> all;
};
inline Resets& AllResets() {
    static Resets r;
    return r;
}
} // namespace SingletonDetail

// Every singleton type used so far back to its process-start state (no
// instance, not quitting); for tests, after the scene that held them is gone.
inline void ResetAllSingletonsForTests() {
    auto& r = SingletonDetail::AllResets();
    std::vector<void (*)()> all;
    {
        std::lock_guard lock(r.lock);
        all = r.all;
    }
    for (auto reset : all) reset();
}

// A scene component that exists once: Instance finds it in the loaded scenes
// or creates it, and once a component of type T has been destroyed (at
// application end) it is never created again, so late calls are dropped quietly.
template <class T>
class Singleton : public Engine::Component, public ISingleton {
public:
    // The one component, found or created; none while the application is
    // quitting. Creates scene objects, so main thread only. The lock is held
    // only to read and write the three fields: never while logging or while
    // the scene runs a component's Awake, so that it nests with no other lock.
    static T* Instance() {
        auto& s = Statics();
        bool quitting;
        {
            std::lock_guard lock(s.lock);
            quitting = s.applicationIsQuitting;
            if (!quitting && s.instance) return s.instance.get();
        }
        if (quitting) {
            Engine::Debug::Log("[Singleton] Instance '" + FullTypeName<T>() +
                               "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        auto found = Engine::SceneObject::FindObjectsOfType<T>();
        if (found.size() > 1) {
            s.Set(found.front());
            Engine::Debug::LogError("[Singleton] Something went really wrong  - there should never be more "
                                    "than 1 singleton! Reopening the scene might fix it.");
            return found.front();
        }
        if (found.size() == 1) {
            s.Set(found.front());
            std::string path;
            std::vector<std::string> names;
            for (auto* o = found.front()->sceneObject(); o; o = o->parent()) names.push_back(o->name());
            for (auto it = names.rbegin(); it != names.rend(); ++it) path += *it + "/";
            Engine::Debug::Log("[Singleton] Using instance already created: " + path);
            return found.front();
        }
        if constexpr (requires { T::OnBeforeCreate(); }) T::OnBeforeCreate();
        auto* node = Engine::SceneObject::Create("(singleton) " + FullTypeName<T>());
        T* created = node->template AddComponent<T>();
        Engine::Object::DontDestroyOnLoad(node);
        // Its Awake may already have asked for Instance and found it.
        std::lock_guard lock(s.lock);
        if (!s.instance) s.SetLocked(created);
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
        std::mutex lock;
        Engine::Ref<T> instance;
        // Mirrors `instance` for other threads, which must not read the handle
        // while the main thread may be destroying the object.
        bool hasInstance = false;
        bool applicationIsQuitting = false;

        State() {
            auto& r = SingletonDetail::AllResets();
            std::lock_guard guard(r.lock);
            r.all.push_back(&Singleton::ResetForTests);
        }
        void Set(T* component) {
            std::lock_guard guard(lock);
            SetLocked(component);
        }
        void SetLocked(T* component) {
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

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"

namespace Morvane {

// Built-in resources by name, loaded in a later dispatcher turn and counted by
// name: a caller that receives an object owns one count and gives it back
// with Unload; the asset is unloaded at the last one. Requests are not
// joined, but a name that is held is served from the count. A held object of
// another type than the one asked for answers null. Main thread only.
class EngineResourcesLoader {
public:
    template <class T>
    static void LoadAsync(const std::string& name, std::function<void(std::shared_ptr<T>)> completion) {
        Load loader = [name]() -> std::shared_ptr<void> {
            if constexpr (std::is_same_v<T, const Engine::Template>) {
                return std::const_pointer_cast<Engine::Template>(Engine::Template::Load(name));
            } else {
                return Engine::Resources::Load<T>(name);
            }
        };
        LoadAsyncAs(std::type_index(typeid(T)), name, std::move(loader),
                    [completion = std::move(completion)](std::shared_ptr<void> object) {
                        if (completion) completion(std::static_pointer_cast<T>(object));
                    });
    }
    static void Unload(const std::shared_ptr<void>& object);

    // The count held under a name (0 when none), for tests and diagnostics.
    static int RefCount(const std::string& name);
    static void ResetForTests();

private:
    using Load = std::function<std::shared_ptr<void>()>;
    static void LoadAsyncAs(std::type_index type, const std::string& name, Load load,
                            std::function<void(std::shared_ptr<void>)> completion);
};

} // namespace Morvane

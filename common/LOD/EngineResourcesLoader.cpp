/*
 * Serves built-in resources from one static State that LoadAsyncAs and Unload keep in step: the
 * count table finds an object by name, held maps the raw pointer back to its name and type, and
 * counts mirrors the number for RefCount. A load does its lookup and its engine call inside the
 * posted turn, so of two requests posted for one name the second finds what the first stored.
 */
#include "common/LOD/EngineResourcesLoader.h"

#include <map>

#include "common/Utils/Dispatcher.h"
#include "common/Utils/IdentifiedRefCounting.h"
#include "platform/Core/Debug.h"

namespace Morvane {
namespace {

struct Held {
    std::string name;
    std::type_index type;
};

struct State {
    IdentifiedRefCounting<std::string, void> refCounting;
    std::map<const void*, Held> held;
    std::map<std::string, int> counts;
};

State& S() {
    static State state;
    return state;
}

bool IsSceneObject(std::type_index type) {
    return type == std::type_index(typeid(const Engine::Template)) || type == std::type_index(typeid(Engine::Template));
}

} // namespace

void EngineResourcesLoader::LoadAsyncAs(std::type_index type, const std::string& name, Load load,
                                        std::function<void(std::shared_ptr<void>)> completion) {
    Dispatcher::Add([type, name, load = std::move(load), completion = std::move(completion)] {
        std::shared_ptr<void> asset = S().refCounting.GetCachedObj(name);
        if (asset) {
            // The object stays cached under its name, but a request for another type gets null and
            // takes no count.
            auto it = S().held.find(asset.get());
            if (it != S().held.end() && it->second.type != type) asset = nullptr;
        } else {
            asset = load();
        }
        if (asset) {
            S().refCounting.IncrementRefCount(name, asset);
            S().held.insert_or_assign(asset.get(), Held{name, type});
            ++S().counts[name];
        } else {
            Engine::Debug::LogError("EngineResourcesLoader.LoadCoroutine: resource is not loaded for " + name);
        }
        if (completion) completion(asset);
    });
}

void EngineResourcesLoader::Unload(const std::shared_ptr<void>& object) {
    if (!object) return;
    auto it = S().held.find(object.get());
    if (it == S().held.end()) return;
    // Copied, because the name and type are still needed after erase(it) below. With two counts
    // the first Unload stops at the check on the decrement and the second goes on to the
    // unloading.
    Held held = it->second;
    if (--S().counts[held.name] <= 0) S().counts.erase(held.name);
    if (S().refCounting.DecrementRefCountByObj(object.get()) != 0) return;
    S().held.erase(it);
    // A template is a scene object: there is no asset to unload.
    if (!IsSceneObject(held.type)) Engine::Resources::UnloadAsset(held.name);
}

int EngineResourcesLoader::RefCount(const std::string& name) {
    auto it = S().counts.find(name);
    return it == S().counts.end() ? 0 : it->second;
}

void EngineResourcesLoader::ResetForTests() { S() = State{}; }

} // namespace Morvane

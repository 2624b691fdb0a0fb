/*
 * Hands out copies of menu templates, with four common ones kept ready under an inactive root
 * object that survives scene loads. The first Instance() call runs the constructor, which makes
 * the root and then fills the map through Cache(). Instantiate() copies from that map when it can
 * and loads the template by path when it cannot.
 */
#include "common/Interface/Menu/Core/MenuBuilder.h"

#include <exception>
#include <memory>

#include "platform/Core/Debug.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface::Menu {

namespace {
std::unique_ptr<MenuBuilder>& Single() {
    static std::unique_ptr<MenuBuilder> single;
    return single;
}
} // namespace

IMenuBuilder* MenuBuilder::Instance() {
    auto& single = Single();
    // The cache dies with the scene in tests that tear the world down; start again then.
    if (single && !single->objInstances_) single.reset();
    if (!single) single.reset(new MenuBuilder());
    return single.get();
}

void MenuBuilder::ResetForTests() { Single().reset(); }

MenuBuilder::MenuBuilder() {
    auto* root = Engine::SceneObject::Create("MenuBuilderCache");
    // Done before Cache() puts anything under the root, so the copies are never active in the
    // scene.
    root->SetActive(false);
    Engine::Object::DontDestroyOnLoad(root);
    objInstances_ = root;
    for (const char* path : {"Templates/Interface/ListItem", "Templates/Interface/Switcher",
                             "Templates/Interface/SwitcherDisabled", "Templates/Interface/Menu/Icons/Icon"})
        Cache(path);
}

void MenuBuilder::Cache(const std::string& fullPath) {
    std::shared_ptr<const Engine::Template> original;
    try {
        original = Engine::Template::Load(fullPath);
    } catch (const std::exception&) {
        // A failed load costs only the cache entry: Instantiate() misses the path in the map and
        // loads it again, and there a throw from Load reaches the caller.
        Engine::Debug::LogWarning("Unexisting template: " + fullPath);
        return;
    }
    if (!original) return;
    Engine::SceneObject* copy = Engine::Instantiate(original, objInstances_->transform());
    if (!copy) return;
    if (auto* control = copy->GetComponentInChildren<Interface::Control>(true)) control->Layout(nullptr);
    instantiatedObjects_[fullPath] = copy;
}

Engine::SceneObject* MenuBuilder::Instantiate(const std::string& fullPath, Engine::SceneObject* parent) {
    Engine::Transform* under = parent ? parent->transform() : nullptr;
    auto cached = instantiatedObjects_.find(fullPath);
    // An entry whose copy is gone tests false and falls through to a fresh load.
    if (cached != instantiatedObjects_.end() && cached->second) {
        return Engine::Instantiate(*cached->second, under);
    }
    auto original = Engine::Template::Load(fullPath);
    if (!original) return nullptr;
    return Engine::Instantiate(original, under);
}

} // namespace Morvane::Interface::Menu

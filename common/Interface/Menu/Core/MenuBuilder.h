#pragma once
#include <map>
#include <string>

#include "common/Interface/Menu/Core/IMenuBuilder.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface::Menu {

// The single template builder of the menu. The templates every page uses are
// copied once into an inactive cache object that outlives scene loads, laid
// out there, and then copied from that ready copy; other paths are loaded
// from the packaged resources each time. The cached copies are never shown.
// Main thread only.
class MenuBuilder : public IMenuBuilder {
public:
    static IMenuBuilder* Instance();
    // Drops the single builder and its cache (tests, after the scene was torn down).
    static void ResetForTests();

    Engine::SceneObject* Instantiate(const std::string& fullPath, Engine::SceneObject* parent) override;
    bool IsCached(const std::string& fullPath) const { return instantiatedObjects_.count(fullPath) != 0; }
    Engine::SceneObject* CacheRoot() const { return objInstances_.get(); }

private:
    MenuBuilder();
    void Cache(const std::string& fullPath);

    Engine::Ref<Engine::SceneObject> objInstances_;
    std::map<std::string, Engine::Ref<Engine::SceneObject>> instantiatedObjects_;
};

} // namespace Morvane::Interface::Menu

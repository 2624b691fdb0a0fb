#pragma once
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// A handle to a loaded scene; invalid once the scene has been unloaded.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    // Resource path of the scene file ("Scenes/Start"); empty for made scenes.
    const std::string& path() const;
    int rootCount() const;
    std::vector<SceneObject*> GetRootSceneObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

private:
    int handle_ = 0;
};

} // namespace Engine

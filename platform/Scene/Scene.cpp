/*
 * Answers each query by looking the handle up in World again, so a Scene holds no stale data, and
 * an unknown handle gives false, an empty string, zero or an empty list.
 */
#include "platform/Scene/Scene.h"

#include "platform/Scene/World.h"

namespace Engine {

bool Scene::IsValid() const { return World::Get().FindScene(handle_) != nullptr; }

bool Scene::isLoaded() const {
    SceneData* s = World::Get().FindScene(handle_);
    return s && s->loaded;
}

// The reference points into the scene's own data, so copy the text before anything that may remove
// the scene.
const std::string& Scene::name() const {
    static const std::string empty;
    SceneData* s = World::Get().FindScene(handle_);
    return s ? s->name : empty;
}

const std::string& Scene::path() const {
    static const std::string empty;
    SceneData* s = World::Get().FindScene(handle_);
    return s ? s->path : empty;
}

int Scene::rootCount() const {
    SceneData* s = World::Get().FindScene(handle_);
    return s ? static_cast<int>(s->roots.size()) : 0;
}

std::vector<SceneObject*> Scene::GetRootSceneObjects() const {
    std::vector<SceneObject*> out;
    if (SceneData* s = World::Get().FindScene(handle_))
        for (auto& r : s->roots) out.push_back(r.get());
    return out;
}

} // namespace Engine

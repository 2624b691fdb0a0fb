#pragma once
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo::PlanetsPanel {

// The component of type T on the node at `path` below `root`; none when either is missing.
template <class T>
T* PartAt(Engine::SceneObject* root, const char* path) {
    Engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace Morvane::Noctilo::PlanetsPanel

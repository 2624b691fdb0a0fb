#pragma once
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo::PlanetsPanel {

// The component of type T on the node at `path` below `root`; none when either is missing.
template <class T>
T* PartAt(Engine::SceneObject* root, const char* path) {
    Engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
}

// ASCII upper case, as the panel's headings show their texts.
inline std::string UpperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace Morvane::Noctilo::PlanetsPanel

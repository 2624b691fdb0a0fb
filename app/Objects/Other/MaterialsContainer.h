#pragma once
#include "platform/Scene/Component.h"

#include <memory>

namespace Engine {
class Material;
}

namespace Morvane::Noctilo {

// Hands out one private copy of the caption text material, made on first use.
// Main thread only.
class MaterialsContainer : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> _textAlphaMaterial;

    static void RegisterComponentType();
    // None when the scene gives no material.
    std::shared_ptr<Engine::Material> TextAlphaMaterial();

private:
    std::shared_ptr<Engine::Material> _textAlphaMaterialInstance;
};

} // namespace Morvane::Noctilo

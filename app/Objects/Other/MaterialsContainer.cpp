/*
 * Copies the scene's text material on request and then returns the same copy, so edits to it leave
 * the original alone.
 */
#include "app/Objects/Other/MaterialsContainer.h"

#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo {

void MaterialsContainer::RegisterComponentType() {
    Engine::ComponentRegistry::Register<MaterialsContainer>("Morvane.Noctilo.MaterialsContainer")
        .Field("_textAlphaMaterial", &MaterialsContainer::_textAlphaMaterial);
}

std::shared_ptr<Engine::Material> MaterialsContainer::TextAlphaMaterial() {
    // Without a source nothing is stored, so a material assigned later is still picked up.
    if (!_textAlphaMaterialInstance && _textAlphaMaterial)
        _textAlphaMaterialInstance = std::make_shared<Engine::Material>(*_textAlphaMaterial);
    return _textAlphaMaterialInstance;
}

} // namespace Morvane::Noctilo

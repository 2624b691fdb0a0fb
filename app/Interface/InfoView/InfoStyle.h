#pragma once

namespace Engine {
class SceneObject;
}

namespace Morvane::Noctilo::InfoView {

// The current style mode's colour and font-size tags applied down a node of the card.
class InfoStyle {
public:
    static void Apply(Engine::SceneObject* node);
};

} // namespace Morvane::Noctilo::InfoView

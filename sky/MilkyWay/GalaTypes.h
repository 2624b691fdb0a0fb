#pragma once
#include <array>
#include <memory>

namespace Engine {
class SceneObject;
class Texture;
} // namespace Engine

namespace Morvane::Sky {

class GalaScript;

// Registers the Milky Way box's component and the builder of "Prefabs/Gala":
// six face nodes placed as GalaFaces says, each with its own material on the
// one-texture shader and its visible-band picture, and the other bands'
// pictures from "Textures/Gala/<Band>/<n>" in the generated resources.
class GalaTypes {
public:
    static constexpr const char* kTemplate = "Prefabs/Gala";
    static void Register();
    // The box under root: six faces with the visible band's pictures and the component; the
    // faces stay switched off until the component has placed them.
    static GalaScript* BuildBox(Engine::SceneObject& root,
                                const std::array<std::shared_ptr<Engine::Texture>, 6>& visible);
};

} // namespace Morvane::Sky

#pragma once

namespace Morvane::Sky {

// Registers the Milky Way box's component and the builder of "Prefabs/Gala":
// six face nodes placed as GalaFaces says, each with its own material on the
// one-texture shader and its visible-band picture, and the other bands'
// pictures from "Textures/Gala/<Band>/<n>" in the generated resources.
class GalaTypes {
public:
    static constexpr const char* kTemplate = "Prefabs/Gala";
    static void Register();
};

} // namespace Morvane::Sky

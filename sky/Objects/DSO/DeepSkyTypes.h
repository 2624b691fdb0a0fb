#pragma once

namespace Engine {
class SceneObject;
}

namespace Morvane::Sky {

// Registers the deep-sky layer's component types with the template reader and
// the builders of its four templates ("Prefabs/DSO/Image", "Tomography",
// "Globular", "Galaxy"): a node with its own renderer (a picture quad or a
// point-cloud filter) and a "Point" child with the point sprite. The app may
// register its own builder for a path afterwards.
class DeepSkyTypes {
public:
    static void Register();
    // The point sprite's quad, +-1 in the xy plane facing +z.
    static void AddQuad(Engine::SceneObject& node);
};

} // namespace Morvane::Sky

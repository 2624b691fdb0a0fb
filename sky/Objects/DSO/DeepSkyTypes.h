#pragma once
#include <functional>

namespace Engine {
class SceneObject;
}

namespace Morvane::Sky {

class DeepSpaceImageSceneObject;

// Registers the deep-sky layer's component types with the template reader and
// the builders of its four templates ("Prefabs/DSO/Image", "Tomography",
// "Globular", "Galaxy"): a node with its own renderer (a picture quad or a
// point-cloud filter) and a "Point" child with the point sprite. The app may
// register its own builder for a path afterwards.
class DeepSkyTypes {
public:
    // Makes the picture kind's component on a node (the app puts its own there); without one, the library's.
    using PictureFactory = std::function<DeepSpaceImageSceneObject*(Engine::SceneObject&)>;
    static void Register(PictureFactory makePicture = {});
    // The point sprite's quad, +-1 in the xy plane facing +z.
    static void AddQuad(Engine::SceneObject& node);
};

} // namespace Morvane::Sky

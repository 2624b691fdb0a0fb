#pragma once
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Morvane::Noctilo {

class NoctiloStarsScript;

// Puts the star field together from the packaged resources: a "Stars" node with
// the prepared buffers "Stars0".."Stars8" (meshes "StarMeshes/StarsN", the
// coloured material on 0 and 1, the small-star one on the rest), `extraBuffers`
// additional buffers after them and the index "catalogs/StarsIndex"; the sprites
// load on the field's first frame.
// The sky scene builds its star layer with it until the scene's own data lists
// the buffers.
class StarFieldBuilder {
public:
    static constexpr int kPreparedBuffers = 9;
    static NoctiloStarsScript* Build(Engine::SceneObject* parent, int extraBuffers = 3);
};

} // namespace Morvane::Noctilo

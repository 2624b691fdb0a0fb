#pragma once
#include <memory>

#include "common/Interface/Controls/Sprite9.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Noctilo {

// A nine-slice frame around a photo: the frame comes from the atlas, the
// photo from the material's "_AdditionalTex" through a second, unsliced set of
// texture coordinates over the whole sprite. The photo's rectangle is in the
// unit of uv2_size (photo pixels after a crop); the defaults show it whole.
// Main thread.
class LastPhotoButtonSprite : public Interface::Sprite9 {
public:
    static constexpr const char* kPhotoProperty = "_AdditionalTex";

    float uv2_left = 0, uv2_top = 0, uv2_width = 1, uv2_height = 1;
    Engine::Vector2 uv2_size{1, 1};

    static void RegisterComponentType();

    // The photo into the sprite's own copy of the material; false with a log line without one.
    bool SetTexture2(std::shared_ptr<Engine::Texture2D> texture);
    // The atlas size behind the frame's coordinates; zero when nothing can be built.
    Engine::Vector2 ScaledUVSizeMasked();
    void UpdateMesh() override;
};

} // namespace Morvane::Noctilo

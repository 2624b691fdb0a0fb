#pragma once
#include <memory>
#include <string>

#include "platform/Rendering/Texture2D.h"

namespace Morvane {

// Pictures that are not level-of-detail resources. Main thread.
class TextureLoader {
public:
    // One mip-mapped texture from the built-in images prefix + "0", "1", ...
    // (each twice the size of the one before): the last image is level 0,
    // the one before level 1, and so on; smaller levels stay as made. The
    // images are unloaded again. Null, with a log line, when there is none.
    static std::shared_ptr<Engine::Texture2D> LoadMipMapedTexture(const std::string& prefix);
};

} // namespace Morvane

#pragma once
#include <string>

#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Interface {

class SpriteBase;

enum ScaleMode {
    SCALE_FILL = 0,
    ASPECT_FILL = 1,
    ASPECT_FIT = 2,
    ASPECT_FILL_TO_FIT = 3,
    ASPECT_FILL_TO_FIT_CALINFO = 4,
    ASPECT_FILLPIXELPERF = 5,
    ASPECT_FILLPIXELPERF_TO_FIT = 6,
    ASPECT_FILLPIXELPERF_TO_FIT_CALINFO = 7,
    DEFAULT = 8
};

// Fits a texture into a sprite by a scale mode: the sprite's texture window
// (divisor uv_size and offset uv_left/uv_top, for a sprite whose uv_width and
// uv_height are 1) and its design size. Sizes in pixels.
class ScalerHelper {
public:
    struct Fit {
        Engine::Vector2 divisor, offset, size; // size in pixels
    };
    // The window and size for a mode; false for the modes that change nothing.
    static bool Compute(int mode, Engine::Vector2 textureSize, Engine::Vector2 controlSize, float modeProgress,
                        Fit& fit);
    static void Scale(int mode, SpriteBase* sprite, Engine::Vector2 textureSize, Engine::Vector2 controlSize,
                      float modeProgress, float pixelScale);
    // The placeholder picture for a picture of at most maxSize pixels.
    static std::string DummyResourcePath(float maxSize);
};

} // namespace Morvane::Interface

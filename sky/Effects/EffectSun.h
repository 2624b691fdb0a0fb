#pragma once
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Rect.h"

#include <string_view>

namespace Morvane::Sky {

// The measures of the Sun's glow mask: the mask covers the Sun's screen
// rectangle at a fraction of its resolution, never below 64 × 64, and only
// the observer camera gets it.
class EffectSun {
public:
    static constexpr int kMinMaskSide = 64;
    static constexpr const char* kObserverCamera = "ObserverCamera";

    struct MaskSize {
        int width = 0, height = 0;
    };
    // The rectangle's size divided by `downsample`, truncated; both sides 64 when either falls below.
    static MaskSize MaskSizeFor(const Engine::Rect& rect, int downsample);
    static bool DrawsMaskFor(std::string_view cameraNodeName, bool supportSunEffect);
    // The observer's projection narrowed so that the rectangle fills the mask.
    static Engine::Matrix4x4 MaskProjection(const Engine::Rect& rect, float pixelWidth, float pixelHeight,
                                            const Engine::Matrix4x4& projection);
};

} // namespace Morvane::Sky

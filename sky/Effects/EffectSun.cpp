#include "sky/Effects/EffectSun.h"

#include <algorithm>

namespace Morvane::Sky {

EffectSun::MaskSize EffectSun::MaskSizeFor(const Engine::Rect& rect, int downsample) {
    const int d = std::max(downsample, 1);
    MaskSize size{static_cast<int>(rect.width / d), static_cast<int>(rect.height / d)};
    if (size.width < kMinMaskSide || size.height < kMinMaskSide) size = {kMinMaskSide, kMinMaskSide};
    return size;
}

bool EffectSun::DrawsMaskFor(std::string_view cameraNodeName, bool supportSunEffect) {
    return supportSunEffect && cameraNodeName == kObserverCamera;
}

Engine::Matrix4x4 EffectSun::MaskProjection(const Engine::Rect& rect, float pixelWidth, float pixelHeight,
                                            const Engine::Matrix4x4& projection) {
    const Engine::Vector3 shift(1 - 2 * (rect.x + rect.width / 2) / pixelWidth,
                                1 - 2 * (rect.y + rect.height / 2) / pixelHeight, 0);
    const Engine::Vector3 scale(pixelWidth / rect.width, pixelHeight / rect.height, 1);
    return Engine::Matrix4x4::Scale(scale) * Engine::Matrix4x4::Translate(shift) * projection;
}

} // namespace Morvane::Sky

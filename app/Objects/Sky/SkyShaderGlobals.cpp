/*
 * Sends global shader values when they differ from the last ones sent, and tells the caller
 * whether it did. The remembered values start as empty optionals, which equal no value, so the
 * first call of each method publishes.
 */
#include "app/Objects/Sky/SkyShaderGlobals.h"

#include "common/Utils.h"
#include "platform/Rendering/Shader.h"

namespace Morvane::Noctilo {

bool SkyShaderGlobals::PublishScreenParams(int width, int height, float aspect) {
    if (width_ == width && height_ == height && aspect_ == aspect) return false;
    // The pixel scale follows the screen: forget the cached one before asking.
    Utils::ResetPixelScale();
    Engine::Shader::SetGlobalVector(
        "_DeviceScreenParams",
        Engine::Vector4(static_cast<float>(width), static_cast<float>(height), aspect, Utils::PixelScale(1)));
    width_ = width, height_ = height, aspect_ = aspect;
    return true;
}

bool SkyShaderGlobals::PublishNightMode(bool on) {
    if (night_ == on) return false;
    // Both keywords are switched together, so the one left from the previous mode does not stay on
    // beside the new.
    Engine::Shader::EnableKeyword(on ? "NIGHTMODE_ON" : "NIGHTMODE_OFF");
    Engine::Shader::DisableKeyword(on ? "NIGHTMODE_OFF" : "NIGHTMODE_ON");
    night_ = on;
    return true;
}

bool SkyShaderGlobals::PublishProjectionQuality(bool high) {
    if (quality_ == high) return false;
    Engine::Shader::SetGlobalInt("_ProjectionQuality", high ? 1 : 0);
    quality_ = high;
    return true;
}

} // namespace Morvane::Noctilo

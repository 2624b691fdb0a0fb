/*
 * Adapts the engine's camera texture to the interface RealityPlane works with. It owns that
 * texture and holds no state of its own, so answers come straight from the engine object.
 */
#pragma once
#include <string>

#include "platform/Camera/WebCamTexture.h"
#include "starspotter/SpotterMode/IWebCamTexture.h"

namespace Morvane::StarSpotter {

// The engine's web-camera texture behind the reality plane's interface.
class RealWebCamTexture : public IWebCamTexture {
public:
    RealWebCamTexture(const std::string& deviceName, int requestedWidth, int requestedHeight)
        : texture_(deviceName, requestedWidth, requestedHeight) {}

    std::shared_ptr<Engine::Texture> Texture() override { return texture_.texture(); }
    int videoRotationAngle() override { return texture_.videoRotationAngle(); }
    bool videoVerticallyMirrored() override { return texture_.videoVerticallyMirrored(); }
    CameraResolution requestedResolution() override { return {texture_.requestedWidth(), texture_.requestedHeight()}; }
    // Width and height go in as two separate calls. RealityPlane stops the camera before them and
    // plays it again afterwards.
    void requestedResolution(CameraResolution value) override {
        texture_.SetRequestedWidth(value.width);
        texture_.SetRequestedHeight(value.height);
    }
    float requestedFPS() override { return texture_.requestedFPS(); }
    void requestedFPS(float value) override { texture_.SetRequestedFPS(value); }
    void Play() override { texture_.Play(); }
    void Stop() override { texture_.Stop(); }
    bool DidUpdateThisFrame() override { return texture_.didUpdateThisFrame(); }
    bool Failed() override { return texture_.failed(); }
    // The reference is into this object and must not be used after it is destroyed.
    Engine::WebCamTexture& engineTexture() { return texture_; }

private:
    Engine::WebCamTexture texture_;
};

} // namespace Morvane::StarSpotter

#pragma once
#include <memory>

#include "starspotter/SpotterMode/CameraConfiguration.h"

namespace Engine {
class Texture;
}

namespace Morvane::StarSpotter {

// The camera picture as the reality plane needs it.
class IWebCamTexture {
public:
    virtual ~IWebCamTexture() = default;
    virtual std::shared_ptr<Engine::Texture> Texture() = 0;
    virtual int videoRotationAngle() = 0;
    virtual bool videoVerticallyMirrored() = 0;
    virtual CameraResolution requestedResolution() = 0;
    virtual void requestedResolution(CameraResolution value) = 0;
    virtual float requestedFPS() = 0;
    virtual void requestedFPS(float value) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool DidUpdateThisFrame() = 0;
    // The camera could not be opened or went away while playing.
    virtual bool Failed() { return false; }
};

} // namespace Morvane::StarSpotter

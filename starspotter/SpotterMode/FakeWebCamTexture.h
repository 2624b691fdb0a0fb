/*
 * Plays the part of a camera without opening one: a caller sets the picture, angle, mirroring and
 * frame flag, and the code under it reads them back through the interface.
 */
#pragma once
#include "platform/Rendering/Texture.h"
#include "starspotter/SpotterMode/IWebCamTexture.h"

namespace Morvane::StarSpotter {

// Holds each value and does nothing on Play and Stop.
class FakeWebCamTexture : public IWebCamTexture {
public:
    std::shared_ptr<Engine::Texture> Texture() override { return texture_; }
    void Texture(std::shared_ptr<Engine::Texture> t) { texture_ = std::move(t); }
    int videoRotationAngle() override { return rotation_; }
    void videoRotationAngle(int v) { rotation_ = v; }
    bool videoVerticallyMirrored() override { return mirrored_; }
    void videoVerticallyMirrored(bool v) { mirrored_ = v; }
    CameraResolution requestedResolution() override { return resolution_; }
    void requestedResolution(CameraResolution value) override { resolution_ = value; }
    float requestedFPS() override { return fps_; }
    void requestedFPS(float value) override { fps_ = value; }
    void Play() override {}
    void Stop() override {}
    bool DidUpdateThisFrame() override { return updated_; }
    // The flag is not cleared by reading or by time. Left at true, it makes each polled frame
    // count as a new camera picture until it is set to false.
    void DidUpdateThisFrame(bool v) { updated_ = v; }

private:
    std::shared_ptr<Engine::Texture> texture_;
    int rotation_ = 0;
    bool mirrored_ = false;
    CameraResolution resolution_;
    float fps_ = 30;
    bool updated_ = false;
};

} // namespace Morvane::StarSpotter

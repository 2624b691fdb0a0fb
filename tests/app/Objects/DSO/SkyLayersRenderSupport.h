#pragma once
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Texture2D.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

// A wider GL scene for the sky layers: a square target, a camera at the origin
// looking along a chosen sky direction, and the frame read back whole.
class SkyLayerScene : public GLScene {
protected:
    static constexpr int kSide = 512;

    Engine::Camera* Look(const Engine::Vector3& direction, float fovDegrees) {
        target = std::make_shared<Engine::RenderTexture>(kSide, kSide, 24);
        camera_ = MakeCamera(false);
        camera_->transform()->SetPosition({0, 0, 0});
        camera_->transform()->SetRotation(Engine::Quaternion::LookRotation(direction, Engine::Vector3(0, 1, 0)));
        camera_->SetFieldOfView(fovDegrees);
        camera_->SetNearClipPlane(0.1f);
        camera_->SetFarClipPlane(2.0f);
        Engine::Shader::SetGlobalVector("_DeviceScreenParams", Engine::Vector4(kSide, kSide, 1, 1));
        return camera_;
    }
    // Pixel of a direction, x right and y up from the bottom-left corner; false behind the camera.
    bool Project(const Engine::Vector3& direction, double& x, double& y) const {
        const Engine::Vector4 c = camera_->projectionMatrix() * camera_->worldToCameraMatrix() *
                                  Engine::Vector4(direction.x, direction.y, direction.z, 1);
        if (c.w <= 0) return false;
        x = (c.x / c.w * 0.5 + 0.5) * kSide;
        y = (c.y / c.w * 0.5 + 0.5) * kSide;
        return true;
    }
    std::vector<Engine::Color32> Frame() { return device->ReadPixels(target, 0, 0, kSide, kSide); }
    // The largest channel value anywhere in a frame: 0 when nothing was drawn.
    static int Brightest(const std::vector<Engine::Color32>& frame) {
        int best = 0;
        for (const auto& p : frame) best = std::max({best, int(p.r), int(p.g), int(p.b)});
        return best;
    }
    // Writes the frame for a look by eye (rows top first).
    void Save(const std::vector<Engine::Color32>& pixels, const std::string& file) const {
        Engine::Texture2D t(kSide, kSide, Engine::TextureFormat::RGBA32, false);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const auto& p = pixels[static_cast<size_t>(y) * kSide + x];
                t.SetPixel(x, y, Engine::Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1));
            }
        const auto png = t.EncodeToPNG();
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }

    Engine::Camera* camera_ = nullptr;
};

} // namespace TestSupport

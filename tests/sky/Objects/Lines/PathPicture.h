/*
 * Renders paths on the GPU into an off-screen square target and hands back the pixels. The
 * constructor installs a device renderer in the given player and registers a template whose lines
 * carry the trajectory material. A test loads that template for its path, shows the path, and then
 * calls Draw, which steps the player one frame and reads the target. Screen and shader state is
 * static, so the destructor resets it.
 */
#pragma once
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Lines/LineMesh.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/support/PngFile.h"

#include <cmath>
#include <string>
#include <vector>

namespace LinesFixture {

// The GPU, a square target, the trajectory line template drawn with the real
// line shader, and a perspective camera at the scene origin.
struct PathPicture {
    static constexpr int kSide = 480;
    static constexpr const char* kTemplate = "Tests/DrawnLine";

    explicit PathPicture(Engine::HeadlessPlayer& p) : player(p) {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::Screen::SetSize(kSide, kSide);
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        target = std::make_shared<Engine::RenderTexture>(kSide, kSide, 24);
        Engine::Shader::SetGlobalVector("_DeviceScreenParams", Engine::Vector4(kSide, kSide, 1, 1));
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Sky/Trajectory"));
        // The builder holds the material by shared pointer, so the lines built from this template
        // share one material that lives as long as the builder.
        Engine::Template::RegisterBuilder(kTemplate, [material](Engine::SceneObject& root) {
            auto* line = root.AddComponent<Morvane::Sky::LineMesh>();
            line->material = material;
            line->lineWidth = 3;
            line->dotWidth = 6;
        });
    }
    ~PathPicture() {
        // The player was given a bare pointer, so it has to let go before the renderer member is
        // destroyed.
        player.SetRenderer(nullptr);
        Engine::Screen::ResetForTests();
        Engine::Shader::ResetForTests();
    }

    // Draws the scene with a 60° camera turned by `rotation` and writes the PNG.
    std::vector<Engine::Color32> Draw(const std::string& png,
                                      Engine::Quaternion rotation = Engine::Quaternion::identity(),
                                      float nearPlane = 0.1f, float farPlane = 1000) {
        auto* cam = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(target);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        cam->SetFieldOfView(60);
        cam->SetNearClipPlane(nearPlane);
        cam->SetFarClipPlane(farPlane);
        cam->transform()->SetPosition(Engine::Vector3(0, 0, 0));
        cam->transform()->SetRotation(rotation);
        player.Step();
        auto pixels = device->ReadPixels(target, 0, 0, kSide, kSide);
        TestSupport::WritePng(png, pixels, kSide, kSide);
        // Removed at once, because a test may draw several pictures and a camera left behind would
        // render into the same target again.
        Engine::Object::DestroyImmediate(cam->sceneObject());
        return pixels;
    }

    // Held by reference: the player must outlive this object, whose destructor still calls it.
    Engine::HeadlessPlayer& player;
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> target;
};

} // namespace LinesFixture

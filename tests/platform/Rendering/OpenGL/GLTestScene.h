/*
 * Gives OpenGL tests a fixture that draws a small scene on the GPU and lets them check it pixel by
 * pixel. Construction resets the engine's process-wide resources, shaders, screen and render
 * textures, then joins a headless player to a renderer on the shared device. A test adds a camera
 * and objects, steps the player so that a frame lands in the square target, and reads colours back
 * from it.
 */
#pragma once
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "tests/platform/Rendering/OpenGL/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// The process's headless device; a machine without one fails the test.
inline Engine::GraphicsDevice& TestDevice() {
    Engine::GraphicsDevice* device = HeadlessTestDevice();
    if (!device) {
        ADD_FAILURE() << "no headless OpenGL context";
        std::abort();
    }
    return *device;
}

// A scene drawn by the GPU into a square render texture, read back by pixel.
class GLScene : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    GLScene() {
        // A value already in the environment wins; the source tree's folder is only the fallback.
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_FIXTURES_DIR "/rendering");
        Engine::Shader::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::RenderTexture::ResetForTests();
        device = &TestDevice();
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        target = std::make_shared<Engine::RenderTexture>(kSize, kSize, 24);
    }
    ~GLScene() override {
        // The player was given a bare pointer, and being declared first it is destroyed after the
        // renderer. Detaching here keeps it from holding a dangling pointer in between.
        player.SetRenderer(nullptr);
        Engine::Shader::ResetForTests();
    }

    // A camera at z = -10 looking along +z; orthographic ones map one unit to one pixel
    // with the origin at the target's bottom-left corner.
    Engine::Camera* MakeCamera(bool orthographic = true, Engine::Color background = {0, 0, 0, 1}) {
        auto* o = Engine::SceneObject::Create("Camera");
        auto* cam = o->AddComponent<Engine::Camera>();
        cam->SetTargetTexture(target);
        cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(background);
        cam->SetOrthographic(orthographic);
        // The size is half the view's height: 32 units each way from a camera at (32, 32) spans 0
        // to 64, one unit for each of the 64 pixels.
        cam->SetOrthographicSize(kSize / 2.0f);
        cam->SetNearClipPlane(0.1f);
        cam->SetFarClipPlane(100.0f);
        o->transform()->SetPosition(orthographic ? Engine::Vector3(kSize / 2.0f, kSize / 2.0f, -10)
                                                 : Engine::Vector3(0, 0, -10));
        return cam;
    }

    static std::shared_ptr<Engine::Mesh> Quad(float x0, float y0, float x1, float y1) {
        auto m = std::make_shared<Engine::Mesh>("quad");
        m->SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}});
        m->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        // Both triangles share the diagonal between corners 1 and 2 and wind clockwise as seen
        // from the camera's side, so a change to one order must be matched in the other.
        m->SetTriangles({0, 2, 1, 2, 3, 1});
        return m;
    }

    static std::shared_ptr<Engine::Material> MakeMaterial(const char* shader, Engine::Color color) {
        auto s = Engine::Shader::Find(shader);
        // A missing shader is recorded as a failure and null goes back to the caller; ASSERT_TRUE
        // would not compile in a function that returns a value.
        EXPECT_TRUE(s) << shader;
        if (!s) return nullptr;
        auto m = std::make_shared<Engine::Material>(s);
        m->SetColor(color);
        return m;
    }

    Engine::SceneObject* AddObject(std::shared_ptr<Engine::Mesh> mesh, std::shared_ptr<Engine::Material> material,
                                   float z = 0.0f, const char* name = "Object") {
        auto* o = Engine::SceneObject::Create(name);
        o->transform()->SetPosition({0, 0, z});
        o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return o;
    }

    Engine::Color32 Pixel(int x, int y) {
        auto px = device->ReadPixels(target, x, y, 1, 1);
        return px.empty() ? Engine::Color32() : px[0];
    }

    Engine::HeadlessPlayer player;
    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> target;
};

// Every channel, alpha included, must be within the tolerance: 153 against 150 passes, 153 against
// 149 does not.
inline bool Near(Engine::Color32 a, Engine::Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

namespace Engine {
// Sits in the colour's own namespace so that GoogleTest finds it by argument-dependent lookup; the
// int casts make channels print as numbers, not characters.
inline std::ostream& operator<<(std::ostream& os, Color32 c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace Engine

/*
 * Runs whole frames through the camera pipeline on a device that writes down its calls, then
 * compares those lines with the expected order. The player steps the scene, the frame renderer it
 * was given draws the cameras, and the device logs what arrives. Cameras render into one 64x32
 * texture while the screen is 320x200, so the log tells the two apart. Static state is reset
 * before each test.
 */
#include "platform/Rendering/CameraRenderer.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/Graphics.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Transform.h"

#include "CountingRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {

std::vector<std::string> V(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }

// The scene, camera pipeline and immediate drawing on a device that is not OpenGL.
class CameraRendererTest : public ::testing::Test {
protected:
    CameraRendererTest() {
        // A resource folder already set in the environment is kept; otherwise the one in the
        // source tree is used.
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Resources::Reset();
        Screen::ResetForTests();
        Screen::SetSize(320, 200);
        RenderTexture::ResetForTests();
        GL::ResetForTests();
        player.SetRenderer(&renderer);
        // The device logs targets by name, so the expected lines rely on this one.
        target->name = "Target";
    }
    ~CameraRendererTest() override {
        player.SetRenderer(nullptr);
        Screen::ResetForTests();
    }

    Camera* MakeCamera() {
        SceneObject* o = SceneObject::Create("Cam");
        o->transform()->SetPosition({0, 0, -10});
        Camera* camera = o->AddComponent<Camera>();
        camera->SetTargetTexture(target);
        return camera;
    }
    // A unit box at depth z drawn with one material of the given queue.
    void MakeBox(const char* name, float z, int queue) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPosition({0, 0, z});
        auto mesh = std::make_shared<Mesh>(name);
        // Three corners are enough to span one unit on each axis.
        mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}});
        mesh->SetTriangles({0, 1, 2});
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        material->SetRenderQueue(queue);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    // Keeps the draw lines in call order. Searching with rfind from position 0 is a prefix test.
    std::vector<std::string> Draws() const {
        std::vector<std::string> out;
        for (const std::string& c : device.calls)
            if (c.rfind("Draw(", 0) == 0) out.push_back(c);
        return out;
    }

    // The declaration order matters: the renderer refers to the device and the player points to
    // the renderer, so destruction in reverse ends the player first and the device last.
    CountingRenderDevice device;
    DeviceFrameRenderer renderer{device};
    HeadlessPlayer player;
    std::shared_ptr<RenderTexture> target = std::make_shared<RenderTexture>(64, 32, 24);
};

TEST_F(CameraRendererTest, TheCurrentDeviceIsTheNewestLiveOne) {
    EXPECT_EQ(RenderDevice::current(), &device);
    {
        CountingRenderDevice inner;
        EXPECT_EQ(RenderDevice::current(), &inner);
    }
    EXPECT_EQ(RenderDevice::current(), &device);
}

TEST_F(CameraRendererTest, AFrameClearsTheScreenThenDrawsTheCameraIntoItsTarget) {
    MakeCamera();
    MakeBox("Box", 0, 2000);
    player.Step();
    EXPECT_EQ(device.calls,
              V({"Target(screen)", "Clear(depth color)", "BeginCamera", "Target(Target)", "Viewport(0,0,64,32)",
                 "Clip(0,0,64,32)", "Clear(depth color)", "Draw(Box 0 -1)", "Clip(none)", "EndCamera", "Sweep"}));
}

TEST_F(CameraRendererTest, OpaqueQueuesDrawFirstInOrderThenLaterQueuesFarthestFirst) {
    MakeCamera();
    MakeBox("NearGlass", 2, 3000);
    MakeBox("Overlay", 1, 2501);
    MakeBox("AlphaTest", 9, CameraRenderer::kLastOpaqueQueue);
    MakeBox("Opaque", 5, 2000);
    MakeBox("FarGlass", 8, 3000);
    // The camera stands at z -10 and looks towards +z, so this box is behind it and gets no draw:
    // six boxes, five draws.
    MakeBox("Behind", -20, 2000);
    player.Step();
    // Queue 2501 is past the opaque ones, so it comes after AlphaTest; among equal
    // later queues the farther box is drawn first.
    EXPECT_EQ(Draws(), V({"Draw(Opaque 0 -1)", "Draw(AlphaTest 0 -1)", "Draw(Overlay 0 -1)", "Draw(FarGlass 0 -1)",
                          "Draw(NearGlass 0 -1)"}));
    EXPECT_EQ(device.TakeDrawCount(), 5);
}

// Immediate drawing from a camera hook lands in the camera's target with its view.
struct PostRenderQuad : Component {
    std::shared_ptr<Material> material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    std::shared_ptr<Texture2D> copy;
    // Runs one immediate quad, one read back and one blit. The copy stays in a member so that the
    // test can look at it after the step.
    void OnPostRender() override {
        GL::SetPass(material.get(), 0);
        GL::Begin(GL::QUADS);
        GL::Vertex3(0, 0, 0);
        GL::Vertex3(1, 0, 0);
        GL::Vertex3(1, 1, 0);
        GL::Vertex3(0, 1, 0);
        GL::End();
        copy = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
        copy->name = "Copy";
        copy->ReadPixels(Rect(0, 0, 2, 2), 0, 0);
        // A null destination means the screen, which the device logs by that word.
        Graphics::Blit(copy, nullptr);
    }
};

TEST_F(CameraRendererTest, HookDrawingGoesToTheCameraTargetWithItsMatrices) {
    Camera* camera = MakeCamera();
    auto* hook = camera->sceneObject()->AddComponent<PostRenderQuad>();
    player.Step();
    // The hook's four calls come after the clip is lifted and before the camera ends, so the last
    // seven lines cover them.
    const std::vector<std::string> tail(device.calls.end() - 7, device.calls.end());
    EXPECT_EQ(tail, V({"Clip(none)", "Bind(Target)", "Draw(Immediate 0 0)", "Read(Target)", "Blit(Copy screen)",
                       "EndCamera", "Sweep"}));
    // The scene has no meshes, so the quad is the only draw that recorded a view matrix.
    ASSERT_EQ(device.views.size(), 1u);
    EXPECT_EQ(device.views[0], camera->worldToCameraMatrix());
    ASSERT_TRUE(hook->copy);
    // The device answers reads with one fixed colour whose green is 20; index 3 is the last of the
    // 2x2 pixels.
    EXPECT_EQ(hook->copy->GetPixels32()[3].g, 20);
}

} // namespace

/*
 * Checks small drawing helpers one at a time: colour to hex text, quad mesh layout, the combined
 * model-view-projection matrix, a component that overrides a camera's viewport, and the mapping
 * from integer codes to texture formats. The colour, mesh and format tests call static functions
 * directly, while the matrix and viewport tests first create a headless player for their scene
 * objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/EngineLib/CameraViewPortFix.h"
#include "common/EngineLib/ColorHexExtension.h"
#include "common/EngineLib/GLExt.h"
#include "common/Utils/PluginFormatConverter.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/HeadlessFrameRenderer.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace {

using Engine::TextureFormat;
using Morvane::PluginFormatConverter;
using Morvane::EngineLib::ColorHexExtension;
using Morvane::EngineLib::GLExt;

TEST(ColorHexExtension, ChannelsAsLowerCaseHex) {
    EXPECT_EQ(ColorHexExtension::Hex({1, 1, 1, 1}), "ffffffff");
    // Channels are written in r, g, b, a order and rounded: 0.5 * 255 = 127.5 becomes 128, hex 80.
    // Below, 0.2 * 255 = 51 gives 33.
    EXPECT_EQ(ColorHexExtension::Hex({1, 0.5f, 0, 1}), "ff8000ff");
    EXPECT_EQ(ColorHexExtension::Hex({0, 0, 0, 0}), "00000000");
    EXPECT_EQ(ColorHexExtension::Hex({0.2f, 0.4f, 0.6f, 0.8f}), "336699cc");
}

TEST(GLExt, QuadMeshCornersAndTriangles) {
    auto mesh = GLExt::CreateQuadMesh(Engine::Rect(2, 3, 4, 5));
    ASSERT_EQ(mesh->vertexCount(), 4);
    const auto& v = mesh->vertices();
    // The rectangle is x, y, width, height, so the far corner is (2 + 4, 3 + 5) = (6, 8). Vertices
    // run bottom-left, top-left, bottom-right, top-right.
    EXPECT_EQ(v[0], Engine::Vector3(2, 3, 0.1f));
    EXPECT_EQ(v[1], Engine::Vector3(2, 8, 0.1f));
    EXPECT_EQ(v[2], Engine::Vector3(6, 3, 0.1f));
    EXPECT_EQ(v[3], Engine::Vector3(6, 8, 0.1f));
    // Both triangles share the edge between vertices 1 and 2 and wind the same way.
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    auto identity = GLExt::CreateIdentityQuadMesh();
    EXPECT_EQ(identity->vertices()[3], Engine::Vector3(1, 1, 0.1f));
}

TEST(GLExt, MvpIsProjectionViewModelWithTheDirect3DConversionOnlyThere) {
    Engine::HeadlessPlayer player;
    auto* cam = Engine::SceneObject::Create("Cam")->AddComponent<Engine::Camera>();
    auto* model = Engine::SceneObject::Create("Model")->transform();
    model->SetPosition({1, 2, 3});
    Engine::Matrix4x4 expected = cam->projectionMatrix() * cam->worldToCameraMatrix() * model->localToWorldMatrix();
    EXPECT_EQ(GLExt::MVP(*cam, *model, "OpenGL 4.5"), expected);
    Engine::Matrix4x4 p = cam->projectionMatrix();
    Engine::Matrix4x4 d3d = GLExt::MVP(*cam, *model, "Direct3D 11.0");
    Engine::Matrix4x4 converted = p;
    // The expected conversion flips y and moves depth from -1..1 to 0..1: with w = 1, z = -1 gives
    // 0 and z = 1 gives 1. It reads from p, so no row sees an already converted one.
    for (int c = 0; c < 4; ++c) {
        converted(1, c) = -p(1, c);
        converted(2, c) = 0.5f * p(2, c) + 0.5f * p(3, c);
    }
    EXPECT_EQ(d3d, converted * cam->worldToCameraMatrix() * model->localToWorldMatrix());
    EXPECT_NE(d3d, expected);
}

TEST(CameraViewPortFix, TheViewportIsForcedJustBeforeTheCameraRenders) {
    Engine::HeadlessPlayer player;
    Engine::HeadlessFrameRenderer renderer;
    player.SetRenderer(&renderer);
    auto* node = Engine::SceneObject::Create("Cam");
    auto* cam = node->AddComponent<Engine::Camera>();
    auto* fix = node->AddComponent<Morvane::EngineLib::CameraViewPortFix>();
    fix->rect = Engine::Rect(10, 20, 300, 200);
    // A different rectangle is set first, so the values read after the step must come from the
    // component.
    cam->SetPixelRect(Engine::Rect(0, 0, 50, 50));
    player.Step();
    Engine::Rect r = cam->pixelRect();
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_FLOAT_EQ(r.width, 300);
    EXPECT_FLOAT_EQ(r.height, 200);
    // The renderer is declared after the player and destroyed before it, so it is detached while
    // still alive.
    player.SetRenderer(nullptr);
}

TEST(PluginFormatConverter, CodesMapToEngineFormats) {
    struct Case {
        int code;
        TextureFormat format;
    };
    // Codes such as 0, 45 and -3 fall back to RGBA32. Two ranges give the same ASTC sizes: 33 and
    // 39 are both 4x4, 38 and 44 both 12x12.
    std::vector<Case> cases = {
        {0, TextureFormat::RGBA32},         {45, TextureFormat::RGBA32},     {-3, TextureFormat::RGBA32},
        {1, TextureFormat::Alpha8},         {6, TextureFormat::RGB565},      {18, TextureFormat::YUY2},
        {23, TextureFormat::ETC_RGB4},      {24, TextureFormat::ETC_RGB4},   {25, TextureFormat::ETC2_RGBA8},
        {26, TextureFormat::EAC_R},         {27, TextureFormat::Alpha8},     {28, TextureFormat::Alpha8},
        {29, TextureFormat::EAC_RG_SIGNED}, {31, TextureFormat::ETC2_RGBA1}, {32, TextureFormat::ETC2_RGBA8},
        {33, TextureFormat::ASTC_4x4},      {39, TextureFormat::ASTC_4x4},   {38, TextureFormat::ASTC_12x12},
        {44, TextureFormat::ASTC_12x12},    {41, TextureFormat::ASTC_6x6},
    };
    for (auto& c : cases) EXPECT_EQ(PluginFormatConverter::engineFormat(c.code), c.format) << c.code;
}

} // namespace

#include "app/Objects/Lines/HorizonLine.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include "../../../platform/EngineTestUtil.h"

using namespace Engine;
using Morvane::Noctilo::HorizonLine;

namespace {

// The horizon ring seen from its centre by a level camera: a band across the
// middle row as wide as the line's width in pixels, in night mode red only.
TEST_F(GLScene, TheHorizonRingIsAScreenWideBandOfItsWidth) {
    Camera* camera = MakeCamera(false);
    camera->transform()->SetPosition({0, 0, 0});
    camera->SetFieldOfView(60);
    camera->SetFarClipPlane(4000);
    Shader::SetGlobalVector("_DeviceScreenParams", Vector4(kSize, kSize, 1, 1));
    auto* node = SceneObject::Create("Horizon");
    auto* line = node->AddComponent<HorizonLine>();
    auto material = MakeMaterial("Sky/Line", Color(1, 1, 1, 1));
    ASSERT_TRUE(material);
    material->SetFloat("_LineWidth", 6.0f);
    line->meshRenderer->SetSharedMaterial(material);
    line->lineColors = {Color(1, 1, 1, 1)};
    line->GenerateMesh(HorizonLine::RingPoints());
    LogCapture logs;
    player.Step();
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
    int lit = 0, first = -1;
    for (int y = 0; y < kSize; ++y)
        if (Pixel(kSize / 2, y).r > 128) {
            ++lit;
            if (first < 0) first = y;
        }
    EXPECT_EQ(lit, 6);
    EXPECT_EQ(first, kSize / 2 - 3);
    EXPECT_TRUE(Pixel(5, kSize / 2).r > 128); // across the whole screen
    EXPECT_EQ(Pixel(kSize / 2, 5).r, 0);
    Shader::EnableKeyword("NIGHTMODE_ON");
    player.Step();
    const Color32 night = Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(night.r, 128);
    EXPECT_EQ(night.g, 0);
    EXPECT_EQ(night.b, 0);
    Shader::DisableKeyword("NIGHTMODE_ON");
}

// Each sky shader compiles and draws: the selected star and the trails.
TEST_F(GLScene, TheSelectedStarAndTrailShadersCompile) {
    MakeCamera(false)->transform()->SetPosition({0, 0, 0});
    Shader::SetGlobalVector("_DeviceScreenParams", Vector4(kSize, kSize, 1, 1));
    LogCapture logs;
    for (const char* name : {"Sky/StarSelected", "Sky/StarTrails", "Sky/Stars"}) {
        auto material = MakeMaterial(name, Color(1, 1, 1, 1));
        ASSERT_TRUE(material) << name;
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
        mesh->SetNormals({{-4, -4, 1}, {-4, 4, 1}, {4, -4, 1}, {4, 4, 1}});
        mesh->SetUV2({{-4, -4}, {-4, 4}, {4, -4}, {4, 4}});
        mesh->SetTriangles({0, 1, 2, 2, 1, 3});
        material->SetMatrix("mvp1",
                            Matrix4x4::Perspective(60, 1, 0.1f, 10) * Matrix4x4::Scale({1, 1, -1})); // looking down +z
        AddObject(mesh, material, 0, name);
    }
    player.Step();
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

} // namespace

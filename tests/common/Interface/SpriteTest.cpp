/*
 * Checks how sprites turn a texture rectangle, borders and a material into mesh vertices, uv
 * coordinates, triangles and colours. Most tests build a sprite under a 200 x 200 parent, set its
 * fields and call Layout on the parent, which brings the mesh up to date before it is read.
 * Textures and materials come from two resource roots, a temporary folder owned by the test and
 * the generated resources. The roots are global state, so the fixture sets them up before each
 * test and clears them afterwards.
 */
#include "InterfaceFixture.h"

#include <filesystem>
#include <fstream>

#include "../TempDir.h"
#include "common/EngineLib/Helper.h"
#include "common/Interface/Controls/MaskedSprite.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteRepeat.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;

class SpriteTest : public TestSupport::InterfaceTest {
protected:
    SpriteTest() {
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::Resources::AddRoot(dir.Path().string());
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    }
    // This body runs before the member dir is destroyed, so the temporary folder is no longer a
    // resource root when its owner goes away.
    ~SpriteTest() override {
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
    }
    // Writes a w x h texture under Textures/Interface of the test's own root.
    void WriteTexture(const std::string& name, int w, int h) {
        Engine::Texture2D t(w, h, Engine::TextureFormat::RGBA32, false);
        auto png = t.EncodeToPNG();
        auto folder = dir.Path() / "Textures" / "Interface";
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the resources are looked up again.
        std::ofstream(folder / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Starts the lookup afresh so that the new file is found. The roots must be added again,
        // in the same order as in the constructor.
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(dir.Path().string());
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    }
    // A sprite of the shared "Ui" material, laid out under a 200 x 200 parent.
    template <class T>
    T* UiSprite(Vector2 design) {
        parent = Make("Parent", nullptr, {200, 200});
        auto* s = Make<T>("Sprite", parent->sceneObject(), design);
        s->uv_size = {64, 64};
        // With true the material is applied at once; without it the change waits for the next
        // layout.
        s->SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1"), true);
        return s;
    }
    TestSupport::TempDir dir;
    Control* parent = nullptr;
};

TEST_F(SpriteTest, ResolutionVariantsFollowThePixelScale) {
    for (const char* n : {"Three@1", "Three@1.5", "Three@3", "Two@1", "Two@1.5"}) WriteTexture(n, 4, 4);
    auto three = Engine::Resources::Load<Engine::Texture2D>("Textures/Interface/Three@1");
    auto two = Engine::Resources::Load<Engine::Texture2D>("Textures/Interface/Two@1");
    ASSERT_TRUE(three && two);
    // The choice is the smallest variant that is not below the pixel scale: at 2, "Three" skips
    // 1.5 and takes 3. "Two" has nothing that large and falls back to its biggest, 1.5.
    const struct {
        std::shared_ptr<Engine::Texture2D> origin;
        float pixelScale;
        const char* expect;
        float scale;
    } cases[] = {
        {three, 2, "Three@3", 3}, {two, 2, "Two@1.5", 1.5f}, {three, 1, "Three@1", 1}, {two, 1.5f, "Two@1.5", 1.5f}};
    for (auto& c : cases) {
        float scale = 1;
        auto found = SpriteBase::AppropriateInterfaceTexture(c.origin, c.pixelScale, scale);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->name, c.expect) << c.pixelScale;
        EXPECT_EQ(scale, c.scale) << c.expect;
    }
    WriteTexture("Plain", 4, 4);
    auto plain = Engine::Resources::Load<Engine::Texture2D>("Textures/Interface/Plain");
    // A texture without a scale suffix comes back as it is, and the scale argument is not written,
    // so the arbitrary 7 must survive.
    float scale = 7;
    EXPECT_EQ(SpriteBase::AppropriateInterfaceTexture(plain, 2, scale), plain);
    EXPECT_EQ(scale, 7);
}

TEST_F(SpriteTest, MaterialVariantSetsTheUvScale) {
    auto* s = UiSprite<Sprite>({20, 20});
    // At scale 2 the "@1" material is swapped for its "@2" sibling. uv_size stays in unscaled
    // pixels, and ScaledUVSize multiplies it: 64 * 2 = 128.
    s->forcedScale = 2;
    ASSERT_TRUE(s->SetMaterialSync(Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1")));
    EXPECT_EQ(s->uvScale, 2);
    EXPECT_EQ(s->meshRenderer->sharedMaterial()->name, "Ui@2");
    EXPECT_EQ(s->ScaledUVSize(), Vector2(128, 128));
}

TEST_F(SpriteTest, QuadCornersAndVertexAlphaUnderAFadedParent) {
    auto* s = UiSprite<Sprite>({20, 10});
    s->uv_left = 16;
    s->uv_top = 8;
    s->uv_width = 32;
    s->uv_height = 16;
    s->alpha = 0.5f;
    parent->alpha = 0.5f;
    parent->Layout(nullptr);
    auto* m = s->mesh();
    ASSERT_TRUE(m);
    // Corners run bottom left, top left, bottom right, top right, around the centre of the 20 x 10
    // sprite.
    EXPECT_EQ(m->vertices(), (std::vector<Engine::Vector3>{{-10, -5, 0}, {-10, 5, 0}, {10, -5, 0}, {10, 5, 0}}));
    // u runs from 16 / 64 to (16 + 32) / 64. v is flipped because uv_top counts from the top: the
    // bottom edge is 1 - (8 + 16) / 64 = 0.625 and the top edge 1 - 8 / 64 = 0.875.
    EXPECT_EQ(m->uv(), (std::vector<Vector2>{{0.25f, 0.625f}, {0.25f, 0.875f}, {0.75f, 0.625f}, {0.75f, 0.875f}}));
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    // The sprite's own 0.5 is multiplied by the parent's 0.5.
    for (auto& c : m->colors()) EXPECT_FLOAT_EQ(c.a, 0.25f);
    // The helper of the body effects reads the same rectangle off the real sprite.
    Engine::Vector4 uv = Morvane::Helper::CalculateSpriteUV(s);
    // x and y hold the bottom left corner, z and w the top right one.
    EXPECT_EQ(Vector2(uv.x, uv.y), m->uv()[0]);
    EXPECT_EQ(Vector2(uv.z, uv.w), m->uv()[3]);
}

TEST_F(SpriteTest, NineSliceKeepsItsBordersAndUsesFiftyFourIndices) {
    auto* s = UiSprite<Sprite9>({100, 50});
    s->uv_left = 0;
    s->uv_top = 24;
    s->uv_width = 32;
    s->uv_height = 32;
    s->BorderLeft = s->BorderRight = s->BorderTop = s->BorderBottom = 10;
    parent->Layout(nullptr);
    auto* m = s->mesh();
    // Four columns of four vertices give nine cells, and nine cells of two triangles give 54
    // indices. A vertex index is 4 * column + row, with row 0 at the bottom.
    ASSERT_EQ(m->vertexCount(), 16);
    EXPECT_EQ(m->triangles().size(), 54u);
    EXPECT_EQ(m->vertices()[4 * 1 + 0], Engine::Vector3(-40, -25, 0)); // column 1, row 0
    EXPECT_EQ(m->vertices()[4 * 2 + 3], Engine::Vector3(40, 25, 0));
    // Row 1 lies 10 pixels above the rectangle's bottom edge, which is 24 + 32 = 56 from the top,
    // hence 46.
    EXPECT_EQ(m->uv()[4 * 1 + 1], Vector2(10.0f / 64, 1 - 46.0f / 64));
    // The centre cell comes last.
    auto tris = m->triangles();
    // Vertices 5 and 6 are rows 1 and 2 of column 1, and 9 and 10 the same rows of column 2, so
    // these two triangles span the middle.
    EXPECT_EQ(std::vector<int>(tris.end() - 6, tris.end()), (std::vector<int>{5, 6, 9, 9, 6, 10}));
}

TEST_F(SpriteTest, RepeatTilesFromTheLeftEdgeAtNaturalSizeWithSpacing) {
    // A tile is 30 wide and followed by a gap of 5, and the last tile needs no gap. Three tiles
    // take 3 * 30 + 2 * 5 = 100 and just fit; at 94 only two do, and they are not stretched to
    // fill the rest.
    for (auto [width, tiles] : {std::pair{100.0f, 3}, {94.0f, 2}}) {
        auto* s = UiSprite<SpriteRepeat>({width, 30});
        s->uv_left = 32;
        s->uv_top = 24;
        s->uv_width = 30;
        s->uv_height = 30;
        s->space = {5, 5};
        parent->Layout(nullptr);
        auto* m = s->mesh();
        ASSERT_EQ(m->vertexCount(), tiles * 4) << width;
        EXPECT_EQ(m->triangles().size(), static_cast<size_t>(tiles) * 6);
        for (int i = 0; i < tiles; ++i)
            EXPECT_FLOAT_EQ(m->vertices()[static_cast<size_t>(i) * 4].x + width / 2, 35.0f * i) << width;
        // Removes the sprite along with its parent before UiSprite builds the next pair.
        Engine::Object::DestroyImmediate(parent->sceneObject());
    }
}

TEST_F(SpriteTest, MaskedSpriteSwitchesBetweenOneFiftyAndFiftyFourIndices) {
    auto* s = UiSprite<MaskedSprite>({100, 50});
    s->uv_width = s->uv_height = 32;
    s->mask_uv_size = {64, 64};
    s->mask_uv_width = s->mask_uv_height = 32;
    // Sprite borders of 4 and mask borders of 10 cut the width at 0, 4, 10, 90, 96 and 100. With
    // the same cuts in height that makes 6 x 6 = 36 vertices and 25 cells of 6 indices.
    s->BorderLeft = s->BorderRight = s->BorderTop = s->BorderBottom = 4;
    s->MaskBorderLeft = s->MaskBorderRight = s->MaskBorderTop = s->MaskBorderBottom = 10;
    s->SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/UiMasked@1"), true);
    parent->Layout(nullptr);
    auto* m = s->mesh();
    EXPECT_EQ(m->triangles().size(), 150u);
    EXPECT_EQ(m->vertexCount(), 36);
    // Column 2 lies at the larger (mask) border, inside the sprite's stretched middle:
    // 4 + 6 * (32 - 8) / (100 - 8) atlas pixels from the left.
    EXPECT_FLOAT_EQ(m->vertices()[12].x, -40);
    EXPECT_NEAR(m->uv()[12].x, (4 + 6.0f * 24 / 92) / 64, 1e-6);
    EXPECT_NEAR(m->uv2()[12].x, 10.0f / 64, 1e-6);
    // The material decides which grid is built. With the plain one the mask's cuts disappear, and
    // the mesh is already rebuilt when the call returns, without another layout.
    s->SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1"), true);
    EXPECT_EQ(s->mesh()->triangles().size(), 54u);
    EXPECT_EQ(s->mesh()->vertexCount(), 16);
}

TEST_F(SpriteTest, AnUnchangedSpriteIsNotRebuiltWhenItsParentMoves) {
    auto* s = UiSprite<Sprite>({20, 10});
    s->uv_width = s->uv_height = 16;
    parent->Layout(nullptr);
    // The version changes when the mesh is written, so an equal number shows that a layout left it
    // alone.
    uint64_t version = s->mesh()->version();
    parent->BorderMin = {30, 0};
    parent->Layout(nullptr);
    EXPECT_EQ(s->mesh()->version(), version);
    // A border of 30 on one side only moves the centre by half of it.
    EXPECT_FLOAT_EQ(s->position.x, 15);
    s->color = Engine::Color::red();
    parent->Layout(nullptr);
    EXPECT_NE(s->mesh()->version(), version); // only the colours were rewritten
    EXPECT_EQ(s->mesh()->colors()[0], Engine::Color::red());
    s->DesignSize = {30, 10};
    parent->Layout(nullptr);
    // Vertex 2 is the bottom right corner, now at half of the new width of 30.
    EXPECT_FLOAT_EQ(s->mesh()->vertices()[2].x, 15);
}

TEST_F(SpriteTest, DeferredMaterialIsAppliedAtTheNextLayout) {
    auto* s = Make<Sprite>("Sprite", nullptr, {10, 10});
    s->uv_size = {64, 64};
    s->uv_width = s->uv_height = 8;
    // False means that the material was only stored; materialDirty keeps the request until Layout
    // carries it out.
    EXPECT_FALSE(s->SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1")));
    EXPECT_TRUE(s->materialDirty);
    s->Layout(nullptr);
    EXPECT_FALSE(s->materialDirty);
    ASSERT_TRUE(s->mesh());
    EXPECT_EQ(s->mesh()->vertexCount(), 4);
}

TEST_F(SpriteTest, NineSliceWithoutTextureSizeLogsAndBuildsNothing) {
    auto* s = Make<Sprite9>("Bare", nullptr, {10, 10});
    // Called before the listener is added, so that only what UpdateMesh logs is collected.
    s->CheckMesh();
    std::vector<std::string> lines;
    int id = Engine::Debug::AddListener(
        [&](const std::string& m, const std::string&, Engine::LogType) { lines.push_back(m); });
    s->UpdateMesh();
    // The listener writes to a local vector through a reference, so it must be gone before the
    // test returns.
    Engine::Debug::RemoveListener(id);
    EXPECT_EQ(lines, std::vector<std::string>{"sprite9:Bare zero size texture"});
    EXPECT_EQ(s->mesh()->vertexCount(), 0);
}

TEST_F(SpriteTest, ClippingPanelCameraCoversThePanel) {
    Engine::LayerMask::SetLayerName(9, "List");
    Control* root = Make("Root", nullptr, {100, 100});
    auto* panel = Make<ClippingPanel>("Panel", root->sceneObject(), {40, 20});
    panel->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
    panel->BorderMin = {10, 0};
    panel->BorderMax = {0, 10};
    root->Layout(nullptr);
    ASSERT_TRUE(panel->clippingCamera);
    Engine::Rect r = panel->clippingCamera->pixelRect();
    EXPECT_NEAR(r.x, 10, 1e-4);
    // The panel hangs 10 below the top of the 100-high root, and pixel rectangles count from the
    // bottom: 100 - 10 - 20 = 70.
    EXPECT_NEAR(r.y, 70, 1e-4);
    EXPECT_NEAR(r.width, 40, 1e-4);
    EXPECT_NEAR(r.height, 20, 1e-4);
    // An orthographic size is half the visible height, here 20 / 2.
    EXPECT_FLOAT_EQ(panel->clippingCamera->orthographicSize(), 10);
    EXPECT_EQ(panel->clippingCamera->cullingMask(), 1 << 9);
    EXPECT_EQ(panel->clippingCamera->clearFlags(), Engine::CameraClearFlags::Depth);
    // The rectangle is centred on the screen and a negative size counts by its magnitude: 50 - 10
    // / 2 = 45 and 50 - 20 / 2 = 40.
    EXPECT_EQ(ClippingPanel::ScreenClipping({0, 0}, {-10, 20}), Engine::Rect(45, 40, 10, 20));
    Engine::LayerMask::ResetNames();
}

} // namespace

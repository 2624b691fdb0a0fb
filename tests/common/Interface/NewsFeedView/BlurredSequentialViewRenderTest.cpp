// The article background picture with its blurred copy, drawn by the GPU: at
// progress 0 the sharp picture enlarged by a tenth, at progress 1 the blurred
// copy over it, fully opaque and not enlarged.
#include "tests/common/Interface/ReferencePicture.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/NewsFeedView/BlurredSequentialView.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/Transform.h"
#include "tests/common/Services/Media/MediaPictureFixtures.h"

namespace {

using namespace Morvane::Interface;
using Morvane::Interface::NewsFeed::BlurredSequentialView;

// Draws a 160 by 96 screen without a window and judges the result from the pixels read back. The
// fixture builds a root control with the article background under it. Each drawing test then sets
// progress or offset, lays out, steps one frame and reads the screen, in that order. Both drawing
// tests share the root, camera and screen, while the fitting test at the end of the blur checks is
// plain arithmetic and needs none of them. W and H are also the row length and height used in the
// pixel indexes.
constexpr int W = 160, H = 96;

class BlurredViewRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    // Every control gets a forced scale of 1, so one design point is one screen pixel. The pixel
    // positions and sizes in the tests count on that.
    BlurredViewRenderTest() : InterfaceScreenScene(W, H) {
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.05f, 0.05f, 0.1f, 1));
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        view = Engine::SceneObject::Create("Background", root->sceneObject())->AddComponent<BlurredSequentialView>();
        view->forcedScale = 1;
        // A 2:1 area, 80 high on a screen of 96. Wherever it sits in height, rows 16 to 79 belong
        // to it, so the rows 20 to 75 measured in Sharpness stay inside the picture.
        view->DesignSize = {160, 80};
        view->blurShader = Engine::Shader::Find("Interface/BlurRect");
        // Loops over the addresses of the view's own pointer fields, so each new sprite is stored
        // straight into the view, which is put together by hand here.
        for (auto** slot : {&view->sprite1, &view->sprite2, &view->blurImageSprite}) {
            *slot = Engine::SceneObject::Create("Sprite", view->sceneObject())->AddComponent<Sprite>();
            (*slot)->forcedScale = 1;
            (*slot)->uv_width = (*slot)->uv_height = 1;
        }
        view->blurImageSprite->transform()->SetLocalPosition({0, 0, -1}); // in front of both pictures
    }
    // Everything a test adds is hung under the root, so destroying that one object takes the whole
    // tree with it.
    ~BlurredViewRenderTest() override { Engine::Object::DestroyImmediate(root->sceneObject()); }
    // Mean difference between horizontal neighbours inside the drawn picture: high when sharp.
    double Sharpness(const std::string& shotName) {
        // Layout comes before the frame and the read after it, so the pixels show the progress set
        // last.
        root->Layout(nullptr);
        player.Step(0);
        auto px = device->ReadPixels(screen, 0, 0, W, H);
        Engine::Texture2D shot(W, H, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        // The picture is left in the working directory for looking at by eye; no check reads it
        // back.
        Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / shotName).string(), shot.EncodeToPNG());
        double sum = 0;
        int n = 0;
        // The margins keep the picture's edges out, where the jump to the camera colour would
        // count as sharpness. The last x is 148, so x + 1 stays inside the row.
        for (int y = 20; y < 76; ++y)
            for (int x = 10; x < 149; ++x, ++n) {
                const auto& a = px[static_cast<std::size_t>(y) * W + x];
                const auto& b = px[static_cast<std::size_t>(y) * W + x + 1];
                // The three channels are added up: neighbours (10, 20, 30) and (13, 18, 30) give 3
                // + 2 + 0 = 5.
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        return sum / n;
    }

    Control* root = nullptr;
    BlurredSequentialView* view = nullptr;
};

TEST_F(BlurredViewRenderTest, TheBlurredCopyFadesInAsTheEnlargementGoes) {
    // Comes first, because without the fetched pictures the file read below would give no bytes
    // and the test would fail instead of being skipped.
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    // Checked here because a fatal assertion cannot be used in the fixture's constructor, where
    // the shader is looked up.
    ASSERT_TRUE(view->blurShader);
    std::ifstream in(TestSupport::MediaPictureFixtures::SourceFolder() / "earth.jpg", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The starting size does not matter, as LoadImage takes the size from the picture.
    auto earth = std::make_shared<Engine::Texture2D>(2, 2);
    ASSERT_TRUE(earth->LoadImage(bytes));
    auto material = Engine::Resources::Load<Engine::Material>("Materials/SimpleColored");
    ASSERT_TRUE(material);
    // The view gets its own copy of the material, so what it sets there does not reach the loaded
    // resource.
    view->ShowInFront(std::make_shared<Engine::Material>(*material), earth);
    ASSERT_TRUE(view->BlurTexture());
    // Whole-number division: a width of 1024 would give 170.
    EXPECT_EQ(view->BlurTexture()->width(), earth->width() / 6);
    EXPECT_EQ(view->BlurTexture()->height(), earth->height() / 6);

    view->ModeProgress(0);
    root->Layout(nullptr);
    // At progress 0 the copy is switched off, not merely drawn with zero alpha.
    EXPECT_FALSE(view->blurImageSprite->sceneObject()->activeSelf());
    EXPECT_NEAR(view->Front()->uv_size.x, 1.1f, 1e-4) << "a 2:1 picture in a 2:1 area, enlarged by a tenth";
    const double sharp = Sharpness("blurred_view_progress0.png");

    view->ModeProgress(1);
    root->Layout(nullptr);
    EXPECT_TRUE(view->blurImageSprite->sceneObject()->activeSelf());
    EXPECT_EQ(view->blurImageSprite->alpha, 1);
    EXPECT_NEAR(view->Front()->uv_size.x, 1.0f, 1e-4);
    EXPECT_NEAR(view->blurImageSprite->uv_size.x, 1.0f, 1e-4);
    const double blurred = Sharpness("blurred_view_progress1.png");
    EXPECT_LT(blurred, 0.6 * sharp) << "sharp " << sharp << ", blurred " << blurred;
    // The lower bound is needed because a blank area has a difference of 0 and would pass the
    // check above.
    EXPECT_GT(blurred, 0.5) << "the blurred copy is drawn, not a blank";
}

TEST(BlurredViewFit, A2000By1000PictureInASquareArea) {
    Engine::Vector2 uv, origin;
    BlurredSequentialView::CoverFit({2000, 1000}, {100, 100}, 1.1f, uv, origin);
    EXPECT_NEAR(uv.x, 2.2f, 1e-5);
    EXPECT_NEAR(uv.y, 1.1f, 1e-5);
    EXPECT_NEAR(origin.x, 0.6f, 1e-5);
    EXPECT_NEAR(origin.y, 0.05f, 1e-5);
}

} // namespace

#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/NewsFeedView/DetailBackrounds.h"

namespace {

using Morvane::Interface::NewsFeed::DetailBackrounds;

// The header's background pieces; the middle piece's picture is transparent,
// so only its material's "_Full" makes it show.
TEST_F(BlurredViewRenderTest, TheHeaderBackgroundFillsInAsTheArticleScrolls) {
    auto* backgrounds =
        Engine::SceneObject::Create("Backgrounds", root->sceneObject())->AddComponent<DetailBackrounds>();
    backgrounds->forcedScale = 1;
    backgrounds->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Pieces stretch across the width and hang from the top edge; the bottom piece is moved to the
    // lower edge afterwards.
    auto piece = [&](const char* name) {
        auto* c = Engine::SceneObject::Create(name, backgrounds->sceneObject())->AddComponent<Control>();
        c->forcedScale = 1;
        c->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        return c;
    };
    backgrounds->top = piece("top");
    backgrounds->bot = piece("bot");
    backgrounds->bot->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
    auto* mid = Engine::SceneObject::Create("mid", backgrounds->sceneObject())->AddComponent<Sprite9>();
    mid->forcedScale = 1;
    mid->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    mid->DesignSize = {0, 20};
    mid->uv_size = {1, 1};
    mid->uv_width = mid->uv_height = 1;
    auto material = Engine::Resources::Load<Engine::Material>("Materials/Interface/NewsDetailBackground");
    ASSERT_TRUE(material);
    mid->SetMaterial(std::make_shared<Engine::Material>(*material), true);
    auto clear = std::make_shared<Engine::Texture2D>(1, 1, Engine::TextureFormat::RGBA32, false);
    clear->SetPixels32({Engine::Color32(255, 255, 255, 0)});
    clear->Apply();
    mid->SetTexture(clear, true);
    backgrounds->mid = mid;
    // The bottom piece's height is worked out from the whole height of 96, so the container is
    // laid out before the header space is set.
    root->Layout(nullptr);

    // Of the 60 points the middle piece keeps its own 20, which leaves 40 for the top piece. The
    // middle starts 40 below the upper edge and the bottom piece gets the remaining 36.
    backgrounds->SetFakeItemSpace(60);
    EXPECT_EQ(backgrounds->top->DesignSize.y, 40);
    EXPECT_EQ(mid->BorderMax.y, 40);
    EXPECT_EQ(backgrounds->bot->DesignSize.y, 96 - 40 - 20);
    auto midCovered = [&](const std::string& shot) {
        root->Layout(nullptr);
        player.Step(0);
        auto px = device->ReadPixels(screen, 0, 0, W, H);
        Engine::Texture2D picture(W, H, Engine::TextureFormat::RGBA32, false);
        picture.SetPixels32(px);
        Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / shot).string(), picture.EncodeToPNG());
        // The middle piece spans 40 to 60 points below the top.
        const auto& p = px[static_cast<std::size_t>(H - 50) * W + W / 2];
        // Rows count from the bottom, so H - 50 is 50 points below the top, halfway down the
        // middle piece. The camera colour's red is only about 13, so above 200 means the piece was
        // painted.
        return p.r > 200;
    };
    backgrounds->SetOffset(0);
    EXPECT_FALSE(midCovered("detail_backgrounds_0.png")) << "a transparent piece at offset 0";
    backgrounds->SetOffset(0.5f);
    EXPECT_FLOAT_EQ(mid->material->GetFloat("_Full"), 0.5f);
    EXPECT_EQ(backgrounds->top->alpha, 0.5f);
    // Just short of 1, because at 1 the middle piece is switched off and could not be seen filled.
    backgrounds->SetOffset(0.999f);
    EXPECT_TRUE(midCovered("detail_backgrounds_1.png")) << "filled in by _Full";
    backgrounds->SetOffset(1);
    EXPECT_FALSE(mid->sceneObject()->activeSelf());
    EXPECT_EQ(backgrounds->top->DesignSize.y, 60) << "the top takes the whole header";
    // Scrolling back from the end must switch the middle piece on again.
    backgrounds->SetOffset(0.2f);
    EXPECT_TRUE(mid->sceneObject()->activeSelf());
}

} // namespace

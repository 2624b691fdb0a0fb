// A frosted panel: the blur manager lays a blurred copy of the screen behind
// the panel's rectangle and leaves the rest of the screen sharp. Drawn by the
// GPU and read back.
#include "tests/common/Interface/ReferencePicture.h"

#include <algorithm>

#include "common/Interface/Blur/BlurManager.h"
#include "common/Interface/Controls/Sprite9.h"
#include "platform/Rendering/Graphics.h"

namespace {

using namespace Morvane::Interface;
using Engine::Color32;

constexpr int W = 160, H = 120;
// The panel, in pixels from the top-left corner.
constexpr int kX = 40, kY = 30, kW = 80, kH = 60;

class BlurRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    BlurRenderTest() : InterfaceScreenScene(W, H) {}

    // 4-pixel black and white squares under a red band, so that a blur shows as grey and pink.
    std::shared_ptr<Engine::RenderTexture> SharpScreen() {
        std::vector<Color32> px(static_cast<size_t>(W * H));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool white = ((x / 4) + (y / 4)) % 2 == 0;
                Color32 c = white ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 255);
                if (y >= 50 && y < 58) c = Color32(230, 40, 40, 255);
                px[static_cast<size_t>(y) * W + x] = c;
            }
        auto picture = std::make_shared<Engine::Texture2D>(W, H, Engine::TextureFormat::RGBA32, false);
        picture->SetPixels32(px);
        picture->Apply(false);
        auto rendered = std::make_shared<Engine::RenderTexture>(W, H, 0);
        Engine::Graphics::Blit(picture, rendered);
        return rendered;
    }

    // The largest channel difference over a square of n pixels (bottom-left origin).
    int Contrast(int x0, int y0, int n) {
        auto px = device->ReadPixels(screen, x0, y0, n, n);
        int lo = 255, hi = 0;
        for (auto& c : px) lo = std::min<int>(lo, c.g), hi = std::max<int>(hi, c.g);
        return hi - lo;
    }
};

TEST_F(BlurRenderTest, TheScreenIsBlurredBehindThePanelOnly) {
    auto blurShader = Engine::Shader::Find("Interface/BlurRect");
    auto screenShader = Engine::Shader::Find("Interface/BlurRectScreen");
    ASSERT_TRUE(blurShader && screenShader);
    auto material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
    ASSERT_TRUE(material);

    // The blur camera draws nothing itself; the panel camera draws the frame over its result.
    auto* blurCamera = TestSupport::MakeInterfaceCamera(screen, Engine::Color(0, 0, 0, 1), 0);
    auto* blur = blurCamera->sceneObject()->AddComponent<BlurManager>();
    blur->blurShader = blurShader;
    blur->screenShader = screenShader;
    blur->screenTexture = SharpScreen();
    blur->bluredRects({{float(kX), float(kY), float(kW), float(kH)}});
    auto* panelCamera = TestSupport::MakeInterfaceCamera(screen, Engine::Color(0, 0, 0, 1));
    panelCamera->SetClearFlags(Engine::CameraClearFlags::Nothing);
    panelCamera->SetDepth(1);

    auto* frame = Engine::SceneObject::Create("Panel")->AddComponent<Sprite9>();
    frame->forcedScale = 1;
    frame->DesignSize = {float(kW), float(kH)};
    frame->uv_size = {64, 64};
    frame->uv_left = 0;
    frame->uv_top = 24;
    frame->uv_width = frame->uv_height = 32;
    frame->BorderLeft = frame->BorderRight = frame->BorderTop = frame->BorderBottom = 8;
    frame->color = Engine::Color(1, 1, 1, 0.3f);
    frame->SetMaterial(material, true);
    frame->sceneObject()->transform()->SetLocalPosition({kX + kW / 2.0f - W / 2.0f, H / 2.0f - kY - kH / 2.0f, 0});
    frame->Layout(nullptr);
    player.Step(0);

    EXPECT_EQ(blur->FullBlurs(), 1);
    // Rows of the read-back run from the bottom.
    const int insideY = H - (kY + kH / 2) - 4 - 12, outsideY = 8;
    EXPECT_GE(Contrast(4, outsideY, 8), 250) << "the screen stays sharp away from the panel";
    EXPECT_GE(Contrast(kX + kW + 8, insideY, 8), 250) << "and beside it";
    EXPECT_LE(Contrast(kX + kW / 2 - 4, insideY, 8), 40) << "the squares are smoothed out behind the panel";
}

} // namespace

/*
 * Draws textured quads on the GPU and reads the pixels back to see which texel landed where. Each
 * test builds a material on the shared four-colour texture, passes a draw call to Render, and
 * samples the returned pixels well inside the expected colour areas. A distinct colour per texel
 * makes a swapped or flipped corner visible.
 */
#include "common/EngineLib/GLExt.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/Texture2D.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#include <vector>

namespace {

using namespace Engine;
using Morvane::EngineLib::GLExt;

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255);

// Quads drawn by the GPU in pixel coordinates over a 2 x 2 texture:
// red bottom-left, green bottom-right, blue top-left, white top-right.
class DrawQuadTest : public GLScene {
protected:
    DrawQuadTest() {
        Resources::AddRoot(NOCTILO_FIXTURES_DIR "/drawing");
        texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
        // Point filtering keeps the four colours unblended, so pixels can be compared exactly.
        texture->filterMode = FilterMode::Point;
        texture->SetPixel(0, 0, Color::red());
        texture->SetPixel(1, 0, Color::green());
        texture->SetPixel(0, 1, Color::blue());
        texture->SetPixel(1, 1, Color::white());
        // SetPixel edits the pixels on the CPU side; Apply uploads them for drawing.
        texture->Apply();
    }
    // Render leaves its target active, so it is released here.
    ~DrawQuadTest() override { RenderTexture::SetActive(nullptr); }

    std::shared_ptr<Material> Textured(const char* shader) {
        // The material can come back null, which is why callers assert on the result before
        // dereferencing it.
        auto m = MakeMaterial(shader, Color::white());
        if (m) m->SetMainTexture(texture);
        return m;
    }

    // Clears the target to black and runs draw with the material's pass and a pixel matrix.
    template <class Draw>
    std::vector<Color32> Render(Material& material, Draw draw) {
        // The target must be active before the clear, and the pass set before draw, since the quad
        // is drawn with whichever pass is current.
        RenderTexture::SetActive(target);
        GL::Clear(true, true, Color(0, 0, 0, 1));
        EXPECT_TRUE(material.SetPass(0));
        // Push and pop keep the pixel matrix from leaking into a later Render call.
        GL::PushMatrix();
        GL::LoadPixelMatrix();
        draw();
        GL::PopMatrix();
        return device->ReadPixels(target, 0, 0, kSize, kSize);
    }

    // Pixels are stored row by row, with y counted from the bottom.
    static Color32 At(const std::vector<Color32>& px, int x, int y) { return px[static_cast<size_t>(y) * kSize + x]; }

    std::shared_ptr<Texture2D> texture;
};

TEST_F(DrawQuadTest, SourceRectangleCornersLandOnTheDestinationCorners) {
    auto material = Textured("Unlit/Transparent");
    ASSERT_TRUE(material);
    // The right column of the texture over the left half of the target.
    auto px = Render(*material, [] { GLExt::DrawQuad(Rect(0.5f, 0, 0.5f, 1), Rect(0, 0, 32, 64)); });
    // The source covers u from 0.5 to 1, so green lies below white. The quad ends at x = 32, and x
    // = 48 keeps the clear colour.
    EXPECT_EQ(At(px, 16, 16), kGreen);
    EXPECT_EQ(At(px, 16, 48), kWhite);
    EXPECT_EQ(At(px, 48, 32), kBlack);
}

TEST_F(DrawQuadTest, WholeTextureVariantMatchesTheUnitSourceRectangle) {
    auto material = Textured("Unlit/Transparent");
    ASSERT_TRUE(material);
    // Covers x from 8 to 56 and y from 4 to 44, so the colours meet at x = 32 and y = 24. The
    // samples lie two pixels inside the corners, and (4, 2) lies outside.
    const Rect destination(8, 4, 48, 40);
    auto whole = Render(*material, [&] { GLExt::DrawQuad(destination); });
    auto unit = Render(*material, [&] { GLExt::DrawQuad(Rect(0, 0, 1, 1), destination); });
    EXPECT_EQ(whole, unit);
    EXPECT_EQ(At(whole, 10, 6), kRed);
    EXPECT_EQ(At(whole, 54, 6), kGreen);
    EXPECT_EQ(At(whole, 10, 42), kBlue);
    EXPECT_EQ(At(whole, 54, 42), kWhite);
    EXPECT_EQ(At(whole, 4, 2), kBlack);
}

TEST_F(DrawQuadTest, TwoTextureVariantFeedsTheSecondRectangleToUnitOne) {
    auto first = Textured("Unlit/Transparent");
    auto second = Textured("Test/SecondUV");
    ASSERT_TRUE(first && second);
    // Unit 0 sees only the red texel, unit 1 the top row.
    auto draw = [] { GLExt::DrawQuad(Rect(0, 0, 0.5f, 0.5f), Rect(0, 0.5f, 1, 0.5f), Rect(0, 0, 64, 64)); };
    // Both passes draw the same quad with the same texture, so a difference in colour can come
    // only from the coordinates the shader reads.
    auto unit0 = Render(*first, draw);
    EXPECT_EQ(At(unit0, 16, 32), kRed);
    EXPECT_EQ(At(unit0, 48, 32), kRed);
    auto unit1 = Render(*second, draw);
    // The second rectangle spans the full width but only the upper half, giving blue on the left
    // and white on the right.
    EXPECT_EQ(At(unit1, 16, 32), kBlue);
    EXPECT_EQ(At(unit1, 48, 32), kWhite);
}

} // namespace

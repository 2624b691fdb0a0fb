/*
 * Draws four strings in different scripts through TextMesh components into one small render target
 * and reads the pixels back. All four meshes share a single Font at size 12, and one player step
 * draws them together. Each mesh's own bounds, moved by its object's position, give the box where
 * its ink may fall, so the test checks layout and drawing against each other.
 */
#include "../Rendering/OpenGL/GLTestScene.h"
#include "TextTestUtil.h"

#include "platform/Rendering/Mesh.h"
#include "platform/Text/TextMesh.h"

using namespace Engine;

namespace {

class TextRenderTest : public GLScene {};

// Each script on its own row of a 64 x 64 target: ink inside each row's glyph
// boxes, nothing anywhere outside them.
TEST_F(TextRenderTest, TextMeshesDrawTheirGlyphs) {
    FontCatalog::ResetForTests();
    auto dejavu = SystemFont("DejaVuSans.ttf");
    if (!dejavu || !SystemFont("NotoSansArabic-Regular.ttf") || !SystemFont("NotoSansCJK-Regular.ttc"))
        GTEST_SKIP() << "system fonts missing";
    auto font = std::make_shared<Font>(std::vector<FontFile>{*dejavu}, 12);
    MakeCamera();
    struct Row {
        const char* name;
        const char* text;
    };
    const Row rows[] = {{"Latin", "Sky"},
                        {"Cyrillic", "\xD0\x96\xD0\xB4"},
                        {"Arabic", "\xEF\xBB\xA3\xEF\xBA\xAE"}, // initial meem, final reh
                        {"Japanese", "\xE6\x97\xA5\xE3\x81\x82"}};
    std::vector<TextMesh*> meshes;
    for (int i = 0; i < 4; ++i) {
        auto* o = SceneObject::Create(rows[i].name);
        // Row origins lie at y = 4, 19, 34 and 49, so the top row still has 15 pixels below the
        // edge at 64. The box arithmetic below repeats these offsets and takes one world unit as
        // one pixel; change both together.
        o->transform()->SetPosition({4.0f, 4.0f + 15.0f * i, 0});
        auto* t = o->AddComponent<TextMesh>();
        t->SetFont(font);
        t->SetFontSize(12);
        t->SetCharacterSize(10);
        t->SetAnchor(TextAnchor::LowerLeft);
        t->SetText(rows[i].text);
        meshes.push_back(t);
    }
    player.Step();
    auto px = device->ReadPixels(target, 0, 0, kSize, kSize);
    ASSERT_EQ(px.size(), size_t(kSize * kSize));
    std::vector<bool> inside(px.size(), false);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].name);
        auto b = meshes[i]->mesh()->bounds();
        // Rounding outwards keeps partly covered edge pixels inside the box: a left edge at 4.3
        // becomes 4 and a right edge at 20.2 becomes 21.
        int x0 = int(std::floor(4 + b.min().x)), x1 = int(std::ceil(4 + b.max().x));
        int y0 = int(std::floor(4 + 15 * i + b.min().y)), y1 = int(std::ceil(4 + 15 * i + b.max().y));
        ASSERT_GT(x1 - x0, 4);
        ASSERT_GT(y1 - y0, 4);
        int lit = 0, area = 0;
        for (int y = std::max(0, y0); y < std::min(kSize, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kSize, x1); ++x) {
                inside[size_t(y) * kSize + x] = true;
                ++area;
                lit += px[size_t(y) * kSize + x].r > 64;
            }
        // For a box of 10 x 12 pixels the area is 120, so between 16 and 119 pixels must be lit.
        EXPECT_GT(lit, area / 8);
        EXPECT_LT(lit, area); // glyph shapes, not filled boxes
    }
    // The limit here is 8 instead of 64, so even faint ink outside the boxes counts.
    int stray = 0;
    for (size_t i = 0; i < px.size(); ++i)
        if (!inside[i] && px[i].r > 8) ++stray;
    EXPECT_EQ(stray, 0);
}

} // namespace

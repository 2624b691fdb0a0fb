/*
 * Checks the mesh that TextMesh builds from a string against the metrics of the font it uses. Make
 * creates a text object with the fixture's font, and Info reads the same glyphs' CharacterInfo,
 * from which the tests work out expected corners, UVs and line positions. Each visible glyph adds
 * four vertices in text order, so quad n starts at vertex 4n, which is how the tests pick out
 * single letters.
 */
#include "TextTestUtil.h"

#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Text/TextMesh.h"

#include <cstdlib>

using namespace Engine;

namespace {

class TextMeshTest : public FontTestBase {
protected:
    void SetUp() override {
        FontTestBase::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to check for
        // it before going on.
        if (IsSkipped()) return;
        // A value already in the environment is kept. It has to be in place before the resources
        // are reset and used.
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Resources::Reset();
        Shader::ResetForTests();
    }
    // Character size 10 makes one unit equal one pixel, so mesh positions can be compared with
    // glyph metrics without scaling.
    TextMesh* Make(const char* text, int fontSize = 20) {
        auto* o = SceneObject::Create("Text");
        auto* t = o->AddComponent<TextMesh>();
        t->SetFont(font);
        t->SetFontSize(fontSize);
        t->SetCharacterSize(10);
        t->SetText(text);
        return t;
    }
    CharacterInfo Info(char32_t c, int size = 20) {
        CharacterInfo ci;
        // An EXPECT is used because the ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(font->GetCharacterInfo(c, ci, size));
        return ci;
    }
    HeadlessPlayer player;
};

TEST_F(TextMeshTest, OneQuadPerVisibleGlyphWithAtlasUVsAndColour) {
    TextMesh* t = Make("Ab c");
    t->SetColor(Color(1, 0.5f, 0.25f, 1));
    auto mesh = t->mesh();
    // The space adds no quad, so four characters give 3 quads, 12 vertices and 18 triangle
    // indices.
    EXPECT_EQ(t->quadCount(), 3);
    ASSERT_EQ(mesh->vertexCount(), 12);
    EXPECT_EQ(mesh->triangles().size(), 18u);
    EXPECT_EQ(t->GetComponent<MeshFilter>()->sharedMesh(), mesh);
    // Corner order of each quad: top-left, top-right, bottom-right, bottom-left.
    CharacterInfo a = Info(U'A');
    EXPECT_EQ(mesh->uv()[0], a.uvTopLeft);
    EXPECT_EQ(mesh->uv()[2], a.uvBottomRight);
    EXPECT_NEAR(mesh->vertices()[1].x - mesh->vertices()[0].x, a.glyphWidth(), 1e-4);
    EXPECT_NEAR(mesh->vertices()[0].y - mesh->vertices()[3].y, a.glyphHeight(), 1e-4);
    CharacterInfo c = Info(U'c');
    // Vertex 8 begins the third quad, which is the c because the space was left out.
    EXPECT_EQ(mesh->uv()[8], c.uvTopLeft);
    for (Color col : mesh->colors()) EXPECT_EQ(Color32(col), Color32(Color(1, 0.5f, 0.25f, 1)));
    // The font's material draws the atlas.
    auto material = t->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->mainTexture(), font->texture());
}

TEST_F(TextMeshTest, CharacterSizeTenIsOneUnitPerPixel) {
    TextMesh* t = Make("Hello");
    float w10 = t->mesh()->bounds().size().x;
    t->SetCharacterSize(20);
    float w20 = t->mesh()->bounds().size().x;
    EXPECT_NEAR(w20, 2 * w10, 1e-3);
    CharacterInfo h = Info(U'H'), o = Info(U'o');
    float pen = float(Info(U'H').advance + Info(U'e').advance + 2 * Info(U'l').advance);
    // The advances of H, e, l and l put the pen where the o starts. The bounds run from the left
    // ink edge of the H to the right ink edge of the o, hence the two corrections.
    EXPECT_NEAR(w10, pen + o.maxX - h.minX, 1e-3);
}

TEST_F(TextMeshTest, AnchorPlacesTheBlockAroundTheOrigin) {
    TextMesh* t = Make("HHHH\nHHHH");
    const float lh = font->LineHeight(20);
    struct Case {
        TextAnchor anchor;
        float left, top; // of the text block
    };
    t->SetAnchor(TextAnchor::UpperLeft);
    // The bounds cover only ink. Adding the gap before the first H and the one after the last
    // gives the full advance width, which is what the anchors work with.
    float w = t->mesh()->bounds().size().x + Info(U'H').minX + (Info(U'H').advance - Info(U'H').maxX);
    // The block is two lines tall, so its top lies 0, 1 or 2 line heights above the origin for the
    // upper, middle and lower anchors.
    for (const auto& c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, -w / 2, lh},
                          Case{TextAnchor::LowerRight, -w, 2 * lh}, Case{TextAnchor::MiddleLeft, 0, lh}}) {
        t->SetAnchor(c.anchor);
        auto b = t->mesh()->bounds();
        EXPECT_NEAR(b.min().x, c.left + Info(U'H').minX, 1e-3) << int(c.anchor);
        // The first line's H stands on the baseline one ascent below the top.
        EXPECT_NEAR(b.max().y, c.top - font->Ascent(20) + Info(U'H').maxY, 1e-3) << int(c.anchor);
    }
}

TEST_F(TextMeshTest, AlignmentAndLineSpacingPlaceTheLines) {
    TextMesh* t = Make("H\nHHH");
    t->SetAlignment(TextAlignment::Right);
    t->SetLineSpacing(1.5f);
    auto mesh = t->mesh();
    ASSERT_EQ(t->quadCount(), 4);
    const auto& v = mesh->vertices();
    // Right-aligned: the single H sits over the last H of the second line.
    EXPECT_NEAR(v[0].x, v[12].x, 1e-4);
    // Vertex 4 starts the first H of the second line, so this difference is the distance between
    // the two baselines.
    EXPECT_NEAR(v[0].y - v[4].y, 1.5f * font->LineHeight(20), 1e-3);
    t->SetAlignment(TextAlignment::Center);
    // Centred, the single H lines up with the middle one of three, which is the third quad and
    // starts at vertex 8.
    EXPECT_NEAR(t->mesh()->vertices()[0].x, t->mesh()->vertices()[8].x, 1e-4);
}

TEST_F(TextMeshTest, RichTextTagsSetColourAndStyleAndAreNotDrawn) {
    TextMesh* t = Make("a<color=#00ff0080>b</color><b>c</b>");
    auto mesh = t->mesh();
    ASSERT_EQ(t->quadCount(), 3);
    EXPECT_EQ(Color32(mesh->colors()[0]), Color32(Color::white()));
    // The last two digits of the tag are alpha: hex 80 is 128.
    EXPECT_EQ(Color32(mesh->colors()[4]), Color32(0, 255, 0, 128));
    CharacterInfo bold;
    ASSERT_TRUE(font->GetCharacterInfo(U'c', bold, 20, FontStyle::Bold));
    EXPECT_EQ(mesh->uv()[8], bold.uvTopLeft);
    t->SetRichText(false);
    // With rich text off the tags are drawn as text. The string has no spaces, so each character
    // gives a quad.
    EXPECT_EQ(t->quadCount(), int(std::string("a<color=#00ff0080>b</color><b>c</b>").size()));
}

TEST_F(TextMeshTest, MeshFollowsTheAtlasWhenItIsRebuilt) {
    TextMesh* t = Make("Aq");
    auto mesh = t->mesh();
    const int width = font->texture()->width();
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c) many.push_back(c);
    font->RequestCharactersInTexture(many, 48);
    ASSERT_NE(font->texture()->width() * font->texture()->height(), width * width);
    // Rebuilt at once, without waiting for the next frame.
    EXPECT_EQ(mesh->uv()[0], Info(U'A').uvTopLeft);
    EXPECT_EQ(mesh->uv()[6], Info(U'q').uvBottomRight);
}

TEST_F(TextMeshTest, NoFontOrEmptyTextGivesAnEmptyMesh) {
    auto* o = SceneObject::Create("Empty");
    auto* t = o->AddComponent<TextMesh>();
    t->SetText("abc");
    // Text without a font gives no geometry rather than an error.
    EXPECT_EQ(t->mesh()->vertexCount(), 0);
    t->SetFont(font);
    t->SetText("");
    EXPECT_EQ(t->mesh()->vertexCount(), 0);
    t->SetText("\xFF");
    EXPECT_EQ(t->quadCount(), 1); // the replacement character
}

} // namespace

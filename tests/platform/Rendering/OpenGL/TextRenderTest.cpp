/*
 * Follows text from font to screen: glyphs of four scripts drawn through TextMesh, the mesh that
 * markup produces, fallback fonts, the glyph atlas, and the measuring and cursor functions of
 * TextStyle. The drawing test compares lit pixels with the box that CalcSize gives, so layout and
 * rendering are held to the same size. The markup test works on the mesh alone, at four vertices
 * per glyph. In the atlas tests characters are requested at a size before their metrics are read.
 */
#include "GLTestScene.h"

#include "platform/Rendering/Texture2D.h"
#include "platform/Text/Font.h"
#include "platform/Text/FontCatalog.h"
#include "platform/Text/TextMesh.h"
#include "platform/Text/TextStyle.h"
#include "platform/Text/Utf16.h"

#include <cmath>

using namespace Engine;

namespace {

class TextRender : public GLScene {};

// Each script's text drawn at 24 px, one unit per pixel, from the bottom-left.
TEST_F(TextRender, GlyphsOfEachScriptCoverWhereTheyShould) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    target = std::make_shared<RenderTexture>(160, 48, 24);
    // Orthographic size is half the view height, so 24 shows 48 units on 48 pixels. With the
    // camera centred at (80, 24), world (0, 0) falls on the bottom-left pixel.
    MakeCamera()->SetOrthographicSize(24);
    auto* cam = Camera::allCameras()[0];
    cam->transform()->SetPosition({80, 24, -10});
    struct Case {
        const char* script;
        const char* text;
    };
    for (Case c : {Case{"Latin", "Agé"}, Case{"Cyrillic", "Жди"}, Case{"Arabic", "سلام"}, Case{"Japanese", "日本語"}}) {
        auto* o = SceneObject::Create(c.script);
        o->transform()->SetPosition({8, 8, 0});
        auto* text = o->AddComponent<TextMesh>();
        text->SetCharacterSize(10);
        text->SetFontSize(24);
        text->SetAnchor(TextAnchor::LowerLeft);
        text->SetFont(font);
        text->SetText(c.text);
        player.Step();
        TextStyle m;
        m.font = font;
        m.fontSize = 24;
        Vector2 size = m.CalcSize(TextContent(c.text));
        auto px = device->ReadPixels(target, 0, 0, 160, 48);
        int inside = 0, outside = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 160; ++x) {
                bool lit = px[size_t(y) * 160 + x].r > 40;
                // The box starts at the text's position (8, 8) and has 2 pixels of slack on each
                // side. A measured size of 50 by 28 would accept x from 6 to 59 and y from 6 to
                // 37.
                bool inBox = x >= 8 - 2 && x < 8 + size.x + 2 && y >= 8 - 2 && y < 8 + size.y + 2;
                (inBox ? inside : outside) += lit;
            }
        EXPECT_GT(inside, 40) << c.script;
        EXPECT_EQ(outside, 0) << c.script;
        // Removed before the next script, which is drawn at the same place and would otherwise mix
        // with this one.
        Object::DestroyImmediate(o);
    }
}

TEST_F(TextRender, RichTextColoursAndSizesGlyphs) {
    auto* o = SceneObject::Create("Text");
    auto* text = o->AddComponent<TextMesh>();
    text->SetFont(Font::Default());
    text->SetFontSize(20);
    struct Case {
        const char* markup;
        size_t quads;
    };
    // Each drawn character is one quad. Recognised markup takes none, even when it is left
    // unclosed, while an unknown tag or a bad colour stays as plain text: "<color=nonsense>" is 16
    // characters, so with the A it makes 17 quads.
    for (Case c : {Case{"<b>A</b>", 1}, Case{"<x>A", 4}, Case{"<size=40>A</size>A", 2}, Case{"<color=#00ff00>A", 1},
                   Case{"<color=nonsense>A", 17}}) {
        text->SetText(c.markup);
        EXPECT_EQ(text->mesh()->vertexCount(), int(c.quads * 4)) << c.markup;
    }
    text->SetText("<color=#ff000080>A</color>A");
    ASSERT_EQ(text->mesh()->vertexCount(), 8);
    // Vertices 0 and 4 begin the first and the second glyph. Hex 80 is alpha 128, and the closing
    // tag brings back white.
    EXPECT_EQ(Color32(text->mesh()->colors()[0]), Color32(255, 0, 0, 128));
    EXPECT_EQ(Color32(text->mesh()->colors()[4]), Color32(255, 255, 255, 255));
    text->SetText("<size=40>A</size>A");
    const auto& v = text->mesh()->vertices();
    // Vertices 0 and 3 lie on the top and bottom edges of a quad, so their difference is the
    // glyph's height. Size 40 against the mesh's 20 doubles it; the factor 1.5 leaves room for
    // rounding.
    EXPECT_GT(v[0].y - v[3].y, 1.5f * (v[4].y - v[7].y)) << "the first A is twice the size";
    text->SetRichText(false);
    text->SetText("<b>A</b>");
    // With rich text off the tags are drawn too: 3 characters, the A and 4 more make 8 quads.
    EXPECT_EQ(text->mesh()->vertexCount(), 8 * 4);
}

TEST(Font, FallbacksSupplyMissingGlyphs) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    for (char32_t ch : {U'A', U'Ж', U'س', U'日', U'°'}) EXPECT_TRUE(font->HasCharacter(ch)) << uint32_t(ch);
    auto alone = Font::FromFile(FontCatalog::FindFamily("DejaVu Sans")->path);
    // With its fallbacks emptied the font answers from its own file, which lacks this character.
    alone->SetFallbacks({});
    EXPECT_FALSE(alone->HasCharacter(U'日'));
}

TEST(Font, GlyphMetricsAndAtlasCoordinatesAgree) {
    auto font = Font::FromFile(FontCatalog::FindFamily("DejaVu Sans")->path);
    ASSERT_TRUE(font);
    font->RequestCharactersInTexture("Hg", 32);
    CharacterInfo h, g;
    ASSERT_TRUE(font->GetCharacterInfo(U'H', h, 32));
    ASSERT_TRUE(font->GetCharacterInfo(U'g', g, 32));
    CharacterInfo other;
    EXPECT_FALSE(font->GetCharacterInfo(U'H', other, 20)) << "not requested at 20";
    EXPECT_EQ(h.minY, 0); // H sits on the baseline
    EXPECT_LT(g.minY, 0); // g descends below it
    EXPECT_GT(h.maxY, 20);
    EXPECT_GT(h.advance, h.glyphWidth() - 1);
    // The atlas holds the glyph's coverage inside its rectangle.
    const auto& tex = *font->texture();
    // UVs are fractions of the atlas, so multiplying by its size gives texels: 0.25 across a
    // 256-wide atlas is texel 64.
    int x0 = int(h.uvBottomLeft.x * tex.width()), y0 = int(h.uvBottomLeft.y * tex.height());
    EXPECT_EQ(int(std::lround((h.uvTopRight.x - h.uvBottomLeft.x) * tex.width())), h.glyphWidth());
    int lit = 0;
    for (int y = y0; y < y0 + h.glyphHeight(); ++y)
        for (int x = x0; x < x0 + h.glyphWidth(); ++x) lit += tex.GetPixel(x, y).a > 0.5f;
    // Asks for more than four covered texels per row on average, which the two stems of the H
    // supply.
    EXPECT_GT(lit, h.glyphHeight() * 4);
}

TEST(Font, AtlasGrowthFiresTheRebuiltEvent) {
    auto font = Font::FromFile(FontCatalog::FindFileNamed("NotoSansCJK-Regular.ttc")->path);
    ASSERT_TRUE(font);
    std::vector<Font*> fired;
    // The event is static and the listener refers to a local vector, so it has to be removed
    // before the test ends.
    int id = Font::textureRebuilt().Add([&](Font* f) { fired.push_back(f); });
    font->RequestCharactersInTexture("abc", 16);
    EXPECT_TRUE(fired.empty());
    std::string many;
    // 400 different characters at 40 px need roughly 400 * 40 * 40 = 640,000 texels, far more than
    // 256 * 256 = 65,536, so the atlas has to grow.
    for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) Utf16::AppendUtf8(many, c);
    font->RequestCharactersInTexture(many, 40);
    Font::textureRebuilt().Remove(id);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired[0], font.get());
    EXPECT_GT(font->texture()->width() * font->texture()->height(), 256 * 256);
    // Earlier glyphs were placed again and are still readable.
    CharacterInfo a;
    ASSERT_TRUE(font->GetCharacterInfo(U'a', a, 16));
    EXPECT_LE(a.uvTopRight.x, 1.0f);
    EXPECT_LE(a.uvTopRight.y, 1.0f);
}

TEST(TextStyle, SizesHeightsAndCursorPositions) {
    TextStyle m;
    m.font = Font::Default();
    m.fontSize = 20;
    const float line = m.lineHeight();
    ASSERT_GT(line, 0.0f);
    Vector2 one = m.CalcSize(TextContent("ab ab"));
    EXPECT_FLOAT_EQ(one.y, line);
    EXPECT_FLOAT_EQ(m.CalcSize(TextContent("ab ab\nx")).y, 2 * line);
    Vector2 ab = m.CalcSize(TextContent("ab"));
    m.wordWrap = true;
    // Wrapping at a width that holds "ab " but not "ab ab" gives two lines.
    EXPECT_FLOAT_EQ(m.CalcHeight(TextContent("ab ab"), one.x - 1), 2 * line);
    EXPECT_FLOAT_EQ(m.CalcHeight(TextContent("ab ab"), one.x + 1), line);
    // One unit narrower than the unwrapped text, which forces the wrap. The origin (10, 100) is
    // part of every cursor position returned.
    Rect r(10, 100, one.x - 1, 200);
    TextContent content("ab ab");
    // Before "b" of the first word; at the wrap (index 3) the cursor is on line 2.
    EXPECT_FLOAT_EQ(m.GetCursorPixelPosition(r, content, 0).x, 10);
    EXPECT_FLOAT_EQ(m.GetCursorPixelPosition(r, content, 3).x, 10);
    EXPECT_FLOAT_EQ(m.GetCursorPixelPosition(r, content, 3).y, 100 + line);
    // Index 5 is the end of the text. The second line holds "ab", so the cursor stands one "ab"
    // width from the left edge.
    EXPECT_FLOAT_EQ(m.GetCursorPixelPosition(r, content, 5).x, 10 + ab.x);
    EXPECT_FLOAT_EQ(m.GetCursorPixelPosition(r, content, 2).y, 100);
}

} // namespace

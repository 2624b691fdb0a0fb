// The label hands its laid-out lines to a text mesh on a child node; what the
// mesh draws must be what the label measured, in every script the app shows.
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/platform/Text/TextTestUtil.h"

#include "common/AssetLocations.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/Bidirectional/BidiConvert.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Text/Font.h"
#include "platform/Text/TextLayout.h"
#include "platform/Text/TextMesh.h"
#include "platform/Text/Utf16.h"
#include "platform/Text/Utf8.h"

using Morvane::Interface::SpriteText;

namespace {

class SpriteTextMeshTest : public TestSupport::InterfaceTest {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests can use font without
    // checking it.
    void SetUp() override {
        font = Engine::Font::Default();
        if (!font || !font->HasCharacter(U'a')) GTEST_SKIP() << "no system font";
    }
    SpriteText* Label(Engine::Vector2 design, float scale = 1) {
        auto* t = Make<SpriteText>("Label", nullptr, design);
        // The scale is the number of pixels per design unit. Sizes set on the label are in design
        // units, those of the mesh in pixels.
        t->forcedScale = scale;
        t->font.font = font;
        return t;
    }
    // The layout the text mesh draws from.
    Engine::TextLayout MeshLayout(Engine::TextMesh& mesh) {
        // Takes font, size and tag handling from the mesh itself, so the result describes what is
        // drawn and not what the label believes it asked for.
        Engine::TextLayout::Settings s;
        s.font = mesh.font().get();
        s.fontSize = mesh.fontSize();
        s.richText = mesh.richText();
        return Engine::TextLayout::Build(Engine::Utf8::Decode(mesh.text()), s);
    }
    std::shared_ptr<Engine::Font> font;
};

TEST_F(SpriteTextMeshTest, ASingleLetterDrawsOneGlyphOnTheChildNode) {
    SpriteText* t = Label({40, 20}, 2);
    t->BaseCharacterSize(12.5f);
    t->Text("N");
    t->Layout(nullptr);
    // The child node is named after the label, with "MeshObject" added.
    Engine::SceneObject* node = t->sceneObject()->Find("LabelMeshObject");
    ASSERT_NE(node, nullptr);
    auto* mesh = node->GetComponent<Engine::TextMesh>();
    ASSERT_EQ(mesh, t->TextMesh());
    EXPECT_EQ(mesh->text(), "N");
    EXPECT_EQ(mesh->fontSize(), 25); // floor(12.5 x 2)
    EXPECT_EQ(mesh->characterSize(), 10);
    EXPECT_EQ(mesh->anchor(), Engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(mesh->quadCount(), 1);
    EXPECT_EQ(mesh->font(), font);
    // The label is 40 design units wide, 80 px at scale 2, and its origin is the centre.
    EXPECT_EQ(node->transform()->localPosition().x, -40); // left edge of the 80-px label
    EXPECT_GT(mesh->mesh()->vertexCount(), 0);
}

TEST_F(SpriteTextMeshTest, AlignmentMovesTheMeshNodeAndAnchor) {
    const struct {
        SpriteText::HorizontalAlignment alignment;
        float x;
        Engine::TextAnchor anchor;
    } cases[] = {{SpriteText::HorizontalAlignment::Left, -30, Engine::TextAnchor::MiddleLeft},
                 {SpriteText::HorizontalAlignment::Center, 0, Engine::TextAnchor::MiddleCenter},
                 {SpriteText::HorizontalAlignment::Right, 30, Engine::TextAnchor::MiddleRight}};
    // The node moves to the edge or centre that the text starts from, and the anchor changes with
    // it. If only one of them changed, the text would be off by up to the label's width.
    for (auto& c : cases) {
        SpriteText* t = Label({60, 20});
        t->horizontalAlignment = c.alignment;
        t->Text("East");
        t->Layout(nullptr);
        EXPECT_EQ(t->TextMesh()->transform()->localPosition().x, c.x);
        EXPECT_EQ(t->TextMesh()->anchor(), c.anchor);
        EXPECT_EQ(t->TextMesh()->quadCount(), 4);
    }
}

TEST_F(SpriteTextMeshTest, MeshColourFollowsTheFinalAlphaAndUpdatesAreAnnounced) {
    auto* parent = Make<Morvane::Interface::Control>("Parent", nullptr, {100, 100});
    parent->alpha = 0.5f;
    auto* t = Make<SpriteText>("Label", parent->sceneObject(), {60, 20});
    t->font.font = font;
    // Half of the label's own alpha and half of the parent's give the 0.25 checked below; the red
    // channel is not dimmed.
    t->color = Engine::Color(1, 0, 0, 0.5f);
    int updates = 0;
    t->OnUpdateMesh.Add([&] { ++updates; });
    t->Text("Sun");
    parent->Layout(nullptr);
    // At least one, because the first layout may update the mesh more than once; only the second
    // layout has an exact count.
    EXPECT_GE(updates, 1);
    EXPECT_FLOAT_EQ(t->TextMesh()->color().a, 0.25f);
    EXPECT_FLOAT_EQ(t->TextMesh()->color().r, 1);
    int before = updates;
    parent->Layout(nullptr); // nothing changed: no new layout, no mesh update
    EXPECT_EQ(updates, before);
}

TEST_F(SpriteTextMeshTest, AnExplicitTextMaterialFollowsTheAlphaAndSurvivesAFontChange) {
    SpriteText* t = Label({60, 20});
    auto shader = Engine::Shader::Find("Unlit/Text");
    ASSERT_TRUE(shader);
    auto material = std::make_shared<Engine::Material>(shader);
    // Set before the first layout, so the layout has to keep this material while it assigns the
    // font to the mesh.
    t->TextMaterial(material);
    EXPECT_FALSE(t->explicitAlpha); // the shader has no "_Alpha"
    EXPECT_TRUE(t->hasTextMaterial);
    t->Text("Moon");
    t->Layout(nullptr);
    auto shown = t->TextMaterial();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, font->material()); // a copy of the set material, on the font's atlas
    EXPECT_EQ(shown->shader(), shader);
    // The glyph quads carry uv coordinates of the font's atlas, so another texture would show the
    // wrong pixels.
    EXPECT_EQ(shown->mainTexture(), font->texture());
}

// English, Russian, Japanese and Arabic (which the label joins and puts in display
// order): the mesh shows as many lines as the label counted, and as wide.
TEST_F(SpriteTextMeshTest, MeshLinesAndWidthMatchTheLabelInFourScripts) {
    // The Arabic and Japanese texts need glyphs that the default font may lack, so the test runs
    // only where both fonts are installed.
    if (!SystemFont("NotoSansArabic-Regular.ttf") || !SystemFont("NotoSansCJK-Regular.ttc"))
        GTEST_SKIP() << "system fonts missing";
    // The path must be set before the converter is created, and an instance left from an earlier
    // test is dropped first so that a new one is made with this path. Once it exists, the path is
    // put back for other tests.
    Morvane::AssetLocations::SetStreamingAssetsPath(NOCTILO_GENERATED_STREAMING_ASSETS);
    Morvane::BidiConvert::ResetInstance();
    auto* bidi = Morvane::BidiConvert::Instance();
    Morvane::AssetLocations::Reset();
    ASSERT_NE(bidi, nullptr);
    const std::string arabic(
        "\xd8\xa7\xd9\x84\xd8\xb3\xd9\x85\xd8\xa7\xd8\xa1 \xd8\xb5\xd8\xa7\xd9\x81\xd9\x8a\xd8\xa9 "
        "\xd8\xa7\xd9\x84\xd9\x84\xd9\x8a\xd9\x84\xd8\xa9 \xd9\x88\xd8\xa7\xd9\x84\xd9\x86\xd8\xac\xd9\x88"
        "\xd9\x85 \xd9\x84\xd8\xa7\xd9\x85\xd8\xb9\xd8\xa9 \xd9\x81\xd9\x8a \xd9\x83\xd9\x84 "
        "\xd9\x85\xd9\x83\xd8\xa7\xd9\x86");
    const std::string texts[] = {
        "The quick brown fox jumps over the lazy dog and keeps on running far",
        "Съешь же ещё этих мягких французских булок да выпей чаю",
        "今夜は空が澄んでいて、たくさんの星と月がよく見えます。オリオン座も見えるでしょう。",
        arabic,
    };
    for (const std::string& text : texts) {
        // At scale 2 the width of 150 design units is 300 px and the character size of 8 becomes
        // 16, which is why label values are doubled below before they are compared with the mesh.
        SpriteText* t = Label({150, 200}, 2);
        t->multiline = true;
        t->BaseCharacterSize(8);
        t->Text(text);
        t->Layout(nullptr);
        Engine::TextMesh* mesh = t->TextMesh();
        ASSERT_EQ(mesh->text(), t->DisplayString());
        Engine::TextLayout shown = MeshLayout(*mesh);
        const float lineHeight = shown.lineHeight * mesh->lineSpacing();
        // Converts the label's height to pixels and divides by the line height of the drawn
        // layout, including the mesh's line spacing. Rounding absorbs float error.
        const int labelLines = static_cast<int>(std::lround(t->_realTextHeight * 2 / lineHeight));
        // A text that fits on one line would not test the wrapping at all.
        EXPECT_GT(labelLines, 1) << text;
        EXPECT_EQ(static_cast<int>(shown.lines.size()), labelLines) << text;
        EXPECT_NEAR(shown.width(), t->_realTextWidth * 2, 1) << text;
        // One pixel of tolerance over the 300 px width.
        EXPECT_LE(shown.width(), 301) << text;
        // Every character but the inserted line feeds and spaces is drawn.
        std::u32string drawn = Engine::Utf8::Decode(mesh->text());
        int visible = 0;
        // White space yields no quads, and 0x3000 is the wide space of Japanese text. Counting the
        // displayed text, not the source, allows for Arabic letters that were joined into fewer
        // characters.
        for (char32_t c : drawn) visible += c != U'\n' && c != U' ' && c != 0x3000;
        EXPECT_EQ(mesh->quadCount(), visible) << text;
    }
}

} // namespace

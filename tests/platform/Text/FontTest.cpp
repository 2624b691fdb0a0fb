/*
 * Checks fonts from character request to atlas pixels: a test requests characters at a pixel size
 * and style, reads their CharacterInfo back, and compares the metrics, the UV rectangles and the
 * summed ink with each other. Other tests cover which file supplies a glyph, how the atlas grows,
 * and how fonts are found by family name or loaded as resources. A lookup succeeds only for a size
 * that was requested, so the request has to come first. The rebuild event and the fallback list
 * are static and shared by all fonts, so handlers are removed again within the test.
 */
#include "TextTestUtil.h"

#include "../TempFolder.h"
#include "platform/Resources/Resources.h"

#include "platform/Text/Utf8.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

class FontTest : public FontTestBase {};

TEST_F(FontTest, GlyphsOfEveryScriptHaveMetricsAndInkInTheAtlas) {
    struct Case {
        const char* name;
        char32_t codePoint;
    };
    // Arabic comes as presentation forms (the app joins letters itself): initial meem, final alef.
    const Case cases[] = {{"Latin", U'A'},         {"Latin", U'g'},        {"Cyrillic", U'\u0416'},
                          {"Cyrillic", U'\u044F'}, {"Arabic", U'\uFEE3'},  {"Arabic", U'\uFE8E'},
                          {"Japanese", U'\u3042'}, {"Japanese", U'\u65E5'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rasterises the glyph at 32 pixels; the lookup below has to name the same size to find
        // it.
        font->RequestCharactersInTexture(std::u32string(1, c.codePoint), 32);
        CharacterInfo ci;
        ASSERT_TRUE(font->GetCharacterInfo(c.codePoint, ci, 32));
        EXPECT_EQ(ci.index, c.codePoint);
        EXPECT_EQ(ci.size, 32);
        EXPECT_GT(ci.advance, 4);
        // The upper bound is twice the pixel size of 32, loose enough for full-width Japanese
        // glyphs as well as narrow letters.
        EXPECT_LT(ci.advance, 64);
        EXPECT_GT(ci.glyphWidth(), 2);
        EXPECT_GT(ci.glyphHeight(), 2);
        EXPECT_GT(ci.maxY, 0); // above the baseline
        // The UV rectangle spans exactly the glyph's pixels in the atlas.
        const auto& tex = *font->texture();
        // UVs are fractions of the atlas, so multiplying by its size gives pixels back: a UV span
        // of 0.0625 in an atlas 256 wide is a glyph 16 pixels wide.
        EXPECT_NEAR((ci.uvTopRight.x - ci.uvBottomLeft.x) * tex.width(), ci.glyphWidth(), 1e-3);
        EXPECT_NEAR((ci.uvTopRight.y - ci.uvBottomLeft.y) * tex.height(), ci.glyphHeight(), 1e-3);
        EXPECT_EQ(ci.uvTopLeft.x, ci.uvBottomLeft.x);
        EXPECT_EQ(ci.uvBottomRight.y, ci.uvBottomLeft.y);
        // Real ink: at least a tenth of the box fully covered on average.
        EXPECT_GT(Coverage(*font, ci), 255L * ci.glyphWidth() * ci.glyphHeight() / 10);
    }
    EXPECT_EQ(font->texture()->format(), TextureFormat::Alpha8);
}

TEST_F(FontTest, MetricsScaleWithThePixelSize) {
    font->RequestCharactersInTexture("Wi", 20);
    font->RequestCharactersInTexture("Wi", 40);
    CharacterInfo w20, w40, i20;
    ASSERT_TRUE(font->GetCharacterInfo(U'W', w20, 20));
    ASSERT_TRUE(font->GetCharacterInfo(U'W', w40, 40));
    ASSERT_TRUE(font->GetCharacterInfo(U'i', i20, 20));
    // The tolerance of 2 pixels leaves room for rounding at both sizes: an error of half a pixel
    // at 20 doubles to one, and the value at 40 can be off by another half.
    EXPECT_NEAR(w40.advance, 2 * w20.advance, 2);
    EXPECT_NEAR(w40.glyphHeight(), 2 * w20.glyphHeight(), 2);
    EXPECT_GT(w20.advance, i20.advance);
    EXPECT_FLOAT_EQ(font->LineHeight(40), 2 * font->LineHeight(20));
    EXPECT_GT(font->LineHeight(20), 20.0f);
    // Not requested at this size: no info.
    CharacterInfo none;
    EXPECT_FALSE(font->GetCharacterInfo(U'W', none, 21));
}

TEST_F(FontTest, SpaceHasAnAdvanceButNoInk) {
    font->RequestCharactersInTexture(" ", 24);
    CharacterInfo ci;
    ASSERT_TRUE(font->GetCharacterInfo(U' ', ci, 24));
    EXPECT_GT(ci.advance, 0);
    EXPECT_EQ(ci.glyphWidth(), 0);
}

TEST_F(FontTest, FallbackTakesEachGlyphFromTheFirstFontThatHasIt) {
    auto noto = SystemFont("NotoSans-Regular.ttf");
    if (!noto) GTEST_SKIP() << "Noto Sans missing";
    auto arabic = *SystemFont("NotoSansArabic-Regular.ttf");
    auto cjk = *SystemFont("NotoSansCJK-Regular.ttc");
    Font f({*noto}, 16);
    // The order matters, as the first font that has the character wins: the font's own file is
    // asked first, then Arabic, then CJK.
    f.SetFallbacks({arabic, cjk});
    struct Case {
        char32_t codePoint;
        FontFile expected;
    };
    for (const auto& c : {Case{U'A', *noto}, Case{U'\u0416', *noto}, Case{U'\uFEE3', arabic}, Case{U'\u0628', arabic},
                          Case{U'\u3042', cjk}, Case{U'\u65E5', cjk}}) {
        EXPECT_EQ(f.FileForCharacter(c.codePoint).path, c.expected.path) << std::hex << uint32_t(c.codePoint);
        EXPECT_TRUE(f.HasCharacter(c.codePoint));
    }
    // Nobody has it: the first font's missing-glyph box is drawn.
    EXPECT_FALSE(f.HasCharacter(U'\U0010FFFD'));
    // FileForCharacter still names a file when no font has the character, so only HasCharacter
    // tells a real glyph from the missing-glyph box.
    EXPECT_EQ(f.FileForCharacter(U'\U0010FFFD').path, noto->path);
    f.RequestCharactersInTexture(U"\U0010FFFD", 16);
    CharacterInfo box;
    EXPECT_TRUE(f.GetCharacterInfo(U'\U0010FFFD', box, 16));
}

TEST_F(FontTest, DefaultFallbacksAreFoundInTheSystemFolders) {
    auto list = FontCatalog::fallbacks();
    // Stops the test here on a wrong count, since the lines below index the list up to 2.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(std::filesystem::path(list[0].path).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(std::filesystem::path(list[1].path).filename(), "NotoSansArabic-Regular.ttf");
    EXPECT_EQ(std::filesystem::path(list[2].path).filename(), "NotoSansCJK-Regular.ttc");
    // A configured list replaces them.
    FontCatalog::SetFallbacks({list[2]});
    // This font has no file of its own, so the glyph must come from the fallbacks. Even a Latin A
    // now comes from the CJK file, the only one left in the list.
    Font f({}, 16);
    EXPECT_EQ(f.FileForCharacter(U'A').path, list[2].path);
}

TEST_F(FontTest, MissingFontFileLogsOnceAndFallsBack) {
    LogCapture log;
    Font f({{"/nonexistent/Missing.ttf", 0}}, 16);
    f.RequestCharactersInTexture("Ab", 16);
    f.RequestCharactersInTexture("cd", 16);
    // A second font with the same missing path adds no error: three requests through two fonts
    // give one line, so the report is made per path and not per font or request.
    Font again({{"/nonexistent/Missing.ttf", 0}}, 16);
    again.RequestCharactersInTexture("e", 16);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(log.errors[0], "Font.Load: cannot open font file /nonexistent/Missing.ttf");
    CharacterInfo ci;
    ASSERT_TRUE(f.GetCharacterInfo(U'A', ci, 16));
    EXPECT_GT(Coverage(f, ci), 0);
    EXPECT_EQ(std::filesystem::path(f.FileForCharacter(U'A').path).filename(), "DejaVuSans.ttf");
}

TEST_F(FontTest, InvalidUtf8IsRequestedAsReplacementCharacters) {
    // Neither 0xFF nor 0xFE can occur in UTF-8. Each is replaced and decoding goes on, so the
    // valid letters after them are still rasterised.
    font->RequestCharactersInTexture("\xFF\xFEok", 16);
    CharacterInfo ci;
    EXPECT_TRUE(font->GetCharacterInfo(U'\uFFFD', ci, 16));
    EXPECT_TRUE(font->GetCharacterInfo(U'o', ci, 16));
}

TEST_F(FontTest, BoldAndItalicUseTheStyledFilesOrSynthesise) {
    auto dejavu = *SystemFont("DejaVuSans.ttf");
    EXPECT_EQ(std::filesystem::path(FontCatalog::StyledSibling(dejavu, FontStyle::Bold)->path).filename(),
              "DejaVuSans-Bold.ttf");
    EXPECT_EQ(std::filesystem::path(FontCatalog::StyledSibling(dejavu, FontStyle::Italic)->path).filename(),
              "DejaVuSans-Oblique.ttf");
    font->RequestCharactersInTexture("m", 32, FontStyle::Normal);
    font->RequestCharactersInTexture("m", 32, FontStyle::Bold);
    // Arabic comes from a fallback without a bold file: bold is synthesised.
    font->RequestCharactersInTexture(U"\uFEE3", 32, FontStyle::Normal);
    font->RequestCharactersInTexture(U"\uFEE3", 32, FontStyle::Bold);
    // The two characters take different routes to bold: m has a styled file next to its regular
    // one, while the Arabic glyph has to be thickened.
    for (char32_t c : {U'm', U'\uFEE3'}) {
        CharacterInfo normal, bold;
        ASSERT_TRUE(font->GetCharacterInfo(c, normal, 32, FontStyle::Normal));
        ASSERT_TRUE(font->GetCharacterInfo(c, bold, 32, FontStyle::Bold));
        // Bold must have over a tenth more ink than normal: with a normal coverage of 5000 it has
        // to exceed 5500.
        EXPECT_GT(Coverage(*font, bold), Coverage(*font, normal) * 11 / 10) << std::hex << uint32_t(c);
    }
}

TEST_F(FontTest, AtlasGrowsForALargeStringAndRaisesRebuiltOnce) {
    font->RequestCharactersInTexture("Hello", 24);
    CharacterInfo before;
    ASSERT_TRUE(font->GetCharacterInfo(U'H', before, 24));
    const int area = font->texture()->width() * font->texture()->height();

    int raised = 0;
    long inkSeenInHandler = 0;
    int id = Font::textureRebuilt().Add([&](Font* f) {
        // The event fires for any font, so rebuilds of others must not be counted.
        if (f != font.get()) return;
        ++raised;
        // Inside the event the old glyphs are already at their new place.
        CharacterInfo h;
        if (f->GetCharacterInfo(U'H', h, 24)) inkSeenInHandler = Coverage(*f, h);
    });
    std::u32string many;
    // 400 glyphs at 40 pixels need about 640,000 atlas pixels if each fills a 40 by 40 cell, which
    // forces the atlas to grow.
    for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) many.push_back(c);
    font->RequestCharactersInTexture(many, 40);
    // The handler holds references to locals of this test while the event outlives it, so it has
    // to be removed before they go away.
    Font::textureRebuilt().Remove(id);

    // All growth for one request is reported together, however many glyphs it adds.
    EXPECT_EQ(raised, 1);
    EXPECT_GT(font->texture()->width() * font->texture()->height(), area);
    // Alpha8 stores one byte per pixel, so the byte count equals the pixel count.
    EXPECT_EQ(font->texture()->GetRawTextureData().size(),
              size_t(font->texture()->width()) * font->texture()->height());
    CharacterInfo after;
    ASSERT_TRUE(font->GetCharacterInfo(U'H', after, 24));
    EXPECT_EQ(after.advance, before.advance);
    EXPECT_GT(inkSeenInHandler, 0);
    // Equal ink inside the event and after it shows that the handler saw the finished atlas, with
    // pixels and UVs already in step.
    EXPECT_EQ(Coverage(*font, after), inkSeenInHandler);
    for (char32_t c : many) {
        CharacterInfo ci;
        ASSERT_TRUE(font->GetCharacterInfo(c, ci, 40));
        // A UV above 1 would point outside the atlas, for instance if a glyph were placed beyond
        // the size its UVs are divided by.
        ASSERT_LE(ci.uvTopRight.x, 1.0f);
        ASSERT_LE(ci.uvTopRight.y, 1.0f);
    }
    // Asking again for what is there changes nothing.
    raised = 0;
    // Unlike the handler above, this one counts rebuilds of any font, so the expected zero is the
    // stricter check.
    id = Font::textureRebuilt().Add([&](Font*) { ++raised; });
    font->RequestCharactersInTexture(many, 40);
    Font::textureRebuilt().Remove(id);
    EXPECT_EQ(raised, 0);
}

TEST_F(FontTest, GlyphsDoNotOverlapInTheAtlas) {
    std::u32string text = U"The quick brown fox \u0416\u0429\u3042\u65E5\uFEE3";
    font->RequestCharactersInTexture(text, 28);
    std::vector<CharacterInfo> infos;
    for (char32_t c : text) {
        CharacterInfo ci;
        ASSERT_TRUE(font->GetCharacterInfo(c, ci, 28));
        if (ci.glyphWidth() > 0 && ci.index != U' ') infos.push_back(ci);
    }
    for (size_t a = 0; a < infos.size(); ++a)
        for (size_t b = a + 1; b < infos.size(); ++b) {
            // A repeated letter has one glyph in the atlas and so the same rectangle twice, like
            // the o in "brown" and "fox"; comparing it with itself would report an overlap.
            if (infos[a].index == infos[b].index) continue;
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching edges count as apart: spans 0 to 10 and 10 to 20 pass.
            bool apart =
                infos[a].uvTopRight.x <= infos[b].uvBottomLeft.x || infos[b].uvTopRight.x <= infos[a].uvBottomLeft.x ||
                infos[a].uvTopRight.y <= infos[b].uvBottomLeft.y || infos[b].uvTopRight.y <= infos[a].uvBottomLeft.y;
            EXPECT_TRUE(apart) << std::hex << uint32_t(infos[a].index) << " " << uint32_t(infos[b].index);
        }
}

} // namespace

namespace {

TEST_F(FontTest, OsFontsAreFoundByFamilyName) {
    auto names = Font::GetOSInstalledFontNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans"), names.end());
    // The lower-case name checks that the family lookup ignores case.
    auto f = Font::CreateDynamicFontFromOSFont("dejavu sans", 20);
    ASSERT_EQ(f->files().size(), 1u);
    EXPECT_EQ(std::filesystem::path(f->files()[0].path).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(f->fontSize(), 20);
    LogCapture log;
    auto none = Font::CreateDynamicFontFromOSFont("No Such Family", 20);
    EXPECT_TRUE(none->files().empty());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0], "Font.CreateDynamicFontFromOSFont: no font family No Such Family");
    // It still draws, from the fallbacks.
    EXPECT_TRUE(none->HasCharacter(U'A'));
    // Repeated calls return the same shared font.
    EXPECT_EQ(Font::Default(), Font::Default());
}

} // namespace

namespace {

TEST_F(FontTest, FontFilesLoadAsResources) {
    TempFolder root;
    std::filesystem::create_directories(root.path() + "/Fonts");
    std::filesystem::copy_file(SystemFont("DejaVuSans.ttf")->path, root.path() + "/Fonts/Label.ttf");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load below reads it.
    std::ofstream(root.path() + "/Fonts/Broken.ttf") << "not a font";
    Resources::Reset();
    Resources::AddRoot(root.path());
    // The path differs in case from Label.ttf on purpose. The name comes from the file, and the
    // exact spelling further down yields the same object, so both spellings share one cached font.
    auto f = Resources::Load<Font>("Fonts/label");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name, "Label");
    EXPECT_TRUE(f->HasCharacter(U'A'));
    EXPECT_EQ(Resources::Load<Font>("Fonts/Label"), f);
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Font>("Fonts/Broken"));
    ASSERT_EQ(log.errors.size(), 1u);
    // Only the start of the message is compared, because the path after it lies in a temporary
    // folder.
    EXPECT_EQ(log.errors[0].rfind("Font.Load: cannot open font file ", 0), 0u);
    Resources::Reset();
}

} // namespace

namespace {

TEST_F(FontTest, OversizedRequestsAreRefusedWithOneLine) {
    LogCapture log;
    font->RequestCharactersInTexture("A", 100000);
    CharacterInfo ci;
    EXPECT_FALSE(font->GetCharacterInfo(U'A', ci, 100000));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Font.RequestCharactersInTexture: pixel size 100000 is over 1024");
    // The largest allowed size still works.
    font->RequestCharactersInTexture("A", Font::kMaxPixelSize);
    // The earlier refusal leaves the font usable: the limit itself is accepted, and only sizes
    // above it are turned down.
    EXPECT_TRUE(font->GetCharacterInfo(U'A', ci, Font::kMaxPixelSize));
    EXPECT_GT(ci.glyphHeight(), 500);
}

} // namespace

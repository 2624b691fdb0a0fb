// Right-to-left labels against ICU's shaping and reordering, the independent
// reference: Arabic letters shaped in logical order, then each line reordered
// over its paragraph's levels with mirroring.
#include "common/Interface/FontScripts/RightToLeftText.h"

#include <gtest/gtest.h>
#include <unicode/ubidi.h>
#include <unicode/ushape.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/AssetLocations.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/Bidirectional/BidiConvert.h"
#include "common/Localization/StringList.h"
#include "platform/Text/Font.h"
#include "platform/Text/TextMesh.h"
#include "platform/Text/Utf16.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace {

using Morvane::RightToLeftText;

// The joiner writes a hamza, which never joins, as its isolated presentation form;
// ICU leaves it as the letter. Both draw the same glyph.
std::u16string LoneHamzaAsLetter(std::u16string text) {
    for (char16_t& c : text)
        if (c == 0xFE80) c = 0x0621;
    return text;
}

std::u16string IcuShaped(const std::u16string& logical) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string out(logical.size() * 2 + 1, u'\0');
    const int32_t n =
        u_shapeArabic(logical.data(), static_cast<int32_t>(logical.size()), out.data(),
                      static_cast<int32_t>(out.size()), U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_GROW_SHRINK, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(n) : 0);
    return out;
}

// One paragraph given as its lines (already shaped), in display order.
std::u16string IcuDisplay(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& l : lines) text += l;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, void (*)(UBiDi*)> para(ubidi_open(), ubidi_close), line(ubidi_open(), ubidi_close);
    ubidi_setPara(para.get(), text.data(), static_cast<int32_t>(text.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    std::u16string out;
    int32_t start = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back(u'\n');
        const auto limit = start + static_cast<int32_t>(lines[i].size());
        if (limit > start) {
            ubidi_setLine(para.get(), start, limit, line.get(), &status);
            std::u16string part(lines[i].size() + 1, u'\0');
            const int32_t n = ubidi_writeReordered(line.get(), part.data(), static_cast<int32_t>(part.size()),
                                                   UBIDI_DO_MIRRORING, &status);
            part.resize(U_SUCCESS(status) ? static_cast<size_t>(n) : 0);
            out += part;
        }
        start = limit;
    }
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return out;
}

std::vector<std::u16string> Split(const std::u16string& text) {
    std::vector<std::u16string> parts(1);
    for (char16_t c : text) {
        if (c == u'\n') parts.emplace_back();
        else parts.back().push_back(c);
    }
    return parts;
}

std::u16string U(const std::string& utf8) { return Engine::Utf16::FromUtf8(utf8); }

// Sky phrases in Arabic: joining letters, a lam-alef, brackets, digits, a Latin name.
const char* const kArabic[] = {
    "السماء صافية الليلة",
    "كوكب المشتري (العملاق الغازي) يظهر بعد الغروب",
    "النجم Sirius هو ألمع نجم في السماء",
    "خسوف القمر في 2026-03-03 الساعة 11:33",
    "لا تنظر إلى الشمس مباشرة",
    "المسافة: 8.6 سنة ضوئية [تقريبا]",
};

class RightToLeftTextTest : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        Morvane::AssetLocations::SetStreamingAssetsPath(NOCTILO_GENERATED_STREAMING_ASSETS);
        Morvane::BidiConvert::ResetInstance();
        ASSERT_NE(Morvane::BidiConvert::Instance(), nullptr);
    }
    void TearDown() override {
        Morvane::BidiConvert::ResetInstance();
        Morvane::AssetLocations::Reset();
    }
};

TEST_F(RightToLeftTextTest, JoinedAndReorderedLinesMatchTheReference) {
    for (const char* text : kArabic) {
        SCOPED_TRACE(text);
        const std::u16string shaped = RightToLeftText::Join(U(text));
        EXPECT_EQ(LoneHamzaAsLetter(shaped), IcuShaped(U(text)));
        // Whole, then wrapped at every second space (the space becomes the line feed).
        EXPECT_EQ(RightToLeftText::ToDisplayOrder(shaped, {}).text, IcuDisplay({shaped}));
        EXPECT_NE(RightToLeftText::ToDisplayOrder(shaped, {}).text, shaped);
        std::u16string wrapped = shaped;
        std::vector<int> soft;
        int spaces = 0;
        for (size_t i = 0; i < wrapped.size(); ++i)
            if (wrapped[i] == u' ' && ++spaces % 2 == 0) {
                wrapped[i] = u'\n';
                soft.push_back(static_cast<int>(i));
            }
        ASSERT_FALSE(soft.empty());
        const auto display = RightToLeftText::ToDisplayOrder(wrapped, soft);
        EXPECT_EQ(display.text, IcuDisplay(Split(wrapped)));
        EXPECT_TRUE(display.rightToLeft);
    }
}

TEST_F(RightToLeftTextTest, HardLineFeedsEndParagraphsEachWithItsOwnDirection) {
    const std::u16string arabic = RightToLeftText::Join(U("نجوم الليلة"));
    const std::u16string text = u"Tonight (clear)\n" + arabic + u" (M31)\n\nend";
    const auto display = RightToLeftText::ToDisplayOrder(text, {});
    EXPECT_FALSE(display.rightToLeft) << "the first paragraph is English";
    EXPECT_EQ(display.text, IcuDisplay({u"Tonight (clear)"}) + u"\n" + IcuDisplay({arabic + u" (M31)"}) + u"\n\nend");
    // Text without a right-to-left letter is left as it is, brackets and all.
    EXPECT_EQ(RightToLeftText::ToDisplayOrder(u"(a) [b] 12", {}).text, u"(a) [b] 12");
    EXPECT_FALSE(RightToLeftText::Has(u"Noctilo 今夜の空"));
    EXPECT_EQ(RightToLeftText::Join(u"Noctilo 今夜の空"), u"Noctilo 今夜の空");
}

// A label shows the reference's lines, however it wrapped them, and a left-aligned
// right-to-left paragraph is drawn from the right edge.
TEST_F(RightToLeftTextTest, ALeftAlignedLabelShowsTheReferenceLinesAlignedRight) {
    auto font = Engine::Font::Default();
    if (!font || !font->HasCharacter(U'a')) GTEST_SKIP() << "no system font";
    size_t wrapped = 0;
    // The sky phrases and every text of the Arabic fixture table.
    std::vector<std::string> texts(std::begin(kArabic), std::end(kArabic));
    std::ifstream in(std::string(NOCTILO_SOURCE_DIR) + "/tests/fixtures/localization/ar_main.strings");
    const std::string table{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(table.empty());
    for (const auto& entry : Morvane::StringList::Read(table)) texts.push_back(entry.second);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        auto* label = Make<Morvane::Interface::SpriteText>("Label", nullptr, {160, 400});
        label->forcedScale = 1;
        label->font.font = font;
        label->multiline = true;
        label->BaseCharacterSize(16);
        label->SetHorizontalAlignment(Morvane::Interface::SpriteText::HorizontalAlignment::Left);
        label->Text(text);
        label->Layout(nullptr);
        const std::u16string shown = Engine::Utf16::FromUtf8(label->DisplayString());
        // The logical lines are the shaped text's slices of the shown lines' lengths,
        // each wrap having taken one space.
        const std::u16string shaped = IcuShaped(U(text));
        std::vector<std::u16string> logical;
        size_t at = 0;
        for (const auto& line : Split(shown)) {
            logical.push_back(shaped.substr(at, line.size()));
            at += line.size();
            if (at < shaped.size() && shaped[at] == u' ') ++at;
        }
        EXPECT_EQ(at, shaped.size());
        wrapped += Split(shown).size() > 1;
        EXPECT_EQ(LoneHamzaAsLetter(shown), IcuDisplay(logical));
        EXPECT_TRUE(label->IsRightToLeft());
        EXPECT_EQ(label->TextMesh()->alignment(), Engine::TextAlignment::Right);
    }
    EXPECT_GE(wrapped, 3u) << "too few texts wrapped to show the line-by-line order";
    auto* english = Make<Morvane::Interface::SpriteText>("English", nullptr, {160, 100});
    english->font.font = font;
    english->Text("Night mode (red)");
    english->Layout(nullptr);
    EXPECT_EQ(english->DisplayString(), "Night mode (red)");
    EXPECT_FALSE(english->IsRightToLeft());
    EXPECT_EQ(english->TextMesh()->alignment(), Engine::TextAlignment::Left);
}

// A label that reads rich text but is given none reads from the right like any other;
// only text with tags keeps its logical order, since joining would move the tags.
TEST_F(RightToLeftTextTest, ARichTextLabelWithoutTagsStillReadsFromTheRight) {
    auto font = Engine::Font::Default();
    if (!font || !font->HasCharacter(U'a')) GTEST_SKIP() << "no system font";
    struct Case {
        const char* text;
        bool rightToLeft;
    };
    const Case cases[] = {{"يحفظ Noctilo إعداداته على هذا الحاسوب فقط.", true},
                          {"يحفظ <b>Noctilo</b> إعداداته على هذا الحاسوب فقط.", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* label = Make<Morvane::Interface::SpriteText>("Rich", nullptr, {160, 400});
        label->forcedScale = 1;
        label->font.font = font;
        label->multiline = true;
        label->RichText(true);
        label->BaseCharacterSize(16);
        label->Text(c.text);
        label->Layout(nullptr);
        EXPECT_EQ(label->IsRightToLeft(), c.rightToLeft);
        EXPECT_EQ(label->TextMesh()->alignment(),
                  c.rightToLeft ? Engine::TextAlignment::Right : Engine::TextAlignment::Left);
    }
}

} // namespace

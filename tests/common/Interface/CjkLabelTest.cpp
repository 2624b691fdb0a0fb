// Labels in Japanese, Chinese and Korean: the font settings give them the Noto Sans CJK face of
// their language, and the layout breaks their lines between characters without letting a
// closing mark start a line or an opening one end it.
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/Interface/ReferencePicture.h"
#include "tests/platform/Text/TextTestUtil.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FontSettings.h"
#include "common/Localization/Localization.h"
#include "platform/Text/Font.h"
#include "platform/Text/FontCatalog.h"
#include "platform/Text/TextStyle.h"
#include "platform/Text/Utf16.h"
#include "platform/Text/Utf8.h"

namespace {

using Morvane::Localization;
using Morvane::Interface::SimpleFontSettings;
using Morvane::Interface::SpriteText;

struct LanguageCase {
    const char* language;
    const char* family; // of the face the labels draw with; empty: the label keeps its own font
    bool dropsBold;
    const char* text;
};

const LanguageCase kCases[] = {
    {"ja", "Noto Sans CJK JP", true,
     "\xE4\xBB\x8A\xE5\xA4\x9C\xE3\x81\xAF\xE6\x9C\xA8\xE6\x98\x9F\xE3\x81\x8C\xE3\x82\x88\xE3\x81\x8F\xE8\xA6\x8B"
     "\xE3\x81\x88\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82\xE6\x9D\xB1\xE3\x81\xAE\xE7\xA9\xBA\xE3\x82\x92\xE3\x80\x8C"
     "ISS\xE3\x80\x8D\xE3\x81\x8C\xE9\x80\x9A\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x81\xE3\x81\x8A\xE8\xA6"
     "\x8B\xE9\x80\x83\xE3\x81\x97\xE3\x81\xAA\xE3\x81\x8F\xE3\x80\x82"}, // 今夜は木星がよく見えます。東の空を「ISS」が通ります、お見逃しなく。
    {"zh_TW", "Noto Sans CJK TC", true,
     "\xE4\xBB\x8A\xE6\x99\x9A\xE6\x9C\xA8\xE6\x98\x9F\xE9\x9D\x9E\xE5\xB8\xB8\xE6\x98\x8E\xE4\xBA\xAE\xEF\xBC\x8C"
     "\xE6\x9D\xB1\xE6\x96\xB9\xE7\x9A\x84\xE5\xA4\xA9\xE7\xA9\xBA\xE5\x8F\xAF\xE4\xBB\xA5\xE7\x9C\x8B\xE5\x88\xB0"
     "\xE3\x80\x8C\xE5\x9C\x8B\xE9\x9A\x9B\xE5\xA4\xAA\xE7\xA9\xBA\xE7\xAB\x99\xE3\x80\x8D\xE9\x80\x9A\xE9\x81\x8E"
     "\xE3\x80\x82\xE8\xAB\x8B\xE4\xB8\x8D\xE8\xA6\x81\xE9\x8C\xAF\xE9\x81\x8E\xEF\xBC\x81"}, // 今晚木星非常明亮，東方的天空可以看到「國際太空站」通過。請不要錯過！
    {"zh_CN", "Noto Sans CJK SC", true,
     "\xE4\xBB\x8A\xE6\x99\x9A\xE6\x9C\xA8\xE6\x98\x9F\xE9\x9D\x9E\xE5\xB8\xB8\xE6\x98\x8E\xE4\xBA\xAE\xEF\xBC\x8C"
     "\xE4\xB8\x9C\xE6\x96\xB9\xE7\x9A\x84\xE5\xA4\xA9\xE7\xA9\xBA\xE5\x8F\xAF\xE4\xBB\xA5\xE7\x9C\x8B\xE5\x88\xB0"
     "\xE5\x9B\xBD\xE9\x99\x85\xE7\xA9\xBA\xE9\x97\xB4\xE7\xAB\x99\xE9\x80\x9A\xE8\xBF\x87\xE3\x80\x82"}, // 今晚木星非常明亮，东方的天空可以看到国际空间站通过。
    {"ko", "Noto Sans CJK KR", false,
     "\xEC\x98\xA4\xEB\x8A\x98 \xEB\xB0\xA4\xEC\x97\x90\xEB\x8A\x94 \xEB\xAA\xA9\xEC\x84\xB1\xEC\x9D\xB4 \xEC\x95\x84"
     "\xEC\xA3\xBC \xEB\xB0\x9D\xEA\xB2\x8C \xEB\xB3\xB4\xEC\x9E\x85\xEB\x8B\x88\xEB\x8B\xA4. \xEB\x8F\x99\xEC\xAA"
     "\xBD \xED\x95\x98\xEB\x8A\x98\xEC\x9D\x84 \xEB\xB3\xB4\xEC\x84\xB8\xEC\x9A\x94."}, // 오늘 밤에는 목성이 아주 밝게 보입니다. 동쪽 하늘을 보세요.
    {"ru", "", false,
     "\xD0\xA1\xD0\xB5\xD0\xB3\xD0\xBE\xD0\xB4\xD0\xBD\xD1\x8F \xD0\xAE\xD0\xBF\xD0\xB8\xD1\x82\xD0\xB5\xD1\x80 "
     "\xD1\x85\xD0\xBE\xD1\x80\xD0\xBE\xD1\x88\xD0\xBE \xD0\xB2\xD0\xB8\xD0\xB4\xD0\xB5\xD0\xBD"}, // Сегодня Юпитер хорошо виден
};

// Marks that may not begin a line, and ones that may not end it.
bool NoLineStart(char32_t c) {
    return std::u32string_view(U"\u3002\u3001\u300D\u300F\uFF09\uFF0C\uFF01\uFF1F\u3063\u3083\u3085\u3087.,").find(c) !=
           std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) { return c == U'\u300C' || c == U'\u300E' || c == U'\uFF08'; }
bool IsEastAsian(char32_t c) { return c >= 0x1100; }

std::vector<std::u32string> Lines(const std::u16string& shown) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : Engine::Utf8::Decode(Engine::Utf16::ToUtf8(shown))) {
        if (c == U'\n') lines.emplace_back();
        else lines.back().push_back(c);
    }
    return lines;
}

// The language active and its font settings registered, as the app's start-up leaves them.
class CjkLabels {
public:
    explicit CjkLabels(const std::string& language) {
        Localization::ResetForTests();
        Localization::activeLanguage(language);
        node_ = Engine::SceneObject::Create("FontSettings");
        settings = node_->AddComponent<SimpleFontSettings>();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Interface::FontSettings>(settings, [] { return true; });
    }
    ~CjkLabels() {
        Morvane::ServiceInitializer::UnregisterInstance<Morvane::Interface::FontSettings>(settings);
        Localization::ResetForTests();
        // The settings gave the shared default font this language's CJK face.
        Engine::Font::Default()->SetFallbacks(Engine::FontCatalog::fallbacks());
    }
    SimpleFontSettings* settings = nullptr;

private:
    Engine::SceneObject* node_ = nullptr;
};

class CjkLabelTest : public TestSupport::InterfaceTest {};

TEST_F(CjkLabelTest, LabelsTakeTheirLanguagesFaceAndBreakBetweenCharacters) {
    if (!SystemFont("DejaVuSans.ttf") || !SystemFont("NotoSansCJK-Regular.ttc")) GTEST_SKIP() << "system fonts missing";
    constexpr float kWidth = 120;
    for (const LanguageCase& c : kCases) {
        SCOPED_TRACE(c.language);
        CjkLabels cjk(c.language);
        EXPECT_EQ(cjk.settings->IgnoreBoldAndItalic(), c.dropsBold);
        auto* label = Make<SpriteText>("Label", nullptr);
        label->font.font = Engine::Font::Default();
        label->multiline = true;
        label->HasVerticalLimit = false;
        label->richText = true;
        label->BaseCharacterSize(16);
        label->Text(std::string("<b>") + c.text + "</b>");
        label->SetExpectedWidthAndHeight(kWidth, 0);
        const auto font = label->Font().font;
        ASSERT_NE(font, nullptr);
        if (*c.family) {
            ASSERT_FALSE(font->files().empty());
            EXPECT_EQ(Engine::FontCatalog::Face(font->files().front())->familyName(), c.family);
        } else {
            EXPECT_EQ(font, Engine::Font::Default());
        }
        // Bold stays where the language keeps it.
        EXPECT_EQ(label->Text().starts_with("<b>"), !c.dropsBold) << label->Text();

        Engine::TextStyle line;
        line.font = font;
        line.fontSize = 16;
        // The label measures its text without the tags, bold or not, and so does this.
        const auto width = [&](const std::u32string& text) {
            return line.CalcSize(Engine::TextContent(Engine::Utf8::Encode(text))).x;
        };
        std::u16string shown = label->displayString;
        for (const char16_t* tag : {u"<b>", u"</b>"})
            for (size_t at = shown.find(tag); at != std::u16string::npos; at = shown.find(tag))
                shown.erase(at, std::char_traits<char16_t>::length(tag));
        const std::vector<std::u32string> lines = Lines(shown);
        ASSERT_GT(lines.size(), 2u) << Engine::Utf16::ToUtf8(shown);
        const std::u32string text = Engine::Utf8::Decode(c.text);
        size_t at = 0; // where the line starts in the text
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::u32string& l = lines[i];
            SCOPED_TRACE(Engine::Utf8::Encode(l));
            ASSERT_FALSE(l.empty());
            ASSERT_EQ(text.compare(at, l.size(), l), 0) << "the lines do not spell the text";
            at += l.size();
            EXPECT_LE(width(l), kWidth + 1);
            EXPECT_FALSE(i > 0 && NoLineStart(l.front())) << "a closing mark starts a line";
            EXPECT_FALSE(NoLineEnd(l.back())) << "an opening mark ends a line";
            if (i + 1 == lines.size()) continue;
            // Each line is as full as it can be: what starts the next one would not have fitted,
            // one East Asian character with the marks bound to it, or a word.
            std::u32string longer = l;
            if (text[at] == U' ') longer.push_back(text[at++]); // the space the break took
            const std::u32string& next = lines[i + 1];
            size_t take = 1;
            const auto joined = [&](char32_t before, char32_t after) {
                return NoLineEnd(before) || NoLineStart(after) ||
                       (!IsEastAsian(before) && !IsEastAsian(after) && before != U' ' && after != U' ');
            };
            while (take < next.size() && joined(next[take - 1], next[take])) ++take;
            longer += next.substr(0, take);
            EXPECT_GT(width(longer), kWidth) << "the line ended early before " << Engine::Utf8::Encode(next);
        }
        // "ISS" is one word of Latin letters in the Japanese text: never split.
        if (std::string_view(c.language) == "ja") {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [](const std::u32string& l) { return l.find(U"ISS") != std::u32string::npos; }));
        }
        label->sceneObject()->SetActive(false);
    }
}

// Drawn off screen, a Japanese and a Traditional Chinese label have ink where their text is,
// and none of their characters falls on a face without its glyph (the "missing glyph" box).
class CjkLabelRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    CjkLabelRenderTest() : InterfaceScreenScene(kW, kH) { Engine::FontCatalog::ResetForTests(); }
    ~CjkLabelRenderTest() override { Engine::FontCatalog::ResetForTests(); }
    static constexpr int kW = 200, kH = 80;
};

// Characters of the label's display string drawn from a face that lacks them.
int MissingGlyphs(const Engine::Font& font, const std::u16string& shown) {
    int missing = 0;
    for (char32_t c : Engine::Utf8::Decode(Engine::Utf16::ToUtf8(shown))) {
        if (c == U'\n' || c == U' ') continue;
        const auto face = Engine::FontCatalog::Face(font.FileForCharacter(c));
        missing += !face || !face->HasGlyph(c);
    }
    return missing;
}

TEST_F(CjkLabelRenderTest, CjkLabelsDrawEveryGlyphFromAFaceThatHasIt) {
    if (!SystemFont("DejaVuSans.ttf") || !SystemFont("NotoSansCJK-Regular.ttc")) GTEST_SKIP() << "system fonts missing";
    for (const LanguageCase& c : {kCases[0], kCases[1]}) {
        SCOPED_TRACE(c.language);
        CjkLabels cjk(c.language);
        auto* camera = TestSupport::MakeInterfaceCamera(screen, Engine::Color(0, 0, 0, 1));
        auto* node = Engine::SceneObject::Create("Root");
        auto* root = node->AddComponent<Morvane::Interface::Control>();
        root->forcedScale = 1;
        root->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        auto* label = Engine::SceneObject::Create("Label", node)->AddComponent<SpriteText>();
        label->forcedScale = 1;
        label->DesignSize = {kW - 10, kH - 10};
        label->font.font = Engine::Font::Default();
        label->multiline = true;
        label->BaseCharacterSize(16);
        label->color = Engine::Color(1, 1, 1, 1);
        label->Text(c.text);
        root->Layout(nullptr);
        player.Step();
        const auto font = label->Font().font;
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(MissingGlyphs(*font, label->displayString), 0) << label->DisplayString();
        const auto px = device->ReadPixels(screen, 0, 0, kW, kH);
        const auto lit = std::count_if(px.begin(), px.end(), [](const Engine::Color32& p) { return p.r > 128; });
        EXPECT_GT(lit, 400) << "the label drew no text";
        // The count sees a box: a Latin face alone has none of these glyphs.
        Engine::Font latin({*SystemFont("DejaVuSans.ttf")}, 16, "DejaVu Sans");
        latin.SetFallbacks({});
        EXPECT_GT(MissingGlyphs(latin, label->displayString), 20);
        Engine::Object::DestroyImmediate(node);
        Engine::Object::DestroyImmediate(camera->sceneObject());
    }
}

} // namespace

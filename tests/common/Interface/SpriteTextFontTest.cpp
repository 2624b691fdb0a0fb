/*
 * Compares the line breaks a label puts into its display string with the wrapping of the engine's
 * own text style, using a real system font. The engine's line count comes from the wrapped height,
 * and each line of the label is then measured by itself.
 */
#include "tests/common/Interface/InterfaceFixture.h"

#include "common/Interface/Controls/SpriteText.h"
#include "platform/Text/Font.h"
#include "platform/Text/TextStyle.h"
#include "platform/Text/Utf16.h"

using Morvane::Interface::SpriteText;

namespace {

class SpriteTextFontTest : public TestSupport::InterfaceTest {};

// With the FreeType measurer, the explicit lines of the display string are the
// lines the engine style wraps the text into, and each fits the width.
TEST_F(SpriteTextFontTest, DisplayLinesMatchTheEngineWrap) {
    auto font = Engine::Font::Default();
    // Without a font that has Latin letters there is nothing to measure, so the test is skipped
    // rather than failed.
    if (!font || !font->HasCharacter(U'a')) GTEST_SKIP() << "no system font";
    for (std::string text : {std::string("The quick brown fox jumps over the lazy dog and keeps on running far"),
                             std::string("Съешь же ещё этих мягких французских булок да выпей чаю")}) {
        auto* t = Make<SpriteText>("Label", nullptr);
        t->font.font = font;
        t->multiline = true;
        // With a height limit the label could cut lines off, and the counts would no longer be
        // comparable.
        t->HasVerticalLimit = false;
        t->BaseCharacterSize(16);
        t->Text(text);
        t->SetExpectedWidthAndHeight(150, 0);

        Engine::TextStyle style;
        style.font = font;
        style.fontSize = 16;
        style.wordWrap = true;
        style.fixedWidth = 150;
        // The height is a whole number of lines up to float error, so it is rounded, not
        // truncated.
        int expectedLines =
            static_cast<int>(std::lround(style.CalcHeight(Engine::TextContent(text), 150) / style.lineHeight()));

        std::u16string shown = t->displayString;
        int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), u'\n'));
        EXPECT_EQ(lines, expectedLines) << text;
        EXPECT_GT(lines, 1) << text;
        Engine::TextStyle single = style;
        single.wordWrap = false;
        single.fixedWidth = 0;
        size_t from = 0;
        // After the last line, from becomes size + 1 and ends the loop. Equality is still let in,
        // so an empty line after a final line feed would be measured too.
        while (from <= shown.size()) {
            size_t to = shown.find(u'\n', from);
            if (to == std::u16string::npos) to = shown.size();
            std::string line = Engine::Utf16::ToUtf8(shown.substr(from, to - from));
            EXPECT_LE(single.CalcSize(Engine::TextContent(line)).x, 151) << line;
            from = to + 1;
        }
        EXPECT_NEAR(t->_realTextHeight, style.lineHeight() * static_cast<float>(lines), 1) << text;
    }
}

} // namespace

#include "TextTestUtil.h"

#include "platform/Text/TextStyle.h"

#include <algorithm>

using namespace Engine;

namespace {

class TextStyleTest : public FontTestBase {
protected:
    void SetUp() override {
        FontTestBase::SetUp();
        if (IsSkipped()) return;
        style.font = font;
        style.fontSize = 20;
    }
    float Width(const char* text) const {
        TextStyle s = style;
        s.wordWrap = false;
        s.fixedWidth = 0;
        return s.CalcSize(TextContent(text)).x;
    }
    int Advance(char32_t c) const {
        font->RequestCharactersInTexture(std::u32string(1, c), 20);
        CharacterInfo ci;
        font->GetCharacterInfo(c, ci, 20);
        return ci.advance;
    }
    TextStyle style;
};

TEST_F(TextStyleTest, SingleLineSizeIsTheSumOfAdvancesAndOneLineHigh) {
    Vector2 size = style.CalcSize(TextContent("Wave"));
    EXPECT_FLOAT_EQ(size.x, float(Advance(U'W') + Advance(U'a') + Advance(U'v') + Advance(U'e')));
    EXPECT_FLOAT_EQ(size.y, style.lineHeight());
    EXPECT_FLOAT_EQ(style.lineHeight(), font->LineHeight(20));
    // Line feeds add lines; the widest line is the width.
    Vector2 two = style.CalcSize(TextContent("Wave\nWa"));
    EXPECT_FLOAT_EQ(two.x, size.x);
    EXPECT_FLOAT_EQ(two.y, 2 * style.lineHeight());
    EXPECT_EQ(style.CalcSize(TextContent("")).x, 0.0f);
    // A changed size is measured anew (the style keeps its last layout).
    style.fontSize = 40;
    EXPECT_NEAR(style.CalcSize(TextContent("Wave")).x, 2 * size.x, 4);
    style.fontSize = 20;
    // A fixed width and height win.
    style.fixedWidth = 300;
    style.fixedHeight = 7;
    EXPECT_EQ(style.CalcSize(TextContent("Wave")), Vector2(300, 7));
}

TEST_F(TextStyleTest, HeightAtAWidthCountsWrappedLines) {
    style.wordWrap = true;
    const float lh = style.lineHeight();
    const float oneWord = std::max({Width("alpha"), Width("beta"), Width("gamma")}), twoWords = Width("alpha beta");
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    const Case cases[] = {
        {"alpha beta gamma", 10000, 1},
        {"alpha beta gamma", twoWords + 1, 2},   // gamma moves down
        {"alpha beta gamma", oneWord + 1, 3},    // one word per line
        {"alpha   beta", Width("alpha") + 2, 2}, // spaces hang at the end of the line
        {"abcabcabc", Width("abc"), 3},          // a word longer than the width breaks inside
        {"alpha\nbeta", 10000, 2},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(style.CalcHeight(TextContent(c.text), c.width), c.lines * lh) << c.text;
    // Without word wrap the width does not matter.
    style.wordWrap = false;
    EXPECT_FLOAT_EQ(style.CalcHeight(TextContent("alpha beta gamma"), oneWord), lh);
}

TEST_F(TextStyleTest, MinMaxWidthIsTheWidestWordAndTheWholeLine) {
    float mn = 0, mx = 0;
    style.wordWrap = true;
    style.CalcMinMaxWidth(TextContent("ab abcdefg abc"), mn, mx);
    EXPECT_FLOAT_EQ(mn, Width("abcdefg"));
    EXPECT_FLOAT_EQ(mx, Width("ab abcdefg abc"));
    style.wordWrap = false;
    style.CalcMinMaxWidth(TextContent("ab abcdefg abc"), mn, mx);
    EXPECT_FLOAT_EQ(mn, mx);
}

TEST_F(TextStyleTest, CursorAtAWrapIsAtTheStartOfTheNextLine) {
    style.wordWrap = true;
    const float lh = style.lineHeight();
    const float width = Width("alpha beta") + 1;
    Rect rect(0, 0, width, 100);
    TextContent content("alpha beta gamma");
    // Before each character of the first line: the prefix width.
    for (int i : {0, 1, 5, 6, 10})
        EXPECT_EQ(style.GetCursorPixelPosition(rect, content, i),
                  Vector2(Width(std::string("alpha beta gamma").substr(0, i).c_str()), 0))
            << i;
    // "gamma" starts at index 11: the cursor before it is on the second line, at its start.
    EXPECT_EQ(style.GetCursorPixelPosition(rect, content, 11), Vector2(0, lh));
    EXPECT_EQ(style.GetCursorPixelPosition(rect, content, 13), Vector2(Width("ga"), lh));
    EXPECT_EQ(style.GetCursorPixelPosition(rect, content, 16), Vector2(Width("gamma"), lh));
    // Past the end is the end; the rectangle's origin is added.
    EXPECT_EQ(style.GetCursorPixelPosition(rect, content, 99), Vector2(Width("gamma"), lh));
    EXPECT_EQ(style.GetCursorPixelPosition(Rect(5, 7, width, 100), content, 11), Vector2(5, 7 + lh));
    // A wrap inside a long word: the character that did not fit starts the next line.
    Rect narrow(0, 0, Width("alph") + 1, 100);
    EXPECT_EQ(style.GetCursorPixelPosition(narrow, TextContent("alphabet"), 4), Vector2(0, lh));
    EXPECT_EQ(style.GetCursorPixelPosition(narrow, TextContent("alphabet"), 3), Vector2(Width("alp"), 0));
    // Indexes count UTF-16 units: the emoji takes two, and an index between them is before it.
    TextContent astral("a\xF0\x9F\x98\x80"
                       "b");
    EXPECT_EQ(style.GetCursorPixelPosition(rect, astral, 3), Vector2(Width("a\xF0\x9F\x98\x80"), 0));
    EXPECT_EQ(style.GetCursorPixelPosition(rect, astral, 2), Vector2(Width("a"), 0));
    // After a line feed the next line starts.
    EXPECT_EQ(style.GetCursorPixelPosition(rect, TextContent("ab\ncd"), 3), Vector2(0, lh));
    EXPECT_EQ(style.GetCursorPixelPosition(rect, TextContent("ab\ncd"), 2), Vector2(Width("ab"), 0));
}

TEST_F(TextStyleTest, AlignmentMovesTheCursorInsideTheRectangle) {
    Rect rect(0, 0, 200, 100);
    TextContent content("abc");
    const float w = Width("abc"), lh = style.lineHeight();
    struct Case {
        TextAnchor anchor;
        Vector2 start;
    };
    for (const auto& c :
         {Case{TextAnchor::UpperLeft, {0, 0}}, Case{TextAnchor::MiddleCenter, {(200 - w) / 2, (100 - lh) / 2}},
          Case{TextAnchor::LowerRight, {200 - w, 100 - lh}}}) {
        style.alignment = c.anchor;
        Vector2 p = style.GetCursorPixelPosition(rect, content, 0);
        EXPECT_NEAR(p.x, c.start.x, 1e-4);
        EXPECT_NEAR(p.y, c.start.y, 1e-4);
    }
}

TEST_F(TextStyleTest, RichTextTagsTakeNoRoom) {
    style.richText = true;
    EXPECT_FLOAT_EQ(style.CalcSize(TextContent("<color=#ff0000>ab</color>c")).x, Width("abc"));
    // A tag's characters share the position of the character after it.
    Rect rect(0, 0, 500, 100);
    EXPECT_EQ(style.GetCursorPixelPosition(rect, TextContent("a<i>b</i>"), 2), Vector2(Width("a"), 0));
    // Unknown tags are text; without rich text every tag is text.
    EXPECT_FLOAT_EQ(style.CalcSize(TextContent("<a>b")).x, Width("<a>b"));
    style.richText = false;
    EXPECT_FLOAT_EQ(style.CalcSize(TextContent("<b>b</b>")).x, Width("<b>b</b>"));
    // Bold glyphs are wider.
    style.richText = true;
    EXPECT_GT(style.CalcSize(TextContent("<b>mmmm</b>")).x, Width("mmmm"));
}

TEST_F(TextStyleTest, NoFontMeasuresNothing) {
    TextStyle empty;
    EXPECT_EQ(empty.CalcSize(TextContent("abc")), Vector2(0, 0));
    EXPECT_EQ(empty.CalcHeight(TextContent("abc"), 10), 0.0f);
}

} // namespace

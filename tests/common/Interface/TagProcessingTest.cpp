/*
 * Pins down how marked-up text is split into visible text, tag positions and links, how unclosed
 * tags are completed, and how measuring uses the result. Process returns the text in two forms,
 * one keeping engine tags and one with none, plus an index map from the first to the second.
 * SpriteTextMeasurement applies this before asking a style for sizes and cursor positions. The
 * fixed-advance style makes each expected width a simple character count.
 */
#include <gtest/gtest.h>

#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Interface/FontScripts/SpriteTextMeasurement.h"
#include "common/Interface/FontScripts/TagProcessing.h"

using Morvane::Interface::FixedAdvanceMeasurer;
using Morvane::Interface::SpriteTextMeasurement;
using Morvane::Interface::TagProcessing;

namespace {

// Counts the characters marked as belonging to tags; "<b>" and "</b>" give 3 + 4 = 7.
int Marked(const std::vector<bool>& map) {
    int n = 0;
    for (bool b : map) n += b;
    return n;
}

TEST(TagProcessingTest, ClosedBoldIsMarkedAndIndexesMapToVisibleText) {
    auto r = TagProcessing::Process(u"<b>one</b> two");
    EXPECT_EQ(r.StringWithoutTags, u"one two");
    EXPECT_EQ(Marked(r.IsTagMapWithoutNonEngineTags), 7);
    EXPECT_EQ(r.SymbolsIndexes[11], 4); // the "t" of "two"
    // The map has one entry more than the text has characters, so a cursor behind the last
    // character can be mapped too: 14 characters, 15 entries, the last one 7.
    EXPECT_EQ(r.SymbolsIndexes.size(), r.StringWithoutNonEngineTags.size() + 1);
    EXPECT_EQ(r.SymbolsIndexes.back(), 7);
}

TEST(TagProcessingTest, UnclosedBoldIsTextAndFixCloses) {
    auto r = TagProcessing::Process(u"<b>bold");
    EXPECT_EQ(r.StringWithoutTags, u"<b>bold");
    EXPECT_EQ(Marked(r.IsTagMapWithoutNonEngineTags), 0);
    EXPECT_EQ(TagProcessing::Fix(u"<b>bold"), u"<b>bold</b>");
}

TEST(TagProcessingTest, CrossedPairsLeaveTheOuterOpen) {
    // "</i>" arrives while "<b>" is still the innermost open tag, so it closes nothing and stays
    // as text. "</b>" then pairs with "<b>", and only "<i>" is left for Fix to close.
    std::u16string s = u"<i><b>x</i></b>";
    auto r = TagProcessing::Process(s);
    EXPECT_EQ(r.StringWithoutTags, u"<i>x</i>");
    EXPECT_EQ(TagProcessing::Fix(s), s + u"</i>");
}

TEST(TagProcessingTest, AnchorBecomesColourTagAndLink) {
    auto r = TagProcessing::Process(u"abcde<a href=\"http://x\">link</a>.");
    EXPECT_EQ(r.StringWithoutNonEngineTags, u"abcde<color=#XXXXXX>link</color>.");
    EXPECT_EQ(r.StringWithoutTags, u"abcdelink.");
    ASSERT_EQ(r.Hrefs.size(), 1u);
    // This start is the position of the inserted colour tag, not of the link text, which begins 15
    // characters later at 20. Length counts the visible text only.
    EXPECT_EQ(r.Hrefs[0].StartInTextWithEngineTags, 5);
    EXPECT_EQ(r.Hrefs[0].StartInTextWithNoTags, 5);
    EXPECT_EQ(r.Hrefs[0].Length, 4);
    EXPECT_EQ(*r.Hrefs[0].Href, "http://x");
    EXPECT_EQ(r.Hrefs[0].StartInOriginalText, 5);
}

TEST(TagProcessingTest, PositionsCountUtf16UnitsInCyrillicAndCjk) {
    auto r = TagProcessing::Process(u"<b>Привет</b> <a href=\"x\">мир</a>日本");
    EXPECT_EQ(r.StringWithoutTags, u"Привет мир日本");
    ASSERT_EQ(r.Hrefs.size(), 1u);
    // "Привет" and the space are 7 units; counted in UTF-8 bytes they would be 13. With the bold
    // tags kept, 3 + 6 + 4 + 1 = 14.
    EXPECT_EQ(r.Hrefs[0].StartInTextWithNoTags, 7);
    EXPECT_EQ(r.Hrefs[0].Length, 3);
    EXPECT_EQ(r.Hrefs[0].StartInTextWithEngineTags, 14);
}

TEST(TagProcessingTest, AnchorsWithoutHrefOrEndAndLookAlikes) {
    // Without an href the anchor is still turned into a colour tag, but no link is recorded. An
    // anchor that is never closed does the reverse: it records a link, of length 0.
    auto noHref = TagProcessing::Process(u"x<a name=\"n\">y</a>");
    EXPECT_TRUE(noHref.Hrefs.empty());
    EXPECT_EQ(noHref.StringWithoutNonEngineTags, u"x<color=#XXXXXX>y</color>");
    EXPECT_EQ(noHref.StringWithoutTags, u"xy");

    auto open = TagProcessing::Process(u"x<a href=\"h\">y");
    ASSERT_EQ(open.Hrefs.size(), 1u);
    EXPECT_EQ(open.Hrefs[0].Length, 0);
    EXPECT_EQ(open.StringWithoutTags, u"x<color=#XXXXXX>y"); // the open colour tag is text

    // A tag name has to match as a whole, so "<ahref", "<bold" and "<colour" are plain text, and
    // so are the closing tags that follow them.
    for (std::u16string s : {u"<ahref=\"h\">y</a>", u"<bold>y</bold>", u"<colour=red>y</colour>"})
        EXPECT_EQ(TagProcessing::Process(s).StringWithoutTags, s);
}

TEST(TagProcessingTest, FixClosesInnermostFirst) {
    EXPECT_EQ(TagProcessing::Fix(u"<b><size=20>text"), u"<b><size=20>text</size></b>");
    // The quad tag closes itself, so nothing is appended for it.
    EXPECT_EQ(TagProcessing::Fix(u"<b>a</b><quad size=2/>"), u"<b>a</b><quad size=2/>");
}

TEST(SpriteTextMeasurementTest, ProcessesEachStringOnceInARow) {
    FixedAdvanceMeasurer style;
    style.settings.fontSize = 20;
    style.settings.richText = true;
    SpriteTextMeasurement m;
    std::u16string a = u"<b>abcd</b>", b = u"<i>xy</i>";
    EXPECT_FLOAT_EQ(m.CalcSize(style, a, true).x, 40);
    // Index 7 counts the tag: "<b>abcd" is 7 characters, of which 4 are visible, giving 40 px. The
    // string was already processed for CalcSize, so the count stays at 1.
    EXPECT_FLOAT_EQ(m.GetCursorPixelPosition(style, {0, 0, 100, 100}, a, 7, true).x, 40);
    EXPECT_EQ(m.ProcessCount(), 1);
    // Only the latest string is remembered, so going to b and back to a costs two more runs.
    m.CalcSize(style, b, true);
    m.CalcSize(style, a, true);
    EXPECT_EQ(m.ProcessCount(), 3);
    EXPECT_FLOAT_EQ(m.GetAdditionalCursorPixelPosition(style, {0, 0, 100, 100}, a, 0, true).x, 0);

    SpriteTextMeasurement raw(true);
    // All 11 characters, tags included, at 10 px each.
    EXPECT_FLOAT_EQ(raw.CalcSize(style, a, true).x, 110); // tags measured as text
    EXPECT_EQ(raw.ProcessCount(), 0);
}

TEST(SpriteTextMeasurementTest, RoundsHalvesToEven) {
    EXPECT_EQ(SpriteTextMeasurement::Round(2.5f, true), 2.0f);
    EXPECT_EQ(SpriteTextMeasurement::Round(3.5f, true), 4.0f);
    EXPECT_EQ(SpriteTextMeasurement::Round(3.25f, false), 3.25f);
}

TEST(FixedAdvanceMeasurerTest, WrapsAfterSpaceWithCursorOnTheNextLine) {
    FixedAdvanceMeasurer style;
    style.settings.fontSize = 20; // 10 px per character
    style.settings.wordWrap = true;
    style.settings.fixedWidth = 50;
    std::u16string s = u"abc defgh";
    style.settings.alignment = Engine::TextAnchor::UpperLeft;
    Engine::Rect r{0, 0, 50, 0};
    // Five characters fit into 50 px. The break follows the space, so index 4 starts the second
    // line, 25 px down, while index 3, the space itself, is still on the first.
    auto at4 = style.GetCursorPixelPosition(r, s, 4);
    EXPECT_FLOAT_EQ(at4.x, 0);
    EXPECT_FLOAT_EQ(at4.y, 25);
    EXPECT_FLOAT_EQ(style.GetCursorPixelPosition(r, s, 3).y, 0);
    EXPECT_FLOAT_EQ(style.CalcHeight(s, 50), 50);
    // A word wider than the line has no space to break at and is split after five characters.
    auto inWord = style.GetCursorPixelPosition(r, u"abcdefg", 5);
    EXPECT_FLOAT_EQ(inWord.x, 0);
    EXPECT_FLOAT_EQ(inWord.y, 25);
}

} // namespace

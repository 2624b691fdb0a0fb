/*
 * Checks how a label wraps, shrinks, truncates and localizes its text, comparing the display
 * string with one worked out by hand. The fixed-advance measurer makes widths simple products of
 * character count and size, so no font is needed. Lay sets the text and then the allowed size, and
 * returns the string the label would show.
 */
#include "tests/common/Interface/InterfaceFixture.h"

#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Localization/Localization.h"

using Morvane::Interface::FixedAdvanceMeasurer;
using Morvane::Interface::SpriteText;

namespace {

// Labels measured by the fixed-advance measurer: at size 20 every character
// is 10 px wide and a line 25 px high.
class SpriteTextLayoutTest : public TestSupport::InterfaceTest {
protected:
    SpriteText* Label(bool multiline, float size = 20, float minSize = 0, bool rich = false) {
        auto* t = Make<SpriteText>("Label", nullptr);
        t->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
        t->multiline = multiline;
        t->richText = rich;
        t->_minCharacterSize = minSize;
        t->BaseCharacterSize(size);
        return t;
    }
    std::u16string Lay(SpriteText* t, const std::string& text, float w, float h) {
        t->Text(text);
        t->SetExpectedWidthAndHeight(w, h);
        return t->displayString;
    }
};

TEST_F(SpriteTextLayoutTest, TabIsFourSpaces) { EXPECT_EQ(Lay(Label(false), "a\tb", 1000, 100), u"a    b"); }

TEST_F(SpriteTextLayoutTest, WrapsAtSpaceKeepLengthInsideWordAddOne) {
    struct Case {
        std::string text;
        std::u16string shown;
    };
    // The width of 50 px holds five characters. A break at a space replaces the space, while a
    // break inside a word adds a character: "abcdefg" has seven and its result eight.
    for (const Case& c : std::vector<Case>{{"abc defgh", u"abc\ndefgh"},
                                           {"abcdefg", u"abcde\nfg"},
                                           {"ab\ncd", u"ab\ncd"},
                                           {"абв где", u"абв\nгде"},
                                           {"日本語の文字列", u"日本語の文\n字列"}}) {
        auto* t = Label(true);
        EXPECT_EQ(Lay(t, c.text, 50, 1000), c.shown) << c.text;
        EXPECT_FLOAT_EQ(t->_realTextHeight, 50) << c.text;
    }
}

TEST_F(SpriteTextLayoutTest, OverflowAfterWhiteSpaceIsNoOverflow) {
    auto* t = Label(false);
    // Five characters take 50 px, but the one past the 40 px limit is a space, so nothing is cut.
    EXPECT_EQ(Lay(t, "abcd ", 40, 100), u"abcd ");
}

TEST_F(SpriteTextLayoutTest, ShrinksStepByStepToTheMinimumThenTruncates) {
    struct Case {
        float width, minSize, size;
        std::u16string shown;
    };
    // Ten characters: 70 px at 14, 65 at 13, 60 at 12.
    for (const Case& c : std::vector<Case>{{66, 12, 13, u"abcdefghij"},
                                           {62, 12, 12, u"abcdefghij"},
                                           {55, 12, 12, u"abcdef..."},
                                           {55, 0, 14, u"abcd..."}}) {
        auto* t = Label(false, 14, c.minSize);
        EXPECT_EQ(Lay(t, "abcdefghij", c.width, 100), c.shown) << c.width << " " << c.minSize;
        EXPECT_FLOAT_EQ(t->RealCharacterSize(), c.size) << c.width << " " << c.minSize;
    }
}

TEST_F(SpriteTextLayoutTest, EllipsisOnlyForThreeOrMoreCharacters) {
    EXPECT_EQ(Lay(Label(false), "abcdef", 40, 100), u"a...");
    // Two characters take 20 px and do not fit in 15, yet they are shown whole, as the dots would
    // be longer than the text.
    EXPECT_EQ(Lay(Label(false), "ab", 15, 100), u"ab");
}

TEST_F(SpriteTextLayoutTest, TruncationClosesOpenTagsBeforeTheEllipsis) {
    // Tags take no width: one letter and three dots fill the 40 px. The closing tag comes before
    // the dots, so these are not bold.
    EXPECT_EQ(Lay(Label(false, 20, 0, true), "<b>abcdef</b>", 40, 100), u"<b>a</b>...");
}

TEST_F(SpriteTextLayoutTest, LineLimitTruncatesToTheLinesThatFit) {
    auto* t = Label(true);
    // Two lines of 25 px fit in 60 px; the third is cut.
    EXPECT_EQ(Lay(t, "aaaa bbbb cccc", 50, 60), u"aaaa\nbb...");
    EXPECT_FLOAT_EQ(t->_realTextHeight, 50);
}

TEST_F(SpriteTextLayoutTest, NoWidthLimitGivesOneLinePerLineFeed) {
    auto* t = Label(true);
    // A width of 0 means no limit. With the vertical limit off as well, the label sets its own
    // height from the text, two lines of 25 px.
    t->HasVerticalLimit = false;
    EXPECT_EQ(Lay(t, "ab cd ef\ngh", 0, 0), u"ab cd ef\ngh");
    EXPECT_FLOAT_EQ(t->_realTextHeight, 50);
    EXPECT_FLOAT_EQ(t->DesignSize.y, 50);
}

TEST_F(SpriteTextLayoutTest, SameTextTwiceDoesNothing) {
    auto* t = Label(false);
    Lay(t, "hello", 1000, 100);
    // Overwrites the result by hand, so that a new layout would show up as the marker being
    // replaced.
    t->displayString = u"marker";
    t->Text("hello");
    t->LayoutText();
    EXPECT_EQ(t->displayString, u"marker");
    t->Text("other");
    t->LayoutText();
    EXPECT_EQ(t->displayString, u"other");
}

TEST_F(SpriteTextLayoutTest, LocalizationMarkers) {
    auto* t = Label(false);
    // The text between the markers is the key, and its translation replaces the whole string,
    // including the words around the markers. An asterisk separates the key from a table name, and
    // a single marker leaves the string unchanged.
    EXPECT_EQ(t->LocalizeString("before %%key%% after"), Morvane::Localization::Localize("key", std::string()));
    EXPECT_EQ(t->LocalizeString("x %%key*Table%% y"), Morvane::Localization::Localize("key", "Table"));
    EXPECT_EQ(t->LocalizeString("only %% one"), "only %% one");
}

TEST_F(SpriteTextLayoutTest, RichTextOffKeepsTagsAsText) {
    // The tags count as eight ordinary characters with the letter and are neither hidden nor
    // removed.
    EXPECT_EQ(Lay(Label(false), "<b>x</b>", 1000, 100), u"<b>x</b>");
}

} // namespace

namespace {

// One measure at another size, past the minimum, and everything restored after.
TEST_F(SpriteTextLayoutTest, WidthForACharacterSizeLiftsTheMinimumForOneMeasure) {
    SpriteText* t = Label(false, 20, 12);
    EXPECT_EQ(t->GetTextWidthForCharacterSize("abcd", 8), 16); // 4 px a character at size 8
    EXPECT_EQ(t->RealCharacterSize(), 20);
    EXPECT_EQ(t->_minCharacterSize, 12);
    // The result is the width at the label's own size of 20, four characters of 10 px.
    EXPECT_EQ(t->GetTextWidthForCharacterSize("abcd", -1), 40); // a negative size is not taken
}

} // namespace

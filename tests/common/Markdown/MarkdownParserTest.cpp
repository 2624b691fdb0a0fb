/*
 * Checks markdown parsing from whole texts down to single parsers, including the exact regex
 * patterns and the order of the parsers in their chains. Describe() flattens blocks to short
 * strings, so a table row can compare kind, text and order at once. The picture tests pass an
 * image array to Parse and then look at the bound block, the log and the crash report queue. The
 * postfix tests cover a hook that is handed over per call and the postfix text in MarkdownHelper,
 * which is shared state that outlives a test.
 */
#include "common/Markdown/MarkdownParser.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "common/Analytics/CrashReportHelper.h"
#include "common/Markdown/Blocks/HeaderBlock.h"
#include "common/Markdown/Blocks/OrderedListBlock.h"
#include "common/Markdown/Blocks/SeparatorBlock.h"
#include "common/Markdown/Blocks/TextBannerBlock.h"
#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/Blocks/TextImageBlock.h"
#include "common/Markdown/Blocks/UnorderedListBlock.h"
#include "common/Markdown/MarkdownHelper.h"
#include "common/Markdown/Parsers/BoldParser.h"
#include "common/Markdown/Parsers/HTMLBannerParser.h"
#include "common/Markdown/Parsers/HTMLEmptyParser.h"
#include "common/Markdown/Parsers/HTMLParser.h"
#include "common/Markdown/Parsers/HeaderParser.h"
#include "common/Markdown/Parsers/ItalicParser.h"
#include "common/Markdown/Parsers/LeadingParser.h"
#include "common/Markdown/Parsers/LinkParser.h"
#include "common/Markdown/Parsers/ListParser.h"
#include "common/Markdown/Parsers/NormalizeParser.h"
#include "common/Markdown/Parsers/ParserHelper.h"
#include "common/Markdown/Parsers/SeparatorParser.h"
#include "common/Markdown/Parsers/TextImageParser.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"

namespace Morvane::Markdown {
namespace {

using Service::Media::Copyright;
using Service::Media::ImageContent;
using Service::Media::ImageMediaItem;
using Service::Media::ImageMediaItemPtr;
using Service::Media::MediaFile;

// Kind and text of each block, written "Kind:text", so a case reads as one line.
std::string Describe(const BlockPtr& b) {
    // The first cast that matches decides the kind. TextBlock is tried last, so a block type
    // derived from it would still get its own prefix. A null block fails every cast and ends as
    // "?".
    if (auto* h = dynamic_cast<HeaderBlock*>(b.get())) return "H" + std::to_string(h->Level) + ":" + h->Text();
    if (auto* o = dynamic_cast<OrderedListBlock*>(b.get())) return "OL" + std::to_string(o->Index) + ":" + o->Text();
    if (dynamic_cast<UnorderedListBlock*>(b.get())) return "UL:" + b->Text();
    if (dynamic_cast<SeparatorBlock*>(b.get())) return "SEP";
    // The ">" marks a block with HasText set, as a quoted picture gives it: "> ![image](earth)" is
    // described as "IMG>:earth".
    if (auto* i = dynamic_cast<TextImageBlock*>(b.get()))
        return std::string("IMG") + (i->HasText ? ">" : "") + ":" + i->ImageId;
    // The type is printed as its enum number. In the table Quiz gives 1, Infographics 2 and the
    // unknown name Video 0.
    if (auto* n = dynamic_cast<TextBannerBlock*>(b.get()))
        return "BAN" + std::to_string(static_cast<int>(n->Type)) + ":" + n->Id;
    if (dynamic_cast<TextBlock*>(b.get())) return "T:" + b->Text();
    return "?";
}
std::vector<std::string> Describe(const Blocks& blocks) {
    std::vector<std::string> out;
    for (const auto& b : blocks) out.push_back(Describe(b));
    return out;
}

// One table row. The name becomes part of the test name, so it must be unique and made of letters,
// digits or underscores. The expected strings are in the form that Describe() writes.
struct ParseCase {
    const char* name;
    const char* text;
    bool withImages;
    std::vector<std::string> expected;
};

class MarkdownChains : public testing::TestWithParam<ParseCase> {};

TEST_P(MarkdownChains, GiveTheseBlocks) {
    const ParseCase& c = GetParam();
    // The long call passes neither an image array nor a hook, so these rows show how pictures and
    // banners are cut out of the text, not how a picture is bound. The short call leaves picture
    // and comment syntax to the plain chain.
    Blocks blocks = c.withImages ? MarkdownParser::Parse(c.text, nullptr, {}, true) : MarkdownParser::Parse(c.text);
    EXPECT_EQ(Describe(blocks), c.expected);
}

// Rows worth knowing before a change: a list number too large for an int stops at 2147483647.
// Hyphens split a text only with whitespace or a text end on both sides, so "a---b" and "c--- d"
// stay whole. A header cut by hyphens loses its level, and both halves become plain text. Without
// the picture chain the link parser takes "[image](earth)" and leaves the "!" in front of the
// anchor. A text that holds nothing but a comment gives no block at all, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkdownChains,
    testing::Values(ParseCase{"Empty", "", false, {}}, ParseCase{"BlankLinesOnly", "  \n\t\n \r\n", false, {}},
                    ParseCase{"SevenHashes", "####### Seven\n", false, {"T:####### Seven"}},
                    ParseCase{"NoBlankAfterHashes", "#NoBlank", false, {"T:#NoBlank"}},
                    ParseCase{"ClosingHashesDropped", "## Title ##\ntext", false, {"H2:Title", "T:text"}},
                    ParseCase{"HeaderLevel3", "before\n### Three\nafter", false, {"T:before", "H3:Three", "T:after"}},
                    ParseCase{"ThreeListLines", "- a\n* b\n+ c", false, {"UL:a", "UL:b", "UL:c"}},
                    ParseCase{"NumberedItem", "12. twelve\n3. three", false, {"OL12:twelve", "OL3:three"}},
                    ParseCase{"HugeNumberSaturates", "99999999999. x", false, {"OL2147483647:x"}},
                    ParseCase{"FourBlankIndentIsNoItem", "    - x", false, {"T:- x"}},
                    ParseCase{"ContinuationLineStaysText", "- a\ncontinued", false, {"UL:a", "T:continued"}},
                    ParseCase{"ParagraphsStayOneBlock", "  first\n\n\n  second", false, {"T:first\n\nsecond"}},
                    ParseCase{"FiveHyphens", "one\n-----\ntwo", false, {"T:one", "SEP", "T:two"}},
                    ParseCase{"HeaderWithHyphensSplits", "# Head --- more\n", false, {"T:Head", "SEP", "T:more"}},
                    ParseCase{"SlugWithHyphensStaysWhole", "see a---b and c--- d", false, {"T:see a---b and c--- d"}},
                    ParseCase{"PlainParseKeepsComments", "a <!-- c --> b", false, {"T:a <!-- c --> b"}},
                    ParseCase{"PlainParseMakesNoPicture", "![image](earth)", false, {"T:!<a href=\"earth\">image</a>"}},
                    ParseCase{"QuotedPicture", "> ![image](earth)", true, {"IMG>:earth"}},
                    ParseCase{"Picture", "text\n\n![image]( a(b)c )\n\nmore", true, {"T:text", "IMG:a(b)c", "T:more"}},
                    ParseCase{"QuizBanner",
                              "para one\n\n<!--BANNER:Quiz:q1-->\n\npara two",
                              true,
                              {"T:para one", "BAN1:q1", "T:\n\npara two"}},
                    ParseCase{"InfographicsBanner", "<!--BANNER:Infographics:i9-->", true, {"BAN2:i9"}},
                    ParseCase{"UnknownBannerType", "x <!--BANNER:Video:v--> y", true, {"T:x", "BAN0:v", "T: y"}},
                    ParseCase{"OtherCommentRemoved", "text <!-- note -->\n more", true, {"T:text more"}},
                    ParseCase{"CommentAloneRemovesTheBlock", "<!-- only -->", true, {}},
                    ParseCase{"BoldNotItalicInItalic", "**word** and *it*", false, {"T:<b>word</b> and <i>it</i>"}},
                    ParseCase{"UnderscoresMarkNothing", "_a_ __b__", false, {"T:_a_ __b__"}},
                    ParseCase{"CrLfAndTabs", "a\r\n\tb\rc\x1A", false, {"T:a\n    b\nc"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* text;
    const char* expected;
};

class LinkParserCases : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkParserCases, WriteAnchors) {
    EXPECT_EQ(LinkParser().Parse(std::string(GetParam().text), ParseContext{}), GetParam().expected);
}

// An empty label falls back to the URL, and angle brackets around a URL are dropped. A raw quote
// would end the attribute it stands in, so titles get entities (&quot;) and URLs get percent codes
// (%22). A URL inside a label stays plain text, which keeps anchors from nesting.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkParserCases,
    testing::Values(LinkCase{"[](http://a.b)", "<a href=\"http://a.b\">http://a.b</a>"},
                    LinkCase{"[x](<http://a.b>)", "<a href=\"http://a.b\">x</a>"},
                    LinkCase{"[x]( u 'a\"b<>' )", "<a href=\"u\" title=\"a&quot;b&lt;&gt;\">x</a>"},
                    LinkCase{"[x](u \"it's\")", "<a href=\"u\" title=\"it&#39;s\">x</a>"},
                    LinkCase{"[see https://a.b](u)", "<a href=\"u\">see https://a.b</a>"},
                    LinkCase{"[a [b] c](f(x))", "<a href=\"f(x)\">a [b] c</a>"},
                    LinkCase{"[x](http://a.b/\"onclick=)", "<a href=\"http://a.b/%22onclick=\">x</a>"},
                    LinkCase{"[x](<a<b>)", "<a href=\"a%3Cb\">x</a>"}, LinkCase{"no link [here]", "no link [here]"}));

// Each pattern as written; a change to one is a change of the dialect.
TEST(MarkdownPatterns, AreTheseExactly) {
    // The pattern has no recursion, so nesting is written out as six groups, one inside the other;
    // the innermost accepts just an empty pair at the sixth depth. The groups are atomic, which
    // keeps unbalanced brackets from causing long backtracking.
    const std::string nb =
        R"((?>[^\[\]]+|\[(?>[^\[\]]+|\[(?>[^\[\]]+|\[(?>[^\[\]]+|\[(?>[^\[\]]+|\[(?>[^\[\]]+|\[\])*\])*\])*\])*\])*\])*)";
    // The same nesting for parentheses, but whitespace is excluded as well. A URL therefore ends
    // at the first blank, where an optional title may begin, while "f(x)" is still taken whole.
    const std::string np =
        R"((?>[^()\s]+|\((?>[^()\s]+|\((?>[^()\s]+|\((?>[^()\s]+|\((?>[^()\s]+|\((?>[^()\s]+|\(\))*\))*\))*\))*\))*\))*)";
    EXPECT_EQ(ParserHelper::NestedBracketsPattern(), nb);
    EXPECT_EQ(ParserHelper::NestedParenthesesPattern(), np);
    // A blank must follow one to six hashes, so "####### Seven" does not match: after six hashes
    // comes a seventh. The closing \n+ means that a header on the last line is found only because
    // NormalizeParser has added line ends.
    EXPECT_EQ(HeaderParser::Pattern().Pattern(), R"(^(\#{1,6})[ ]+(.+?)[ ]*\#*\n+)");
    EXPECT_EQ(ListParser::Pattern().Pattern(), R"((?:\A\n?|(?<=\n))(([ ]{0,3}(?:[*+-]|[0-9]+[.])[ ]+).*?)$)");
    // The two lookarounds demand that no visible character touches the hyphens, which is what
    // keeps a slug such as "a---b" in one piece.
    EXPECT_EQ(SeparatorParser::Pattern().Pattern(), R"(\n*\s*(?<!\S)-{3,}(?!\S)\s*\n*)");
    EXPECT_EQ(TextImageParser::Pattern().Pattern(), R"((\n*\s*(>\s?)?!\[image\]\([ ]*()" + np + R"()[ ]*\)\s*\n*))");
    EXPECT_EQ(HTMLBannerParser::Pattern().Pattern(), R"(<!--BANNER:([\s\S]*?):([\s\S]*?)-->)");
    EXPECT_EQ(HTMLEmptyParser::Pattern().Pattern(), R"(<!--[\s\S]*?-->)");
    EXPECT_EQ(HTMLParser::Pattern().Pattern(), R"(<!--[\s\S]*?-->)");
    // The back reference \5 must name the opening quote of the title. Group 1 is the whole link, 2
    // the label, 3 the URL, 4 the title part and 5 the quote. The nested patterns use atomic
    // groups, which take no number; a capturing group in them would shift the count.
    EXPECT_EQ(LinkParser::Pattern().Pattern(),
              R"((\[()" + nb + R"()\]\([ ]*()" + np + R"()[ ]*((['"])(.*?)\5[ ]*)?\)))");
    EXPECT_EQ(BoldParser::Pattern().Pattern(), R"(\*\*(?=\S)(.+?[*_]*)(?<=\S)\*\*)");
    EXPECT_EQ(ItalicParser::Pattern().Pattern(), R"(\*(\S(?:.*?\S)?)\*)");
    // Equal pattern text does not show that the regex engine accepted it, so validity is asked
    // separately.
    for (const Engine::Regex* r :
         {&HeaderParser::Pattern(), &ListParser::Pattern(), &SeparatorParser::Pattern(), &TextImageParser::Pattern(),
          &HTMLBannerParser::Pattern(), &LinkParser::Pattern(), &BoldParser::Pattern(), &ItalicParser::Pattern()})
        EXPECT_TRUE(r->IsValid()) << r->Pattern();
}

TEST(MarkdownParsers, EachWorksAlone) {
    ParseContext none;
    // The line of blanks is emptied, the tab at column 0 becomes four blanks, and three line ends
    // are added to the text.
    EXPECT_EQ(NormalizeParser().Parse(std::string("a \n  \n\tb"), none), "a \n\n    b\n\n\n");
    // A tab fills up to the next multiple of four columns: "ab" ends at column 2, so two blanks
    // follow.
    EXPECT_EQ(NormalizeParser().Parse(std::string("ab\tc"), none), "ab  c\n\n\n");
    // Columns count characters and not bytes. "é" takes two bytes in UTF-8 but one column, so the
    // tab gives three blanks.
    EXPECT_EQ(NormalizeParser().Parse(std::string("é\tx"), none), "é   x\n\n\n");
    EXPECT_EQ(LeadingParser().Parse(std::string("\n\n  a\n  b\n\n\n\n c\n"), none), "a\n  b\n\nc");
    // Opening asterisks followed by a blank mark nothing, so "** no**" is kept as typed and the
    // search goes on to "**y**".
    EXPECT_EQ(BoldParser().Parse(std::string("** no** **y**"), none), "** no** <b>y</b>");
    // The same rule holds for single asterisks. A pair split over two lines does not match either,
    // as the dot stops at a line end.
    EXPECT_EQ(ItalicParser().Parse(std::string("* no* *a b*\n*c\nd*"), none), "* no* <i>a b</i>\n*c\nd*");

    // HeaderParser passes a list block through untouched even though its text looks like a header,
    // so the result of an earlier parser is not parsed again.
    Blocks header = HeaderParser().Parse(std::make_shared<UnorderedListBlock>("# not mine\n"), none);
    EXPECT_EQ(Describe(header), std::vector<std::string>{"UL:# not mine\n"});
    // A text block that is empty after trimming disappears, while the header block below keeps its
    // bare line end because LeadingParser does not touch that kind.
    EXPECT_TRUE(LeadingParser().Parse(std::make_shared<TextBlock>("\n\n"), none).empty());
    EXPECT_EQ(Describe(LeadingParser().Parse(std::make_shared<HeaderBlock>("\n", 1), none)),
              std::vector<std::string>{"H1:\n"});
    // Unlike the two parsers above, SeparatorParser also splits a list block, and the pieces come
    // out as text blocks.
    EXPECT_EQ(Describe(SeparatorParser().Parse(std::make_shared<UnorderedListBlock>("a --- b"), none)),
              (std::vector<std::string>{"T:a", "SEP", "T:b"}));
    Blocks html;
    // The text between the comments is joined into one block, which is a text block even though a
    // header went in.
    HTMLEmptyParser().ParseBlock(std::make_shared<HeaderBlock>("x <!--a--> y <!--b-->", 2), html);
    EXPECT_EQ(Describe(html), std::vector<std::string>{"T:x y"});
}

TEST(MarkdownChainsTable, HoldTheParsersInOrder) {
    // The chains hold pointers to parsers. typeid on the dereferenced pointer gives the concrete
    // class, so the comparison covers both which parsers run and in what order.
    auto names = [](const auto& chain) {
        std::vector<std::string> out;
        for (const auto* p : chain) out.push_back(typeid(*p).name());
        return out;
    };
    auto typeNames = [](std::initializer_list<const std::type_info*> types) {
        std::vector<std::string> out;
        for (auto* t : types) out.push_back(t->name());
        return out;
    };
    // The order carries meaning. NormalizeParser comes first because the header pattern needs a
    // line end after the title. LeadingParser follows ListParser because it strips the indent that
    // tells "    - x" from an item. BoldParser precedes ItalicParser, whose pattern would
    // otherwise match "**word*" inside "**word**".
    EXPECT_EQ(names(MarkdownParser::BlockParsersChain()),
              typeNames({&typeid(NormalizeParser), &typeid(HeaderParser), &typeid(ListParser), &typeid(LeadingParser),
                         &typeid(SeparatorParser), &typeid(LinkParser), &typeid(BoldParser), &typeid(ItalicParser)}));
    // TextImageParser has to run before LinkParser, which would turn the bracket part of a picture
    // into an anchor.
    EXPECT_EQ(names(MarkdownParser::BlockWithImagesParsersChain()),
              typeNames({&typeid(NormalizeParser), &typeid(HeaderParser), &typeid(ListParser), &typeid(LeadingParser),
                         &typeid(SeparatorParser), &typeid(TextImageParser), &typeid(HTMLParser), &typeid(LinkParser),
                         &typeid(BoldParser), &typeid(ItalicParser)}));
    EXPECT_EQ(names(MarkdownParser::StringParsersChain()),
              typeNames({&typeid(NormalizeParser), &typeid(LeadingParser), &typeid(LinkParser), &typeid(BoldParser),
                         &typeid(ItalicParser)}));
}

TEST(MarkdownParseAsString, JoinsBlockTextsOrGivesTheInputBack) {
    // The header and the text become two blocks, and their texts are joined with a line end; the
    // hashes are gone.
    EXPECT_EQ(MarkdownParser::ParseAsString("# A\nb **c**"), "A\nb <b>c</b>");
    // Blanks alone parse to no blocks, and in that case the caller gets the input back unchanged.
    EXPECT_EQ(MarkdownParser::ParseAsString("  \n "), "  \n ");
    EXPECT_EQ(MarkdownParser::ParseAsString(""), "");
}

ImageMediaItemPtr Picture(const std::string& id, std::optional<std::string> description,
                          std::vector<Copyright> copyrights) {
    auto content = std::make_shared<const ImageContent>(
        "en", "name", std::move(description), std::move(copyrights), "http://127.0.0.1/",
        std::vector<MediaFile>{MediaFile("a.jpg", "\"e\"", 100, 50, 10, "image/jpeg")}, std::nullopt, std::nullopt);
    return std::make_shared<const ImageMediaItem>(id, std::nullopt, content);
}

TEST(MarkdownPictureBinding, CaptionsAndCreditsBoundPictures) {
    // The null first entry shows that the search by id steps over empty slots instead of reading
    // them.
    MarkdownParser::Images images{nullptr, Picture("earth", "A *blue* [marble](http://x.org)", {{"NASA", "u"}}),
                                  Picture("moon", "grey", {}), Picture("sun", "hot", {{std::nullopt, "u"}})};
    AddPostfixHandler hook = [](std::string& text, const std::string&) { text += "+"; };
    Blocks blocks = MarkdownParser::Parse("> ![image](earth)\n\n![image](earth)\n\n> ![image](moon)\n\n> ![image](sun)",
                                          &images, hook);
    ASSERT_EQ(blocks.size(), 4u);
    auto* quoted = dynamic_cast<TextImageBlock*>(blocks[0].get());
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->Image, images[1]);
    // The description goes through the markdown parsers too, with the hook of this call, hence the
    // "+" inside the anchor. The credit follows on its own line.
    EXPECT_EQ(quoted->Text(), "A <i>blue</i> <a href=\"http://x.org\">marble+</a>\n© NASA");
    // The picture is not quoted, so its description is left out, but the credit still appears.
    EXPECT_EQ(blocks[1]->Text(), "© NASA");
    EXPECT_EQ(blocks[2]->Text(), "grey"); // no credit, no "©"
    EXPECT_EQ(blocks[3]->Text(), "hot");  // an entry without an author is no credit either
}

TEST(MarkdownPictureBinding, AMissingPictureIsLoggedAndReported) {
    struct Case {
        bool noArray;
        const char* tail;
    };
    for (Case c : {Case{true, ". Image array is empty or null."},
                   Case{false, ". Image array does not contain image with this id."}}) {
        // The loop is built anew for each pass and is declared before the log capture, so the
        // capture removes its listener while the loop still lives.
        TestSupport::MainLoop loop;
        Metrics::CrashReportHelper::ResetForTests();
        TestSupport::LogCapture log;
        MarkdownParser::Images images{Picture("earth", "d", {})};
        Blocks blocks = MarkdownParser::Parse("text\n\n![image](mars)", c.noArray ? nullptr : &images, {});
        ASSERT_EQ(blocks.size(), 2u);
        auto* picture = dynamic_cast<TextImageBlock*>(blocks[1].get());
        ASSERT_TRUE(picture);
        // A picture that cannot be found keeps its block and its place in the text, but has no
        // image and no caption.
        EXPECT_FALSE(picture->Image);
        EXPECT_EQ(picture->Text(), "");
        EXPECT_EQ(
            log.CountStartingWith(std::string("MarkdownParser.Parse(): Can't set imageBlock with id = mars") + c.tail),
            1u);
        // The report is counted after two frames, which gives work queued for the main loop time
        // to run.
        loop.Frame();
        loop.Frame();
        EXPECT_EQ(Metrics::CrashReportHelper::QueuedExceptions(), 1u);
        Metrics::CrashReportHelper::ResetForTests();
    }
}

TEST(MarkdownLinkPostfix, TravelsWithEachCallOnly) {
    int calls = 0;
    AddPostfixHandler hook = [&calls](std::string& text, const std::string&) {
        ++calls;
        text += "!";
    };
    // The hook travels as an argument and is not kept: the two calls below leave their labels
    // plain, and the count stays at 1.
    Blocks withHook = MarkdownParser::Parse("[a](u)", nullptr, hook);
    EXPECT_EQ(withHook[0]->Text(), "<a href=\"u\">a!</a>");
    EXPECT_EQ(MarkdownParser::Parse("[a](u)", nullptr, {})[0]->Text(), "<a href=\"u\">a</a>");
    EXPECT_EQ(MarkdownParser::Parse("[a](u)")[0]->Text(), "<a href=\"u\">a</a>");
    EXPECT_EQ(calls, 1);
}

TEST(MarkdownLinkPostfix, MarksOnlyLinksThatLeaveTheApp) {
    using UrlType = MarkdownHelper::UrlType;
    // This text is shared by all callers, so it stays in force until it is set again near the end
    // of the test.
    MarkdownHelper::LinkPostfix(" \u2197");
    struct Case {
        const char* url;
        bool condition;
        const char* expected;
    };
    for (Case c : {Case{"https://example.org/page", false, "x \u2197"},
                   Case{"https://example.org/news/abc", false, "x"}, Case{"self://news/abc", false, "x"},
                   Case{"self://news/abc", true, "x \u2197"}, Case{"self://settings", false, "x"}}) {
        std::string text = "x";
        MarkdownHelper::AddLinkPostfix(text, c.url, {}, [&c](UrlType type, const std::optional<std::string>& id) {
            return c.condition && type == UrlType::News && id == "abc";
        });
        EXPECT_EQ(text, c.expected) << c.url;
    }
    EXPECT_EQ(MarkdownHelper::AddLinkPostfix("y"), "y \u2197");
    MarkdownHelper::LinkPostfix("");
    std::string text = "x";
    MarkdownHelper::AddLinkPostfix(text, "https://example.org/page");
    EXPECT_EQ(text, "x");
}

} // namespace
} // namespace Morvane::Markdown

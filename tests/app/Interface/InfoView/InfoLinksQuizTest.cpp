// The picture credit lines and the quiz card, built from their packaged
// templates: what a line says for a server's link, how lines are reused, and
// how the quiz card arranges itself in each orientation.
#include "app/Interface/InfoView/InfoLinksControl.h"
#include "app/Interface/InfoView/InfoQuizControl.h"
#include "app/Interface/InfoView/InfoView.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <gtest/gtest.h>

namespace {

using Morvane::Noctilo::InfoView::InfoLinksControl;
using Morvane::Noctilo::InfoView::InfoQuizControl;
using Morvane::Service::Media::MediaLink;

// Checks two text helpers by table, then drives the links control and the quiz card as live scene
// objects. The helper tests call static functions on plain data. The later tests go through
// InfoCardControls, which sets a 640 by 360 screen and provides the root that controls are created
// under. Those tests fill a control through Init or SetState, let Frame or LayoutControl arrange
// it, and then read sizes, insets and texts back, so content has to be set before the layout step.
TEST(InfoLinksFormat, ALineSaysWhatTheLinkCarriesWithServerTextEscaped) {
    TestSupport::PackagedInterface packaged;
    // A link is written as title, address and list of kinds, in that order. A list holding both
    // "author" and "image" puts "Image: " before the shown text, and a missing title falls back to
    // the address just as an empty one does.
    struct Case {
        MediaLink link;
        std::string line;
    } cases[] = {
        {{std::string("J. Doe"), "https://example.org/a", {"author"}}, "<a href=\"https://example.org/a\">J. Doe</a>"},
        // An empty title shows the address.
        {{std::string(""), "https://example.org/b", {"author"}},
         "<a href=\"https://example.org/b\">https://example.org/b</a>"},
        {{std::nullopt, "https://example.org/c", {"author", "image"}},
         "<a href=\"https://example.org/c\">Image: https://example.org/c</a>"},
        // Not an author link, or no address: an empty line.
        {{std::string("Site"), "https://example.org/d", {"related"}}, ""},
        {{std::string("Nobody"), "", {"author"}}, ""},
        // A quote cannot end the address, a bracket cannot open a tag.
        {{std::string("<b>Eve</b>"), "https://x.org/\"><a href=\"evil:", {"author"}},
         "<a href=\"https://x.org/%22%3E%3Ca href=%22evil:\">\u2039b\u203AEve\u2039/b\u203A</a>"},
        // Braces are text, not format places.
        {{std::string("{0} and {"), "https://x.org/{1}", {"author"}}, "<a href=\"https://x.org/{1}\">{0} and {</a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.Url);
        EXPECT_EQ(InfoLinksControl::FormatCopyright(c.link), c.line);
    }
}

// A pair is consumed as a whole and its result is not paired again: in "{{{" two braces become one
// and the third stays, giving "{{" and not "{".
TEST(InfoLinksFormat, OnlyDoubledBracesBecomeSingle) {
    struct Case {
        const char *in, *out;
    } cases[] = {{"a {{b}} c", "a {b} c"}, {"{0}", "{0}"}, {"lone { and }", "lone { and }"}, {"{{{", "{{"},
                 {"}}}}", "}}"},           {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(InfoLinksControl::SingleBraces(c.in), c.out) << c.in;
}

class InfoCardControls : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so root stays null. GoogleTest then leaves out
        // the test body, which is why the tests can use root unchecked.
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        Engine::Screen::SetSize(640, 360);
        root = Root();
    }
    // As a member it is constructed before SetUp runs and lives through the whole test.
    TestSupport::PackagedInterface packaged;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
};

// Three author links, then a description alone: one line left, the other two kept hidden.
TEST_F(InfoCardControls, ThreeLinksThenADescriptionLeaveOneLine) {
    // The control starts with a height of 0 and has to take its height from its lines, which the
    // DesignSize checks below depend on.
    auto* links = Make<InfoLinksControl>("Links", root->sceneObject(), {300, 0});
    links->Anchor = {Morvane::Interface::Control::CENTER, Morvane::Interface::Control::CENTER};
    std::vector<MediaLink> three{{std::string("A"), "https://a.org", {"author"}},
                                 {std::string("B"), "https://b.org", {"author"}},
                                 {std::string("C"), "https://c.org", {"author", "image"}}};
    // When links are given, the description gets no line of its own: three links make exactly
    // three lines.
    links->Init(std::string("ignored"), three);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(links->LineCount(), 3u);
    EXPECT_EQ(links->VisibleLineCount(), 3u);
    // The second line's inset equals the first line's measured height, so the lines follow each
    // other without a gap.
    EXPECT_EQ(links->Line(1)->BorderMax.y, links->Line(0)->_realTextHeight) << "stacked from the top";
    EXPECT_GT(links->DesignSize.y, 0);
    std::vector<std::string> tapped;
    const int id = links->LinkClick.Subscribe([&](const std::string& url) { tapped.push_back(url); });
    // The click is raised by hand on the last line, so the forwarding to LinkClick is shown to
    // cover more than the first line.
    links->Line(2)->HrefClicked({"https://c.org", 0});
    EXPECT_EQ(tapped, std::vector<std::string>{"https://c.org"});

    // Descriptions go through the same brace rule as SingleBraces, so "{{NASA}}" is shown as
    // "{NASA}".
    links->Init(std::string("Public domain {{NASA}}"));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(links->LineCount(), 3u);
    EXPECT_EQ(links->VisibleLineCount(), 1u);
    EXPECT_EQ(links->Line(0)->Text(), "Public domain {NASA}");
    // Hidden lines must add nothing to the height, so the total falls back to that of the one
    // visible line.
    EXPECT_FLOAT_EQ(links->DesignSize.y, links->Line(0)->_realTextHeight);
    // This line carried a link in the first round. A tap on it now must not reach the subscriber,
    // so the count stays at the 1 collected earlier.
    links->Line(0)->HrefClicked({"https://a.org", 0});
    EXPECT_EQ(tapped.size(), 1u) << "the text form takes no link taps";
    // The handler holds a reference to the local vector, so it is removed before that vector goes
    // out of scope.
    links->LinkClick.Unsubscribe(id);
}

// Instantiates the whole view template under the parent and picks the card out by its path. The
// result is null if the instance, the node or the component is missing, so callers assert on it
// first.
InfoQuizControl* QuizCard(Engine::SceneObject* parent) {
    auto* card = Engine::Instantiate(Engine::Template::Load(Morvane::Noctilo::InfoView::InfoView::kTemplatePath),
                                     parent->transform());
    auto* quiz = card ? card->Find("FactView/QuizCard") : nullptr;
    return quiz ? quiz->GetComponent<InfoQuizControl>() : nullptr;
}

TEST_F(InfoCardControls, TheLandscapeQuizCardWidensByTenThenShrinksItsFont) {
    InfoQuizControl* quiz = QuizCard(root->sceneObject());
    ASSERT_NE(quiz, nullptr);
    // A short text: two thirds of the width, less the card's borders.
    quiz->SetState("Which moon is largest?", nullptr);
    ASSERT_NE(quiz->_text, nullptr);
    ASSERT_NE(quiz->_buttonText, nullptr);
    EXPECT_EQ(quiz->_buttonText->Text(), "Take the quiz");
    // Set by hand before LayoutControl, because the arrangement depends on it.
    quiz->portrait = false;
    const float size = quiz->_text->BaseCharacterSize();
    quiz->LayoutControl(600, 360);
    // For a parent 600 wide this is 400 less the border on both sides. The card rounds its width,
    // so the comparisons round this value too.
    const float start = 600.0f / 3 * 2 - 2 * quiz->_controlBorderX;
    EXPECT_FLOAT_EQ(quiz->CardWidth(), std::round(start));
    EXPECT_EQ(quiz->_text->BaseCharacterSize(), size);
    // A long one widens the card in steps of 10 up to the parent's width.
    std::string longText;
    for (int i = 0; i < 6; ++i) longText += "Which of the Galilean moons has the oldest cratered surface? ";
    quiz->SetState(longText, nullptr);
    quiz->LayoutControl(600, 360);
    const float widened = quiz->CardWidth() - std::round(start);
    EXPECT_GT(widened, 0);
    EXPECT_FLOAT_EQ(std::fmod(widened, 10.0f), 0.0f);
    // The last step may pass the parent's width: a start of 384, for instance, reaches 594, which
    // is still short, and then 604. The final width therefore lies between 600 and 610.
    EXPECT_LE(quiz->CardWidth(), 600 + 10);
    EXPECT_GE(quiz->CardWidth(), 600) << "the text still did not fit, so it widened to the parent";
    EXPECT_LT(quiz->_text->BaseCharacterSize(), size) << "then the font shrinks";
    EXPECT_GE(quiz->_text->BaseCharacterSize(), quiz->_text->_minCharacterSize);
    EXPECT_EQ(quiz->_button->Anchor[0], Morvane::Interface::Control::MAX_SIDE);
    EXPECT_FALSE(quiz->_backgroundPortrait->sceneObject()->activeSelf());
    // A parent of zero size leaves the card as it was.
    const float width = quiz->CardWidth(), height = quiz->CardHeight();
    quiz->LayoutControl(0, 0);
    EXPECT_EQ(quiz->CardWidth(), width);
    EXPECT_EQ(quiz->CardHeight(), height);
}

TEST_F(InfoCardControls, ThePortraitQuizCardCentresTheShorterBlockAndHalvesTheButton) {
    InfoQuizControl* quiz = QuizCard(root->sceneObject());
    ASSERT_NE(quiz, nullptr);
    quiz->portrait = true;
    quiz->SetState("Which moon is largest?", nullptr);
    quiz->LayoutControl(360, 640);
    EXPECT_FLOAT_EQ(quiz->CardWidth(), 360 - 2 * quiz->_controlBorderX) << "the whole width less the borders";
    EXPECT_FLOAT_EQ(quiz->_button->DesignSize.x, quiz->CardWidth() / 2);
    EXPECT_EQ(quiz->_button->Anchor[0], Morvane::Interface::Control::CENTER);
    const float button = quiz->_button->DesignSize.y;
    const float picture = quiz->_pictureHeight.x;
    const float text = quiz->_text->DesignSize.y;
    // The centring formula below holds for a text shorter than the picture, so the test stops here
    // if that is not the case.
    ASSERT_LT(text, picture) << "a one-line text is the shorter block here";
    // Both blocks start from the button height plus the content border. The shorter one gets half
    // the height difference on top: a picture of 100 and a text of 40 would add 30.
    EXPECT_EQ(quiz->_text->BorderMax.y, button + quiz->_contentBorderY.y + std::round((picture - text) / 2));
    EXPECT_EQ(quiz->_pictureControl->BorderMax.y, button + quiz->_contentBorderY.y);
    // The taller block decides the height. The picture's BorderMax.y already contains the button's
    // height, so the button is not added again.
    EXPECT_EQ(quiz->CardHeight(), picture + quiz->_pictureControl->BorderMin.y + quiz->_pictureControl->BorderMax.y);
}

} // namespace

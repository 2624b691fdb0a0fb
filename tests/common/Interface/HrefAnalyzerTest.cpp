// Links in a label, laid out by the fixed-advance measurer: at size 20 every
// character is 10 px wide and a line 25 px high.
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/platform/EngineTestUtil.h"

#include "common/Interface/Controls/HrefAnalyzer.h"
#include "common/Interface/Controls/HrefButton.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Interface/Styles.h"
#include "platform/Text/Utf16.h"
#include "platform/Time/Time.h"

namespace {

using namespace Morvane::Interface;

// Fixture that puts a SpriteText and a HrefAnalyzer on one node and records what the label reports
// about its links. Label builds the pair and stores the analyzer in links; its four subscriptions
// write each event with its href into events, so a test can compare both kind and order. SetNow
// replaces the real-time clock, which lets a long hold be tested without waiting.
class HrefAnalyzerTest : public TestSupport::InterfaceTest {
protected:
    // The clock lambda captures this, so it is replaced by an empty source here; left in place, it
    // would read now from a fixture that no longer exists.
    ~HrefAnalyzerTest() override { Engine::Time::SetRealtimeSource({}); }

    SpriteText* Label(const std::string& text, float w, float h, bool multiline = true) {
        auto* node = Engine::SceneObject::Create("Label");
        // The node stays inactive until scale, measurer, flags and analyzer are in place, so
        // activation finds a complete label instead of one still lacking its measurer.
        node->SetActive(false);
        auto* t = node->AddComponent<SpriteText>();
        t->forcedScale = 1;
        t->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
        t->richText = true;
        t->multiline = multiline;
        t->BaseCharacterSize(20);
        // Each call repoints links at the newest analyzer. A test that builds several labels
        // therefore reads only the last one, and the earlier nodes are not destroyed here.
        links = node->AddComponent<HrefAnalyzer>();
        node->SetActive(true);
        t->Text(text);
        t->SetExpectedWidthAndHeight(w, h);
        t->DownHref.Subscribe([this](SpriteText*, const OpenHrefEventsArg& a) { events.push_back("down " + a.Href); });
        t->UpHref.Subscribe([this](SpriteText*, const OpenHrefEventsArg& a) { events.push_back("up " + a.Href); });
        t->OpenHref.Subscribe([this](SpriteText*, const OpenHrefEventsArg& a) { events.push_back("open " + a.Href); });
        t->PressHref.Subscribe(
            [this](SpriteText*, const OpenHrefEventsArg& a) { events.push_back("press " + a.Href); });
        return t;
    }
    void SetNow(double seconds) {
        now = seconds;
        // The source reads now through this at every query rather than holding a copy of the
        // value.
        Engine::Time::SetRealtimeSource([this] { return now; });
    }

    HrefAnalyzer* links = nullptr;
    std::vector<std::string> events;
    double now = 0;
};

TEST_F(HrefAnalyzerTest, ALinkOverTwoLinesGetsTwoFramesAndButtons) {
    // "See the" | "moon phase" | "now": the link runs from "the" to "phase".
    SpriteText* t = Label("See <a href=\"sky://moon\">the moon phase</a> now", 100, 200);
    ASSERT_EQ(links->Hrefs().size(), 1u);
    HrefInfo& link = links->Hrefs()[0];
    ASSERT_EQ(link.Frames().size(), 2u);
    // "See " is four characters, so the link starts at x 40 and "the" is 30 wide. "See the moon"
    // would need 120 px, so the line breaks after "the"; "moon phase" is exactly 100 px and still
    // fits.
    EXPECT_EQ(link.Frames()[0], Engine::Rect(40, 0, 30, 25));
    EXPECT_EQ(link.Frames()[1], Engine::Rect(0, 25, 100, 25));
    ASSERT_EQ(links->hrefButtons.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        HrefButton* b = links->hrefButtons[static_cast<size_t>(i)].get();
        // hrefIndex is the index of the link, not of the frame, so both buttons of this one link
        // carry 0.
        EXPECT_EQ(b->hrefIndex, 0);
        EXPECT_TRUE(b->MouseControl());
        EXPECT_EQ(b->DesignSize, Engine::Vector2(link.Frames()[static_cast<size_t>(i)].width, 25));
        // A frame's x becomes the left border and its y the top border, counted downward from the
        // first line.
        EXPECT_EQ(b->BorderMin.x, link.Frames()[static_cast<size_t>(i)].x);
        EXPECT_EQ(b->BorderMax.y, link.Frames()[static_cast<size_t>(i)].y);
    }
    EXPECT_EQ(links->hrefButtons[1]->sceneObject()->name(), "25 - 25");
    EXPECT_EQ(links->GetHrefButton(0), links->hrefButtons[0].get());
    // The argument is a link index too: two buttons exist, but there is no second link, so the
    // result is null.
    EXPECT_EQ(links->GetHrefButton(1), nullptr);
    // The placeholder got a colour: no "#XXXXXX" is left in the display string.
    EXPECT_EQ(t->DisplayString().find("XXXXXX"), std::string::npos);
    EXPECT_NE(t->DisplayString().find("<color=#"), std::string::npos);
}

// Link frames count UTF-16 units, as the measurer does: Cyrillic and Arabic
// letters take two bytes each and CJK three, and must not shift a frame.
TEST_F(HrefAnalyzerTest, LinkFramesInCyrillicArabicAndJapaneseCountUtf16Units) {
    // In the Cyrillic case "Это " is 4 units but 7 bytes: counting units starts the link at x 40,
    // counting bytes would start it at 70. In the Japanese case three characters come before the
    // link, so seven of its ten fit on the first line (70 px) and three go to the next (30 px).
    const struct {
        const char* text;
        Engine::Rect first, second;
    } cases[] = {
        // "Это фаза" | "Луны ночью": the link is "фаза Луны".
        {"Это <a href=\"sky://moon\">фаза Луны</a> ночью", {40, 0, 40, 25}, {0, 25, 40, 25}},
        // The same shape in Arabic letters.
        {"\xd9\x87\xd8\xb0\xd8\xa7 <a href=\"sky://moon\">\xd9\x82\xd9\x85\xd8\xb1\xd9\x86\xd8\xa7 "
         "\xd8\xa7\xd9\x84\xd9\x84\xd9\x8a\xd9\x84</a> \xd9\x87\xd9\x86\xd8\xa7\xd9\x83 "
         "\xd8\xa7\xd9\x84\xd8\xa2\xd9\x86",
         {40, 0, 50, 25},
         {0, 25, 50, 25}},
        // No spaces: the wrap falls inside the link after ten characters.
        {"今夜は<a href=\"sky://orion\">オリオン座がよく見え</a>ます", {30, 0, 70, 25}, {0, 25, 30, 25}},
    };
    for (auto& c : cases) {
        Label(c.text, 100, 200);
        ASSERT_EQ(links->Hrefs().size(), 1u) << c.text;
        const auto& frames = links->Hrefs()[0].Frames();
        ASSERT_EQ(frames.size(), 2u) << c.text;
        EXPECT_EQ(frames[0], c.first) << c.text;
        EXPECT_EQ(frames[1], c.second) << c.text;
    }
}

TEST_F(HrefAnalyzerTest, TheLineViewPutsAButtonOverEveryLine) {
    SpriteText* t = Label("See <a href=\"sky://moon\">the moon phase</a> now", 100, 200);
    t->ColorizeLines();
    ASSERT_EQ(links->lines.size(), 3u); // "See the" | "moon phase" | "now"
    // Seven, ten and three characters at 10 px each. These buttons cover whole lines, so the first
    // is 70 wide although its link part is only 30.
    const float widths[] = {70, 100, 30};
    for (size_t i = 0; i < 3; ++i) {
        Control* line = links->lines[i].get();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->DesignSize, Engine::Vector2(widths[i], 25)) << i;
        EXPECT_EQ(line->BorderMax.y, 25.0f * static_cast<float>(i)) << i;
    }
    t->ColorizeLines(); // again: the previous line buttons go
    EXPECT_EQ(links->lines.size(), 3u);
}

// The link begins at character 30 of the plain text, while a single line of 100 px holds ten:
// seven letters and the three dots of "Read th...". The link stays in the list, but has nothing
// visible to cover.
TEST_F(HrefAnalyzerTest, ACutOffLinkGetsNoFrameAndItsColouringIsRefusedWithALine) {
    LogCapture log;
    SpriteText* t = Label("Read the long text first then <a href=\"sky://far\">this</a>", 100, 25, false);
    ASSERT_EQ(links->Hrefs().size(), 1u);
    EXPECT_TRUE(links->Hrefs()[0].Frames().empty());
    EXPECT_TRUE(links->hrefButtons.empty());
    EXPECT_EQ(t->DisplayString().substr(t->DisplayString().size() - 3), "...");
    std::vector<std::string> refused;
    // rfind with position 0 matches only at the start of the line, so other errors logged during
    // layout are not counted as refusals.
    for (auto& e : log.errors)
        if (e.rfind("SpriteText.ColorizeHref: remove ", 0) == 0) refused.push_back(e);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("length: 10, content: Read th..., "), std::string::npos) << refused[0];
    EXPECT_NE(refused[0].find("DisplaySB: Rea;"), std::string::npos) << refused[0];
}

// The button hooks are called directly, without the router, so the test itself keeps the order
// begin, end, click. Steps in between let the button see the new time.
TEST_F(HrefAnalyzerTest, ATapOpensAndAHoldPressesWithoutOpening) {
    SetNow(10);
    SpriteText* t = Label("Go <a href=\"sky://mars\">Mars</a>", 200, 100);
    ASSERT_EQ(links->hrefButtons.size(), 1u);
    HrefButton* b = links->hrefButtons[0].get();
    b->OnBegin({});
    EXPECT_TRUE(links->Hrefs()[0].isPressed);
    SetNow(10.2);
    player->Step();
    b->OnEnd();
    b->OnClick({});
    EXPECT_EQ(events, (std::vector<std::string>{"down sky://mars", "up sky://mars", "open sky://mars"}));

    events.clear();
    b->OnBegin({});
    // This is 0.8 s after the second begin at 10.2 and still too short for a hold; at 11.71, after
    // 1.51 s, the press is reported.
    SetNow(11.0);
    player->Step();
    EXPECT_TRUE(events.size() == 1u); // only down so far
    SetNow(11.71);
    player->Step();
    // The hold turns the link from pressed to selected. Lifting the finger then still reports
    // "up", but the click that follows no longer opens the link.
    EXPECT_TRUE(links->Hrefs()[0].isSelected);
    EXPECT_FALSE(links->Hrefs()[0].isPressed);
    b->OnEnd();
    b->OnClick({});
    EXPECT_EQ(events, (std::vector<std::string>{"down sky://mars", "press sky://mars", "up sky://mars"}));
    (void)t;
}

TEST_F(HrefAnalyzerTest, InsertingAndRemovingSymbolsMovesLinksAfterThemAndGrowsLinksAround) {
    SpriteText* t = Label("x", 200, 0);
    (void)t;
    HrefInfo a;
    a.StartInTextWithEngineTags = 10;
    a.StartInTextWithNoTags = 5;
    a.Length = 4;
    // The link is set by hand, as the text "x" has none; only the arithmetic on its two starts and
    // its length is under test.
    links->Hrefs({a});
    links->FixHrefsForSymbolInsert(3, 2); // before: moves
    EXPECT_EQ(links->Hrefs()[0].StartInTextWithEngineTags, 11);
    EXPECT_EQ(links->Hrefs()[0].StartInTextWithNoTags, 6);
    // After the move the link covers untagged positions 6 to 9, so 8 is inside: the length goes
    // from 4 to 5 and the start stays.
    links->FixHrefsForSymbolInsert(20, 8); // inside: grows
    EXPECT_EQ(links->Hrefs()[0].StartInTextWithNoTags, 6);
    EXPECT_EQ(links->Hrefs()[0].Length, 5);
    links->FixHrefsForSymbolRemove(20, 8);
    EXPECT_EQ(links->Hrefs()[0].Length, 4);
    // Removing a symbol before the link takes one from both starts, which brings back the 10 and 5
    // it began with.
    links->FixHrefsForSymbolRemove(0, 0);
    EXPECT_EQ(links->Hrefs()[0].StartInTextWithNoTags, 5);
    EXPECT_EQ(links->Hrefs()[0].StartInTextWithEngineTags, 10);
}

TEST_F(HrefAnalyzerTest, TheStateChoosesTheColourKeyAndAlphaIsLeftOut) {
    // Styles is one shared instance, so it is cleared before the test loads its own table and
    // again at the end, to keep these colours out of other tests.
    Styles::ResetForTests();
    Styles::Instance().LoadText(R"({"colors": {"n": [16, 32, 48, 255], "np": [1, 2, 3, 255], "s": [255, 0, 170, 40],
                                              "sp": [0, 255, 0, 255], "sel": [10, 11, 12, 255]}, "alpha": {}, "fontSizes": {},
                                   "modes": {"normal": {"N": "n", "NP": "np", "S": "s", "SP": "sp", "SEL": "sel"}}})");
    Styles::Instance().CurrentModeTag("normal");
    Label("x", 200, 0);
    // These are mode keys, not colours. A special link picks "S", the mode "normal" maps that to
    // "s", and [255, 0, 170, 40] is written as #FF00AA. The fourth case shows that special wins
    // over selected.
    links->normal = "N";
    links->normalPressed = "NP";
    links->special = "S";
    links->specialPressed = "SP";
    links->selected = "SEL";
    links->selectedPressed = "NP";
    const struct {
        bool special, selected, pressed;
        const char16_t* colour;
    } cases[] = {{false, false, false, u"#102030"},
                 {false, false, true, u"#010203"},
                 {false, true, false, u"#0A0B0C"},
                 {true, true, false, u"#FF00AA"}, // alpha 40 is left out
                 {true, false, true, u"#00FF00"}};
    for (auto& c : cases) {
        HrefInfo link;
        link.isSpecial = c.special;
        link.isSelected = c.selected;
        link.isPressed = c.pressed;
        EXPECT_EQ(links->GetColorString(link), c.colour);
    }
    Styles::ResetForTests();
}

} // namespace

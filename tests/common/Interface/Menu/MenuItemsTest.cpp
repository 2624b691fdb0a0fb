/*
 * Builds single menu rows, mostly from JSON snippets through Make, then drives them with Update
 * calls and raised control events. What comes out is read in three places: the row's own control,
 * the steps the controller recorded, and the log lines. The steps pile up within a test, so an
 * expected list covers everything since the row was made, in order. The fixture pins texts,
 * version and time before each test, because several titles are expanded from them.
 */
#include <gtest/gtest.h>

#include "common/Interface/Controls/WebView/RecordingWebView.h"
#include "common/Interface/Menu/MenuItems/ColorText.h"
#include "common/Interface/Menu/MenuItems/FAQMenuItem.h"
#include "common/Interface/Menu/MenuItems/LanguageMenuItem.h"
#include "common/Interface/Menu/MenuItems/LinkMenuItem.h"
#include "common/Interface/Menu/MenuItems/NestedListMenuItem.h"
#include "common/Interface/Menu/MenuItems/NewsFeedMenuItem.h"
#include "common/Interface/Menu/MenuItems/RateMenuItem.h"
#include "common/Interface/Menu/MenuItems/SliderMenuItem.h"
#include "common/Interface/Menu/MenuItems/SwitcherMenuItem.h"
#include "common/Interface/Menu/MenuItems/TabControlMenuItem.h"
#include "common/Interface/Menu/MenuItems/WebMenuItem.h"
#include "common/Versions.h"
#include "platform/Time/Clock.h"
#include "tests/common/Interface/Menu/MenuFixture.h"

namespace {

using namespace MenuSupport;

class MenuItemsTest : public MenuTest {
protected:
    MenuItemsTest() {
        // The %{...} parts are filled in when a row shows its text. BUILT reaches COMMON_VERSION
        // through %{RT_COMMON_VERSION}, so it covers a placeholder whose value has a placeholder
        // of its own.
        texts.texts = {{"COMMON_VERSION", "Version %{RT_VERSION}"},
                       {"HELP_CREDITS_MORVANE_LABEL1", "Made by us"},
                       {"BUILT", "Build: %{RT_COMMON_VERSION}"},
                       {"SITE", "our site"},
                       {"AFTER", "(c) %{RT_YEAR}"},
                       {"PLAIN", "plain"},
                       {"COMMON_LANG_EN", "English"},
                       {"LANG_ROW", "Language: %{RT_CURLANG}"}};
        Morvane::Versions::Version(Morvane::VersionNumber(2, 5, 1));
        Morvane::Versions::GitHash("abc123");
        // Noon in the middle of the year keeps %{RT_YEAR} at 2025 in every time zone.
        Engine::Clock::SetUtcNowMs(1751371200000); // 2025-07-01 12:00 UTC
    }
    // The clock is shared by the whole process, so the fixed time is taken back before the next
    // test.
    ~MenuItemsTest() override { Engine::Clock::SetUtcNowMs(0); }
};

TEST_F(MenuItemsTest, ColourTagsRoundHalvesToEven) {
    EXPECT_EQ(ColorText::Hex({1, 0.5f, 0}, false), "ff8000"); // 127.5 -> 128
    EXPECT_EQ(ColorText::Hex({0.5f, 0, 1, 0}, true), "8000ff00");
    EXPECT_EQ(ColorText::Hex({0.2f, 0.4f, 0.6f, 1}, true), "336699ff");
}

TEST_F(MenuItemsTest, TheLinkLineJoinsItsPartsAndColoursOnlyTheLink) {
    // The version text ends with a line break, and that break is part of what the rows must show.
    std::string version = "Version " + Morvane::Versions::Version().ToString() + " abc123\n";
    struct Case {
        const char* json;
        std::string line;
    };
    // Parts are joined by one space, and an absent part leaves no stray space, as in "plain (c)
    // 2025". The HELP_CREDITS_MORVANE_LABEL1 key gets the version line put in front of its text,
    // though its table entry has no placeholder. Without a linkColorTag the link is ff8000; naming
    // HowToTextColor turns it to 0000ff.
    std::vector<Case> cases = {
        {R"({"type": "link", "link": "SITE"})", "<color=#ff8000>our site</color>"},
        {R"({"type": "link", "beforeLink": "PLAIN", "afterLink": "AFTER"})", "plain (c) 2025"},
        {R"({"type": "link", "beforeLink": "HELP_CREDITS_MORVANE_LABEL1", "link": "SITE"})",
         version + "Made by us <color=#ff8000>our site</color>"},
        {R"({"type": "link", "beforeLink": "BUILT"})", "Build: " + version},
        {R"({"type": "link", "beforeLink": "PLAIN", "link": "SITE", "linkColorTag": "HowToTextColor"})",
         "plain <color=#0000ff>our site</color>"},
    };
    for (auto& c : cases) {
        auto item = Make(c.json);
        ASSERT_NE(item, nullptr);
        item->Update(controller.get(), list);
        EXPECT_EQ(item->Control()->Title(), c.line) << c.json;
        // None of the cases gives a name, so each row falls back to this default.
        EXPECT_EQ(item->Name(), "Credits");
    }
}

TEST_F(MenuItemsTest, TheLinkFollowsTheStyleModeAndATapOpensItsAddress) {
    auto item = Make(R"({"type": "link", "name": "Site", "link": "SITE", "url": "https://example.org/"})");
    item->Update(controller.get(), list);
    EXPECT_EQ(item->Control()->Title(), "<color=#ff8000>our site</color>");
    // The colour is looked up again on Update, so a mode change shows only after the next call.
    Styles::Instance().CurrentModeTag("night");
    item->Update(controller.get(), list);
    EXPECT_EQ(item->Control()->Title(), "<color=#0000ff>our site</color>");
    EXPECT_EQ(item->Name(), "Site");
    item->Control()->OnButtonClick.Raise(item->Control());
    // The tap adds the action alone, where other rows record a click step first.
    EXPECT_EQ(controller->steps, (std::vector<std::string>{"action OpenUrl https://example.org/"})); // no click
}

TEST_F(MenuItemsTest, CopyrightLinksFromTextsOpenOnlyAllowedAddresses) {
    texts.texts["LINKS"] = "<a href=\"https://example.org/credits\">credits</a>";
    texts.texts["COPY"] = "(c) %{RT_YEAR}";
    auto item = Make(R"({"type": "copyright", "text": "COPY", "linkText": "LINKS"})");
    auto* cell = dynamic_cast<ListItemCopyright*>(item->Control());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Title(), "(c) 2025");
    EXPECT_TRUE(cell->HasDescription());
    cell->SetActive(true);
    // The links are raised straight on the description, as if tapped. Only the https address
    // reaches the opener; the file and javascript ones each leave one "no handler" line, which
    // makes the two counted below.
    for (const char* href : {"https://example.org/credits", "file:///etc/passwd", "javascript:alert(1)"})
        cell->_description->OpenHref.Raise(cell->_description, {href, 0});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/credits"}));
    EXPECT_EQ(logs.CountStartingWith("OpenURLManager.OpenURL: no handler for"), 2u);
}

// The cap starts above 100, not at it: 100 is written out, 101 becomes "99+". At zero the text is
// still set to "0", but its object is switched off.
TEST_F(MenuItemsTest, NewsCountsShowUpToOneHundredAndHideAtZero) {
    SimpleMenuItem::Texts news;
    news.text = "NEWS";
    NewsFeedMenuItem item(news, "ListItemSimple");
    item.Init(controller.get(), builder(), list);
    struct Case {
        int count;
        const char* shown;
        bool visible;
    };
    for (auto& c : std::vector<Case>{{0, "0", false}, {7, "7", true}, {100, "100", true}, {101, "99+", true}}) {
        item.OnUpdateNewsCount(c.count);
        auto* right = item.Control()->Right();
        ASSERT_NE(right, nullptr);
        // The cast is unchecked, so the test relies on the right-hand control being a SpriteText.
        EXPECT_EQ(static_cast<SpriteText*>(right)->Text(), c.shown) << c.count;
        EXPECT_EQ(right->sceneObject()->activeSelf(), c.visible) << c.count;
    }
}

TEST_F(MenuItemsTest, StarsSetTheRatingAndSubmitSendsIt) {
    auto made = Make(R"({"type": "rateItem", "text": "RATE"})");
    auto* rate = dynamic_cast<RateMenuItem*>(made.get());
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->Rating(), 5);
    // Stars count from 0 and ratings from 1, so star 2 means a rating of 3 and lights stars 0, 1
    // and 2.
    rate->Star(2)->OnClick({});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rate->Star(i)->GetOn(), i < 3) << i;
    rate->SubmitButton()->OnButtonClick.Raise(rate->SubmitButton());
    EXPECT_EQ(controller->steps, (std::vector<std::string>{"click", "action RateWithValue 3"}));
    // Going down to one star and back up to five shows that a lower choice does not block a higher
    // one.
    rate->Star(0)->OnClick({});
    rate->Star(4)->OnClick({});
    EXPECT_EQ(rate->Rating(), 5);
    EXPECT_FLOAT_EQ(rate->Space(), 80);
    // The submit button's width depends on the row's width, so each pass resizes the row, lays it
    // out and updates it before reading: 300 gives 80 and 400 gives 120.
    for (auto [width, submit] : std::vector<std::pair<float, float>>{{300, 80}, {400, 120}}) {
        rate->Control()->DesignSize.x = width;
        rate->Control()->Layout(nullptr);
        rate->Update(controller.get(), list);
        EXPECT_FLOAT_EQ(rate->SubmitButton()->DesignSize.x, submit) << width;
    }
}

TEST_F(MenuItemsTest, ALanguageRowNamesTheActiveLanguage) {
    auto item = Make(R"({"type": "language", "text": "LANG_ROW", "action": "Record"})");
    EXPECT_EQ(item->Control()->Title(), "Language: English");
    EXPECT_EQ(item->Name(), "Language");
    item->Control()->OnButtonClick.Raise(item->Control());
    EXPECT_EQ(controller->steps, (std::vector<std::string>{"click", "action Record <none>"}));
}

TEST_F(MenuItemsTest, AQuestionScrollsToItsTargetRow) {
    // The last argument is the target row, and it comes back unchanged in the ScrollToRow step.
    FAQMenuItem question("q1", "Why?", "", 5);
    question.Init(controller.get(), builder(), list);
    question.Control()->OnButtonClick.Raise(question.Control());
    EXPECT_EQ(controller->steps, (std::vector<std::string>{"action ScrollToRow 5"}));
    EXPECT_EQ(FAQMenuItem("", "", "", 0).Name(), "Credits");
}

TEST_F(MenuItemsTest, ARequestedWebRowLoadsTheControllersPageAndReturnsAfterARefusal) {
    controller->text = "https://account.example/sign-in";
    // This callback is the judge of every address the row is about to load; OnUrlLoading hands
    // back its answer.
    controller->MenuResultActions["Text"] = [](const std::string& url) {
        return url.find("account.example") != std::string::npos;
    };
    // With "request" set, the page comes from the controller's value called "Text", and the row's
    // own url is not loaded.
    auto made = Make(R"({"type": "web", "name": "Text", "url": "https://unused.example/", "request": "true"})");
    auto* web = dynamic_cast<WebMenuItem*>(made.get());
    ASSERT_NE(web, nullptr);
    ASSERT_NE(web->View(), nullptr);
    auto* impl = dynamic_cast<Web::RecordingWebView*>(web->View()->Impl());
    ASSERT_NE(impl, nullptr);
    web->Open();
    EXPECT_EQ(web->View()->LoadedUrl(), "https://account.example/sign-in");
    EXPECT_TRUE(web->OnUrlLoading("https://account.example/next"));
    EXPECT_FALSE(web->OnUrlLoading("https://elsewhere.example/"));
    // Changing the text after the refusal proves that the return trip asks the controller again
    // instead of reusing the first address. The reload is not immediate, so frames must pass
    // before it is checked.
    controller->text = "https://account.example/again";
    Frame();
    Frame();
    EXPECT_EQ(web->View()->LoadedUrl(), "https://account.example/again");
}

TEST_F(MenuItemsTest, ASwitchFollowsItsValueWithoutWritingBackAndWritesTheUsersFlip) {
    auto made = Make(R"({"type": "switcher", "name": "Flag", "text": "FLAG"})");
    auto* item = dynamic_cast<SwitcherMenuItem*>(made.get());
    ASSERT_NE(item, nullptr);
    item->Control()->SetActive(true);
    auto* toggle = item->CurrentSwitch();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->GetOn());
    controller->flag = true; // changed elsewhere
    item->Update(controller.get(), list);
    EXPECT_TRUE(toggle->GetOn());
    EXPECT_TRUE(toggle->switcherAnimation.processing); // on screen: animated
    // Following a value from the model must not count as a user's change: a write here would save
    // and report a flip nobody made.
    EXPECT_TRUE(controller->steps.empty());
    EXPECT_TRUE(recorder->Named("Settings").empty());

    // A user's flip runs in a fixed order: click, write, event, save. The event carries the new
    // value, so it has to follow the write.
    toggle->UserSetOn(false, true);
    EXPECT_EQ(controller->steps,
              (std::vector<std::string>{"click", "set Flag", "event Settings Id=Flag Status=False", "save"}));
    EXPECT_FLOAT_EQ(item->Space(), 48);
}

TEST_F(MenuItemsTest, ADisabledSwitchRowBuildsItsSecondCellOnce) {
    auto made = Make(R"({"type": "switcher", "name": "Flag"})");
    auto* item = dynamic_cast<SwitcherMenuItem*>(made.get());
    auto* enabledCell = item->Control();
    // The disabled cell is built on first need, and from then on the row switches between the same
    // two cells. Control and CurrentSwitch follow the cell in use, so pointers taken from them go
    // stale when the enabled state changes.
    EXPECT_FALSE(item->HasDisabledCell());
    item->IsEnabled(false);
    auto* disabledCell = item->Control();
    EXPECT_NE(disabledCell, enabledCell);
    EXPECT_FALSE(item->CurrentSwitch()->MouseControl());
    item->IsEnabled(true);
    EXPECT_EQ(item->Control(), enabledCell);
    item->IsEnabled(false);
    EXPECT_EQ(item->Control(), disabledCell);
}

// The failed write is logged once and goes no further than the item. Only the click is recorded:
// neither the event nor the save follows a write that did not happen.
TEST_F(MenuItemsTest, AWriteOfAnUnknownNameIsCaughtAtTheItem) {
    auto made = Make(R"({"type": "switcher", "name": "Nowhere"})");
    auto* item = dynamic_cast<SwitcherMenuItem*>(made.get());
    EXPECT_NO_THROW(item->CurrentSwitch()->UserSetOn(true, false));
    EXPECT_EQ(logs.CountStartingWith("MenuItem.SetValue: Invalid menu parameter: Nowhere"), 1u);
    EXPECT_EQ(controller->steps, (std::vector<std::string>{"click"}));
}

TEST_F(MenuItemsTest, ASliderWritesEveryChangeAndReportsStopAndEnd) {
    auto made = Make(R"({"type": "slider", "name": "Level"})");
    auto* item = dynamic_cast<SliderMenuItem*>(made.get());
    ASSERT_NE(item->SliderControl(), nullptr);
    // Both values are written, whatever the flag says. Unlike a switch, the slider records no
    // click, event or save.
    item->SliderControl()->OnChanged.Raise(item->SliderControl(), 0.25, true);
    item->SliderControl()->OnChanged.Raise(item->SliderControl(), 0.75, false);
    item->SliderControl()->OnSlideEnd.Raise(item->SliderControl());
    EXPECT_EQ(controller->steps, (std::vector<std::string>{"set Level", "set Level", "action SliderStopped Level",
                                                           "action SliderEnded Level"}));
    EXPECT_FLOAT_EQ(controller->level, 0.75f);
    controller->level = 0.1f;
    item->Update(controller.get(), list);
    // The float 0.1f differs from the double 0.1 by about 1.5e-9, hence the tolerance.
    EXPECT_NEAR(item->SliderControl()->Progress, 0.1, 1e-7);
}

TEST_F(MenuItemsTest, TabsWriteTheChosenTabsNameAndIgnoreAnUnknownValue) {
    auto made = Make(R"({"type": "tabControl", "name": "Text"})");
    auto* item = dynamic_cast<TabControlMenuItem*>(made.get());
    ASSERT_NE(item->Tabs(), nullptr);
    // A tab's value is the name of its scene object, so renaming the object changes what is
    // stored.
    auto* beta = item->Tabs()->sceneObject()->Find("beta")->GetComponent<CheckBox>();
    item->Tabs()->OnElementSelected.Raise(item->Tabs(), beta);
    EXPECT_EQ(controller->text, "beta");
    EXPECT_EQ(controller->steps,
              (std::vector<std::string>{"click", "set Text", "event Settings Id=Text Status=beta", "save"}));
    item->Update(controller.get(), list);
    EXPECT_TRUE(beta->GetOn());
    // No tab matches this value, and the row keeps its last selection instead of clearing it.
    controller->text = "gamma";
    item->Update(controller.get(), list);
    EXPECT_TRUE(beta->GetOn());
}

TEST_F(MenuItemsTest, ThreeChoicesAtFortyEightTakeOneHundredFortyFour) {
    auto made = Make(R"({"type": "nestedList", "name": "Choice", "items": ["A", "B", "C"]})");
    auto* item = dynamic_cast<NestedListMenuItem*>(made.get());
    ASSERT_NE(item->List(), nullptr);
    // The row's height grows with its choices: 3 x 48 = 144.
    EXPECT_FLOAT_EQ(item->Space(), 144);
    EXPECT_EQ(item->Control()->sceneObject()->transform()->parent(), list->transform());
    controller->choice = 2;
    item->Update(controller.get(), list);
    EXPECT_EQ(item->List()->Variant(), 2);
    // Row 2 is already the current variant, yet the full write, event and save sequence runs
    // again, this time without a click.
    item->List()->OnItemClick(0, 2); // the chosen row again still writes
    EXPECT_EQ(controller->steps,
              (std::vector<std::string>{"set Choice 2", "event Settings Id=Choice Status=2", "save"}));
}

} // namespace

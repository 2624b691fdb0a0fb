/*
 * Opens a whole menu panel from a small set of JSON pages and steps it frame by frame, checking
 * the page stack, the slides, the closing rules and the lists inside the pages. The view fixture
 * leaves the root page open and at rest, so its tests start from a stack of one. Page changes may
 * take time, so tests that slide a page must run frames before they expect the final state. The
 * later tests cover the reference that pages hold to their controller, and the row of social
 * network buttons.
 */
#include "common/Interface/Menu/NewMenuView.h"

#include <gtest/gtest.h>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Menu/Core/MenuControllerRef.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/Interface/Menu/SocialNetworkControl.h"
#include "common/Utils/IAudio.h"
#include "tests/common/Interface/Menu/MenuFixture.h"

namespace {

using namespace MenuSupport;

// Stands in for the sound service and counts clicks; the other calls do nothing, and both volumes
// read as 1.
class Clicks : public Morvane::IAudio {
public:
    int clicks = 0;
    float Volume() const override { return 1; }
    void Volume(float) override {}
    float InterfaceVolume() const override { return 1; }
    void InterfaceVolume(float) override {}
    void SetExternalAudio() override {}
    void PlayOneOfCategory(const std::string&) override {}
    void PlayOneMusicOfCategory(const std::string&) override {}
    void PlayClick() override { ++clicks; }
    void StopMusic() override {}
    void StopSound() override {}
};

// MENU is the root page. PAGE has a named section and so a header, FILLED has a filler row of
// height -1 between two plain rows, and BROKEN has a section without items, which makes it
// malformed.
constexpr const char* kMenu = R"({
    "MENU": [{"name": "", "items": [{"type": "item", "text": "A", "action": "Record"}]}],
    "PAGE": [{"name": "HEADER", "items": [{"type": "item", "text": "B"}, {"type": "item", "text": "C"}]}],
    "DEEP": [{"name": "", "items": [{"type": "item", "text": "D"}]}],
    "FILLED": [{"name": "", "items": [{"type": "item", "text": "E"}, {"type": "empty", "height": "-1"},
                                      {"type": "item", "text": "F"}]}],
    "BROKEN": [{"name": "X"}]
})";

class NewMenuViewTest : public MenuTest {
protected:
    NewMenuViewTest() {
        // Registered before the view is made, so that the view's clicks land in this counter.
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IAudio>(&audio);
        Engine::Screen::SetSize(300, 600);
        Morvane::Utils::ResetPixelScale();
        auto* root = Root();
        view = InterfaceTest::Make<NewMenuView>("Menu", root->sceneObject(), {300, 400});
        view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        view->Init(controller.get(), builder(), JsonMenuDescription::FromText(std::string(kMenu), "menu.json"));
        view->Open();
        // Half a second lets the opening finish, so that no test begins in the middle of it.
        Frames(0.5);
    }
    // The loop counts its own time in sixtieths of a second, so the result matches menu time only
    // as long as Frame() advances by the same amount.
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
    }
    // Returns null both for a page without a tab and for a tab whose content is not a NewMenuList.
    NewMenuList* ListOf(const std::string& page) {
        auto* tab = view->Tab(page);
        return tab ? dynamic_cast<NewMenuList*>(tab->Content()) : nullptr;
    }
    Clicks audio;
    NewMenuView* view = nullptr;
};

TEST_F(NewMenuViewTest, TheRootOpensWithoutASlideAndItsCloseButtonIsHidden) {
    ASSERT_EQ(view->StackSize(), 1);
    EXPECT_FALSE(view->IsListAnimating());
    auto* root = view->CurrentTab();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->sceneObject()->activeSelf());
    ASSERT_NE(root->CloseButton(), nullptr);
    EXPECT_FALSE(root->CloseButton()->sceneObject()->activeSelf());
    EXPECT_EQ(root->Title(), Morvane::Localization::Localize("MENU")); // the page name as the title
    EXPECT_FLOAT_EQ(root->BorderMin.x, 0);
}

TEST_F(NewMenuViewTest, APageSlidesInOverAQuarterSecondAndBackClosesOnlyAfterIt) {
    // With false as the third argument the page slides in; the tests that pass true can go on at
    // once, without running frames.
    ASSERT_TRUE(view->OpenItem("PAGE", std::string("Page title"), false, true));
    EXPECT_TRUE(view->IsListAnimating());
    auto* page = view->Tab("PAGE");
    float w = view->get_size(true).x;
    ASSERT_GT(w, 0);
    EXPECT_FLOAT_EQ(page->BorderMin.x, w); // one width to the right
    // 0.1 of the 0.25 seconds leaves the page somewhere between its start and its place. The
    // further 0.2 below brings the total to 0.3, past the end.
    Frames(0.1);
    EXPECT_TRUE(view->IsListAnimating());
    EXPECT_GT(page->BorderMin.x, 0);
    EXPECT_LT(page->BorderMin.x, w);
    int before = audio.clicks;
    view->OnBackButton();  // during the slide: only the click
    view->OnCloseButton(); // during the slide: nothing at all
    // Exactly one more click: back sounds even while it is blocked, close stays silent.
    EXPECT_EQ(audio.clicks, before + 1);
    EXPECT_FALSE(view->IsClosing());
    Frames(0.2);
    EXPECT_FALSE(view->IsListAnimating());
    EXPECT_EQ(view->StackSize(), 2);
    EXPECT_FLOAT_EQ(page->BorderMin.x, 0);
    EXPECT_EQ(page->Title(), "Page title");
    EXPECT_TRUE(page->CloseButton()->sceneObject()->activeSelf());
    // The covered page is switched off once the slide is over, and back has to switch it on again.
    EXPECT_FALSE(view->Tab("MENU")->sceneObject()->activeSelf());

    view->OnBackButton(); // deeper: one page back
    Frames(0.4);
    EXPECT_EQ(view->StackSize(), 1);
    EXPECT_FALSE(page->sceneObject()->activeSelf());
    EXPECT_TRUE(view->Tab("MENU")->sceneObject()->activeSelf());
    EXPECT_FALSE(view->IsClosing() || view->IsClosed());
    view->OnBackButton(); // at the root: the panel closes
    // Either state is accepted, so the test does not depend on how long the closing takes.
    EXPECT_TRUE(view->IsClosing() || view->IsClosed());
}

TEST_F(NewMenuViewTest, CloseOnADeeperPageClosesThePanelAndReopeningKeepsPages) {
    // Opened without a slide, because the close button does nothing while one is running.
    view->OpenItem("PAGE", std::nullopt, true, true);
    auto* page = view->Tab("PAGE");
    view->OnCloseButton();
    EXPECT_TRUE(view->IsClosing() || view->IsClosed());
    Frames(0.5);
    view->OpenItem("PAGE", std::nullopt, true, true);
    // The same pointer means that the page was kept through the close and not built anew.
    EXPECT_EQ(view->Tab("PAGE"), page);
}

TEST_F(NewMenuViewTest, OpenRootFromThreeDeepEndsAtTheRootAtOnce) {
    view->OpenItem("PAGE", std::nullopt, true, true);
    view->OpenItem("DEEP", std::nullopt, true, true);
    // Only this last page slides; the frames after it let the slide end, which gives the root plus
    // three pages.
    view->OpenItem("FILLED", std::nullopt, false, true);
    Frames(0.4);
    ASSERT_EQ(view->StackSize(), 4);
    // The three upper pages leave in one step, without a slide, so the checks need no frames in
    // between.
    view->OpenRoot();
    EXPECT_EQ(view->StackSize(), 1);
    EXPECT_TRUE(view->IsRoot());
    EXPECT_FALSE(view->IsListAnimating());
    EXPECT_EQ(view->CurrentTab(), view->Tab("MENU"));
    EXPECT_TRUE(view->Tab("MENU")->sceneObject()->activeSelf());
    for (const char* name : {"PAGE", "DEEP", "FILLED"}) EXPECT_FALSE(view->Tab(name)->sceneObject()->activeSelf());
}

// A page that cannot be opened is refused before the stack is touched, so the root stays current
// and a caller can rely on the returned false.
TEST_F(NewMenuViewTest, MissingOrMalformedPagesOpenNothing) {
    EXPECT_FALSE(view->OpenItem("NOWHERE", std::nullopt, true, true));
    EXPECT_FALSE(view->OpenItem("BROKEN", std::nullopt, true, true));
    EXPECT_EQ(view->StackSize(), 1);
    EXPECT_EQ(logs.CountStartingWith("NewMenuView.OpenItem: no page NOWHERE"), 1u);
}

TEST_F(NewMenuViewTest, HeadersFollowSectionVisibilityAndDefaultToTwentyEight) {
    view->OpenItem("PAGE", std::nullopt, true, true);
    auto* list = ListOf("PAGE");
    ASSERT_NE(list, nullptr);
    // The 30 comes from the controller, not from the list's own default.
    EXPECT_FLOAT_EQ(list->GetHeaderSpace(0), 30);
    // Hiding is by name, and HEADER names the section. Its header loses its height and its
    // control, while the rows below stay at 48.
    controller->hidden.insert("HEADER");
    EXPECT_FLOAT_EQ(list->GetHeaderSpace(0), 0);
    EXPECT_EQ(list->CreateHeader(0), nullptr);
    EXPECT_FLOAT_EQ(list->GetItemSpace(0, 0), 48); // the items keep their own visibility

    // A list takes its header height when it is set up. The MENU list therefore keeps 30 after
    // this change, and only a list initialised later falls back to the constant.
    controller->headerHeight = 0;
    NewMenuList fresh;
    EXPECT_EQ(ListOf("MENU")->HeaderHeight(), 30);
    auto* other = Engine::SceneObject::Create("Other")->AddComponent<NewMenuList>();
    other->Init("EMPTY", nullptr, controller.get(), builder());
    EXPECT_FLOAT_EQ(other->HeaderHeight(), NewMenuList::HEADER_HEIGHT);
}

TEST_F(NewMenuViewTest, AFillerTakesTheFreeHeightOnlyWhenThePageFits) {
    view->OpenItem("FILLED", std::nullopt, true, true);
    Frames(0.1);
    auto* list = ListOf("FILLED");
    ASSERT_NE(list, nullptr);
    float listHeight = list->get_size(true).y;
    ASSERT_GT(listHeight, 0);
    float base = list->GetMenuItem(0, 1)->Control()->InitialSize.y;
    // Height counts the filler at its own base height, never the stretched one; otherwise the free
    // space would depend on itself.
    EXPECT_FLOAT_EQ(list->Height(), 48 + base + 48);
    // Free space is the list's height without its insets, rounded down, less the content. With 500
    // usable and 120 of content, the filler would grow by 380.
    float free = std::floor(listHeight - list->maxInset - list->minInset) - list->Height();
    ASSERT_GE(free, 0);
    EXPECT_FLOAT_EQ(list->GetItemSpace(0, 1), base + free);
    controller->rowHeight = 400; // no longer fits
    // With no room left the filler returns to its base height; it does not shrink below it to make
    // the page fit.
    EXPECT_FLOAT_EQ(list->GetItemSpace(0, 1), base);
}

TEST_F(NewMenuViewTest, ShownRowsAreRefreshedAndSeparatedByTheController) {
    view->OpenItem("PAGE", std::nullopt, true, true);
    auto* list = ListOf("PAGE");
    auto* first = list->CreateItem(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->sceneObject()->activeSelf());
    EXPECT_TRUE(list->IsFirstItemInSection(0, 0));
    EXPECT_FALSE(list->IsLastItemInSection(0, 0));
    controller->hidden.insert("C");
    // First and last are judged among the visible rows: with C hidden, B is both.
    EXPECT_TRUE(list->IsLastItemInSection(0, 0));
    EXPECT_EQ(list->CreateItem(0, 1), nullptr);
    // False tells the caller not to destroy the cell: it belongs to the menu item and is only
    // switched off, ready to be shown again.
    EXPECT_FALSE(list->WillItemDestroy(first, 0, 0));
    EXPECT_FALSE(first->sceneObject()->activeSelf());
}

// A scene's teardown may end the model before its pages: the pages then stop asking it
// anything, a tap on a row does nothing, and the panel goes without touching the model.
TEST_F(NewMenuViewTest, PagesOutlivingTheirModelNeitherReadNorWriteIt) {
    view->OpenItem("PAGE", std::nullopt, true, true);
    auto* root = ListOf("MENU");
    auto* page = ListOf("PAGE");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(page, nullptr);
    IMenuItem* row = root->GetMenuItem(0, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Control(), nullptr);
    ASSERT_NE(page->CreateItem(0, 0), nullptr);
    // A tap while the model is alive proves that the row is wired, so the silence after the
    // model's end means something.
    row->Control()->OnButtonClick.Raise(row->Control());
    EXPECT_EQ(controller->steps, (std::vector<std::string>{"click", "action Record <none>"}));

    // The recorder is detached first, so that it does not hold on to the controller destroyed on
    // the next line.
    recorder->Attach(nullptr);
    controller.reset();
    Frames(0.1); // the per-frame refresh of the shown page
    // Without a model the page answers as if it were empty: no cells, no headers and no height.
    EXPECT_EQ(page->CreateItem(0, 0), nullptr);
    EXPECT_EQ(page->CreateHeader(0), nullptr);
    EXPECT_FLOAT_EQ(page->GetItemSpace(0, 0), 0);
    row->Control()->OnButtonClick.Raise(row->Control());
    Engine::Object::DestroyImmediate(view->sceneObject());
    view = nullptr;
    // Nothing is left to record steps, so an error line in the log is the sign that a page still
    // used the model.
    for (const auto& line : logs.Lines()) EXPECT_NE(line.type, Engine::LogType::Error) << line.message;
}

// The reference does not own its controller. It is made from a plain pointer, notices by itself
// when that object is destroyed, and then reads as null instead of dangling.
TEST(MenuControllerRefTest, ReadsAsNoneOnceItsControllerIsGone) {
    MenuControllerRef none;
    EXPECT_FALSE(none);
    auto first = std::make_unique<RecordingController>();
    auto second = std::make_unique<RecordingController>();
    MenuControllerRef heldFirst = first.get(), heldSecond = second.get();
    EXPECT_EQ(heldFirst.get(), first.get());
    EXPECT_TRUE(heldSecond);
    first.reset();
    EXPECT_FALSE(heldFirst);
    EXPECT_EQ(heldFirst.get(), nullptr);
    EXPECT_EQ(heldSecond.get(), second.get()) << "each model has a lifetime of its own";
}

} // namespace

namespace {

using namespace MenuSupport;

class SocialNetworkControlTest : public MenuTest {};

TEST_F(SocialNetworkControlTest, AnAdaptiveRowShrinksItsButtonsInProportion) {
    auto* parent = InterfaceTest::Make<Control>("Parent", nullptr, {400, 60});
    auto* row = InterfaceTest::Make<SocialNetworkControl>("Social", parent->sceneObject(), {300, 40});
    auto* button = InterfaceTest::Make<Button>("FacebookButton", row->sceneObject(), {50, 40});
    button->BorderMin.x = 20;
    row->_socialNetworks = {button};
    // Only the parent's width drives the scaling. At 240 the row's factor is 240 / 300 = 0.8,
    // which takes the button from 50 to 40 and its left margin from 20 to 16. At 400 the row stays
    // at its designed 300, so it never grows.
    row->_hasAdaptiveWidth = true;
    parent->Layout(nullptr);
    row->OnLayout();
    EXPECT_FLOAT_EQ(row->DesignSize.x, 300); // a wider parent changes nothing
    parent->DesignSize.x = 240;
    parent->Layout(nullptr);
    row->OnLayout();
    EXPECT_FLOAT_EQ(row->DesignSize.x, 240);
    EXPECT_FLOAT_EQ(button->DesignSize.x, 40);
    EXPECT_FLOAT_EQ(button->BorderMin.x, 16);
}

TEST_F(SocialNetworkControlTest, AnUnknownButtonOnlyClicks) {
    // An empty address marks a button name without a known network, and the click handler then
    // opens nothing.
    EXPECT_EQ(SocialNetworkControl::AddressOf("FaxButton"), "");
    auto* row = InterfaceTest::Make<SocialNetworkControl>("Social", nullptr, {300, 40});
    auto* other = InterfaceTest::Make<Button>("FaxButton", row->sceneObject(), {50, 40});
    EXPECT_NO_THROW(row->OnNetworkClick(other));
    EXPECT_EQ(logs.CountStartingWith("Application.OpenURL"), 0u);
}

} // namespace

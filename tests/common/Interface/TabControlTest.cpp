/*
 * Drives an animated tab control from building through selection, switcher presses and refused
 * changes. MakeTabs assembles an inactive node, wires its events to the fixture's lists and
 * activates it, whereupon the control builds its check boxes and separators from the templates. A
 * tap or SelectElement then starts a change, and Frame advances layout and animation. Tests read
 * the check boxes, the slider's BorderMin and the recorded event names to see what happened
 * immediately and what took frames.
 */
#include "InterfaceFixture.h"

#include "common/Interface/Controls/AnimatedTabControl.h"
#include "common/Interface/Controls/BridgeControl.h"
#include "common/Interface/Controls/CheckBox.h"
#include "platform/Scene/Template.h"

namespace {

using Engine::Vector2;
using Morvane::Interface::AnimatedTabControl;
using Morvane::Interface::BridgeControl;
using Morvane::Interface::CheckBox;
using Morvane::Interface::Control;

constexpr const char* kTab = "Tests/Tab";
constexpr const char* kSeparator = "Tests/TabSeparator";

// The constructor registers both templates before MakeTabs loads them, and the destructor clears
// the template cache so that loaded templates do not carry over to the next test.
class TabControlTest : public TestSupport::InterfaceTest {
protected:
    TabControlTest() {
        Engine::Screen::SetSize(400, 100);
        Engine::Template::RegisterBuilder(kTab, [](Engine::SceneObject& root) {
            for (const char* look : {"off", "on"}) {
                auto* child = Engine::SceneObject::Create(look, &root);
                child->AddComponent<Control>()->forcedScale = 1;
            }
            auto* box = root.AddComponent<CheckBox>();
            box->forcedScale = 1;
            box->Anchor = {Control::RATIO, Control::BOTH_SIDE};
        });
        Engine::Template::RegisterBuilder(kSeparator, [](Engine::SceneObject& root) {
            auto* c = root.AddComponent<Control>();
            c->forcedScale = 1;
            c->Anchor = {Control::RATIO, Control::BOTH_SIDE};
        });
    }
    ~TabControlTest() override { Engine::Template::ClearCache(); }

    // The node stays inactive until tags, templates, container, slider and handlers are in place,
    // because the control builds its tabs from them on activation. The frame after that performs
    // the first layout, so callers get tabs with valid positions. An initial `selected` tab is
    // switched on without reaching `selections`.
    AnimatedTabControl* MakeTabs(int count, bool switcher = false, const std::string& selected = {}) {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Tabs", root->sceneObject());
        node->SetActive(false);
        auto* tabs = node->AddComponent<AnimatedTabControl>();
        tabs->forcedScale = 1;
        tabs->DesignSize = {400, 40};
        tabs->checkBoxTemplate = Engine::Template::Load(kTab);
        tabs->separatorTemplate = Engine::Template::Load(kSeparator);
        tabs->switcherMode = switcher;
        tabs->Selected = selected;
        for (int i = 0; i < count; ++i) tabs->tags.push_back("TAB_" + std::to_string(i));
        auto* container = Make("Container", node);
        container->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        tabs->checkBoxContainer = container;
        // The slider is one design unit wide, which equals one tab because the container's design
        // width becomes the tab count.
        auto* slider = Make<BridgeControl>("Slider", container->sceneObject(), {1, 4});
        slider->Anchor = {Control::RATIO, Control::MIN_SIDE};
        tabs->slider = slider;
        tabs->OnElementSelected.Subscribe([this](Morvane::Interface::TabControl*, Morvane::Interface::Button* b) {
            selections.push_back(b->sceneObject()->name());
        });
        // A finish that carries no check box is recorded as "none" rather than dereferenced.
        tabs->OnTabAnimationFinish.Subscribe(
            [this](AnimatedTabControl*, CheckBox* b) { finished.push_back(b ? b->sceneObject()->name() : "none"); });
        node->SetActive(true);
        Frame();
        return tabs;
    }
    // Elements are keyed by the tab's index as text, not by its tag: tab 2 is "2", though its tag
    // is "TAB_2". An index that does not exist throws.
    CheckBox* Tab(AnimatedTabControl* t, int i) { return t->elements.at(std::to_string(i)); }
    std::vector<bool> Ons(AnimatedTabControl* t) {
        std::vector<bool> out;
        for (auto& [name, box] : t->elements) out.push_back(box->GetOn());
        return out;
    }
    // A tap on a tab as the touch router delivers it: the check box toggles, then reports.
    void TapTab(AnimatedTabControl* t, int i) { Tab(t, i)->OnClick({}); }

    // Element names in the order their events arrived: `selections` for reported choices,
    // `finished` for completed moves.
    std::vector<std::string> selections, finished;
};

TEST_F(TabControlTest, TabsAndSeparatorsAreBuiltFromTheTitles) {
    auto* t = MakeTabs(4);
    ASSERT_EQ(t->elements.size(), 4u);
    ASSERT_EQ(t->separators.size(), 3u);
    EXPECT_EQ(t->separators[2]->sceneObject()->name(), "sep2");
    EXPECT_EQ(t->checkBoxContainer->DesignSize.x, 4) << "one design unit across is one tab";
    for (int i = 0; i < 4; ++i) {
        // Borders count in tabs, while positions count in pixels from the row's centre. The first
        // tab therefore centres at -200 + 50 = -150, and tab 2 at -150 + 200 = 50.
        EXPECT_EQ(Tab(t, i)->BorderMin.x, i);
        // RATIO on x: tab i fills the i-th quarter of the 400-pixel row.
        EXPECT_FLOAT_EQ(Tab(t, i)->position.x, -150 + 100.0f * i);
        EXPECT_FLOAT_EQ(Tab(t, i)->size.x, 100);
    }
}

TEST_F(TabControlTest, MovingFromTabOneToTwoFadesTheOuterSeparators) {
    auto* t = MakeTabs(4);
    // Separator i lies between tabs i and i + 1, so selecting tab 1 hides 0 and 1 and leaves 2
    // visible.
    t->SelectElement("1", false);
    auto alphas = [&] {
        return std::vector<float>{t->separators[0]->alpha, t->separators[1]->alpha, t->separators[2]->alpha};
    };
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1})) << "the separators beside tab 1 are hidden";
    EXPECT_FLOAT_EQ(t->slider->BorderMin.x, 1) << "the first selection places the highlight at once";

    TapTab(t, 2);
    EXPECT_EQ(t->prevSepL, t->separators[0]);
    EXPECT_EQ(t->currSepR, t->separators[2]);
    EXPECT_EQ(t->prevSepR, nullptr) << "separator 1 lies between the two tabs and is left out";
    EXPECT_EQ(t->currSepL, nullptr);
    // The tap itself changes no alpha; the fade needs frames. Separator 0 then fades in and
    // separator 2 fades out, while separator 1, which touches both tabs, stays at 0 throughout.
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1}));
    Frame();
    Frame();
    auto mid = alphas();
    EXPECT_GT(mid[0], 0);
    EXPECT_LT(mid[2], 1);
    EXPECT_EQ(mid[1], 0);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(alphas(), (std::vector<float>{1, 0, 0}));
    EXPECT_FLOAT_EQ(t->slider->BorderMin.x, 2);
    // Only the tap is listed: the earlier SelectElement call reported no selection.
    EXPECT_EQ(selections, (std::vector<std::string>{"2"}));
    EXPECT_EQ(finished.back(), "2");
}

TEST_F(TabControlTest, TheSwitcherCyclesThroughTheTabs) {
    auto* t = MakeTabs(3, true, "0");
    ASSERT_NE(t->switcherButton, nullptr);
    EXPECT_EQ(t->switcherButton->sceneObject()->name(), "SwitcherButton");
    EXPECT_EQ(t->Selected, "0");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        t->switcherButton->OnButtonClick.Raise(t->switcherButton);
        // Selected is read before any frame runs, so it has to change with the press and not when
        // the slide ends. From "0", three tabs give 1, 2, then wrap to 0.
        seen.push_back(t->Selected);
        for (int f = 0; f < 20; ++f) Frame();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "0", "1"}));
    EXPECT_EQ(Ons(t), (std::vector<bool>{false, true, false}));
}

TEST_F(TabControlTest, TappingTheSelectedTabKeepsItAndReportsNothing) {
    auto* t = MakeTabs(3, false, "1");
    EXPECT_EQ(Ons(t), (std::vector<bool>{false, true, false}));
    // The tap first toggles the check box off, so the control has to switch it back on, and must
    // not report a choice that did not change.
    TapTab(t, 1);
    EXPECT_EQ(Ons(t), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(selections.empty());
}

TEST_F(TabControlTest, ARefusedChangeLeavesTheOldTabOnWithoutASlide) {
    auto* t = MakeTabs(3, false, "0");
    // These frames let the initial selection settle, so that the animation check below concerns
    // the refused tap alone.
    for (int f = 0; f < 20; ++f) Frame();
    std::vector<std::string> asked;
    AnimatedTabControl::ShouldSelectCompletionHandler pending;
    // The answer is kept back instead of given at once, which lets the test look at the state
    // while the question is open.
    t->ShouldSelect = [&](const std::string& name, AnimatedTabControl::ShouldSelectCompletionHandler done) {
        asked.push_back(name);
        pending = std::move(done);
    };
    TapTab(t, 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"2"}));
    EXPECT_EQ(Ons(t), (std::vector<bool>{true, false, true})) << "only toggled so far";
    pending(false);
    // Refusing undoes the toggle of tab 2. Tab 0 was never switched off, so there is nothing to
    // restore or animate.
    EXPECT_EQ(Ons(t), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(t->animatedFloat.processing);
    EXPECT_TRUE(selections.empty());

    // A refusal must not block the tab: the same tap asks again and gets a fresh handler, and
    // accepting it moves the selection and reports it once.
    TapTab(t, 2);
    pending(true);
    EXPECT_EQ(Ons(t), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(selections, (std::vector<std::string>{"2"}));
}

TEST_F(TabControlTest, TheFirstSelectionFinishesAtTheNextLayoutAndALaterJumpAtOnce) {
    auto* t = MakeTabs(3);
    // Animation is requested, but with no earlier tab to slide from, the highlight goes straight
    // to tab 2 in the next layout and the finish is reported there.
    t->SelectElement("2", true);
    EXPECT_TRUE(finished.empty());
    EXPECT_FLOAT_EQ(t->slider->BorderMin.x, 0) << "placed by the next layout";
    Frame();
    EXPECT_EQ(finished, (std::vector<std::string>{"2"}));
    EXPECT_FLOAT_EQ(t->slider->BorderMin.x, 2);
    // With a selection in place and animation off, the slider moves and the finish is raised
    // inside the call, before any frame.
    t->SelectElement("0", false);
    EXPECT_EQ(finished, (std::vector<std::string>{"2", "0"}));
    EXPECT_FLOAT_EQ(t->slider->BorderMin.x, 0);
}

} // namespace

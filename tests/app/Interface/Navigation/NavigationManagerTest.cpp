/*
 * Asks the fixture's navigation manager to open, go back, minimise and maximise panels, runs
 * frames until the transition settles, and compares the result with what is expected. The opened
 * stack shows which states are open, the pool which closed panels are kept, and the shared log the
 * order of transition and panel events. Tests clear the log after their setup when only the later
 * steps matter. Frame counts stand for durations, so they depend on the fixture's frame length.
 */
#include "NavigationFixture.h"

namespace {

using namespace TestSupport;
using Strings = std::vector<std::string>;

class NavigationManagerTest : public NavigationTest {};

TEST_F(NavigationManagerTest, OpenPushesTheStateAndBackRemovesItReportingSky) {
    auto info = std::make_shared<InfoState>();
    EXPECT_TRUE(manager->IsMainScreenOpened());
    EXPECT_FALSE(manager->HardwareBack()) << "the main screen leaves the back key to its caller";
    EXPECT_TRUE(OpenAndSettle(info));
    // The main screen's own state is the bottom entry of the stack, so one open panel makes two
    // entries.
    ASSERT_EQ(manager->OpenedStack().size(), 2u);
    EXPECT_EQ(manager->OpenedStack()[1], info);
    auto* panel = Top<InfoPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->states.back(), info);
    EXPECT_EQ(panel->sceneObject()->parent(), content->sceneObject());
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_TRUE(manager->HardwareBack()) << "the panel goes one step back";
    Settle();
    EXPECT_EQ(manager->OpenedStack().size(), 1u);
    EXPECT_EQ(manager->TopPanel(), nullptr);
    // A closed panel is not destroyed: the same object is kept, switched off, in the pool.
    EXPECT_EQ(manager->PanelPool(), std::vector<Nav::INavigationPanel*>{panel});
    EXPECT_FALSE(panel->sceneObject()->activeSelf());
    EXPECT_EQ(recorder->screens, (Strings{"InfoPanel", "Sky"}));
    EXPECT_EQ(log, (Strings{"OpenStarted Sky>InfoPanel", "InfoPanel.WillOpen", "InfoPanel.DidOpen",
                            "OpenFinished Sky>InfoPanel", "BackStarted InfoPanel>Sky", "InfoPanel.WillClose",
                            "InfoPanel.DidClose", "BackFinished InfoPanel>Sky"}));
}

TEST_F(NavigationManagerTest, BackToTheMainScreenOverTwoLevelsIsOneTransitionAndPoolsBothPanels) {
    auto info = std::make_shared<InfoState>();
    OpenAndSettle(info);
    auto* infoPanel = Top<InfoPanel>();
    OpenAndSettle(std::make_shared<MenuState>());
    auto* menuPanel = Top<MenuPanel>();
    // The covered info panel is already closed and pooled, though its state stays on the stack.
    EXPECT_EQ(manager->PanelPool(), std::vector<Nav::INavigationPanel*>{infoPanel});
    log.clear();
    bool answer = false;
    // The target lies two states down, yet only the menu gets closing events, because the info
    // panel was closed when the menu covered it.
    manager->Back(manager->MainScreenState(), std::nullopt, [&](bool done) { answer = done; });
    // One frame completes the layout begun by the call, four frames of 0.125 s animate, and one
    // finishes: 1 + 4 + 1 = 6.
    EXPECT_EQ(Settle(), 6) << "two layout frames, 0.5 s of four frames, one to finish";
    EXPECT_TRUE(answer);
    EXPECT_EQ(manager->OpenedStack().size(), 1u);
    EXPECT_EQ(log, (Strings{"BackStarted MenuPanel>Sky", "MenuPanel.WillClose", "MenuPanel.DidClose",
                            "BackFinished MenuPanel>Sky"}));
    EXPECT_EQ(manager->PanelPool(), (std::vector<Nav::INavigationPanel*>{infoPanel, menuPanel}));
}

TEST_F(NavigationManagerTest, RefusedRequestsChangeNothingAndAnswerFalse) {
    auto info = std::make_shared<InfoState>();
    OpenAndSettle(info);
    // States are matched by identity, not by type: a fresh InfoState is refused although an
    // InfoState is on the stack.
    const struct {
        const char* what;
        std::function<void(Nav::NavigationManager::Completion)> request;
    } cases[] = {
        {"no template", [&](auto c) { manager->Open(std::make_shared<NoTemplateState>(), false, c); }},
        {"empty state", [&](auto c) { manager->Open(nullptr, false, c); }},
        {"back to the top state", [&](auto c) { manager->Back(info, std::nullopt, c); }},
        {"back to a look-alike", [&](auto c) { manager->Back(std::make_shared<InfoState>(), std::nullopt, c); }},
        {"maximise what is not minimised", [&](auto c) { manager->MaximizeTopPanel(std::nullopt, c); }},
        {"show an interface that is shown", [&](auto c) { manager->ShowHideInterface(true, c); }},
    };
    for (auto& c : cases) {
        log.clear();
        int calls = 0;
        // Starts as true, so the false expected below has to come from the callback. No frame is
        // run in between, so the answer must arrive before the request returns.
        bool answer = true;
        c.request([&](bool done) {
            ++calls;
            answer = done;
        });
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_FALSE(answer) << c.what;
        EXPECT_FALSE(manager->IsTransitInProgress()) << c.what;
        EXPECT_TRUE(log.empty()) << c.what;
        EXPECT_EQ(manager->OpenedStack().size(), 2u) << c.what;
    }
    // A request during a transition is refused at once.
    manager->Open(std::make_shared<SearchState>());
    ASSERT_TRUE(manager->IsTransitInProgress());
    bool refused = false;
    manager->Open(std::make_shared<MenuState>(), false, [&](bool done) { refused = !done; });
    EXPECT_TRUE(refused);
    // The back key is not taken during a transition either, and the first open still goes on to
    // its end.
    EXPECT_FALSE(manager->HardwareBack());
    Settle();
    EXPECT_NE(Top<SearchPanel>(), nullptr);
}

TEST_F(NavigationManagerTest, OpenOverAMinimisedPanelClosesItToTheMainScreenFirst) {
    OpenAndSettle(std::make_shared<InfoState>());
    auto* info = Top<InfoPanel>();
    manager->MinimizeTopPanel();
    Settle();
    EXPECT_TRUE(info->IsMinimized());
    EXPECT_TRUE(info->IsClosed());
    EXPECT_TRUE(manager->IsMainScreenOpened());
    EXPECT_EQ(manager->TopPanel(), info) << "a minimised panel stays on top";
    log.clear();
    recorder->screens.clear();
    EXPECT_TRUE(OpenAndSettle(std::make_shared<SearchState>()));
    // The requested panel's screen is reported first, although the log shows the back to the sky
    // running before the open.
    EXPECT_EQ(recorder->screens, (Strings{"SearchPanel", "Sky"}));
    EXPECT_EQ(log, (Strings{"BackStarted InfoPanel>Sky", "BackFinished InfoPanel>Sky", "OpenStarted Sky>SearchPanel",
                            "SearchPanel.WillOpen", "SearchPanel.DidOpen", "OpenFinished Sky>SearchPanel"}))
        << "the minimised panel is not closed again";
    ASSERT_EQ(manager->OpenedStack().size(), 2u);
    EXPECT_NE(Top<SearchPanel>(), nullptr);
    EXPECT_FALSE(info->sceneObject()->activeSelf());
}

TEST_F(NavigationManagerTest, BackToALowerPanelWhileMinimisedMaximisesFirst) {
    auto menu = std::make_shared<MenuState>();
    OpenAndSettle(menu);
    OpenAndSettle(std::make_shared<InfoState>());
    manager->MinimizeTopPanel();
    Settle();
    log.clear();
    bool answer = false;
    // A null target means the state just below the top, here the menu.
    manager->Back(nullptr, std::nullopt, [&](bool done) { answer = done; });
    Settle();
    EXPECT_TRUE(answer);
    // Closing and opening interleave: the leaving panel gets its WillClose before the arriving
    // one's WillOpen, and its DidClose before the other's DidOpen.
    EXPECT_EQ(log, (Strings{"InfoPanel.WillOpen", "InfoPanel.DidOpen", "MaximizationFinished",
                            "BackStarted InfoPanel>MenuPanel", "InfoPanel.WillClose", "MenuPanel.WillOpen",
                            "InfoPanel.DidClose", "MenuPanel.DidOpen", "BackFinished InfoPanel>MenuPanel"}));
    EXPECT_EQ(manager->OpenedStack().back(), menu);
}

TEST_F(NavigationManagerTest, TwoPanelsOfOneClassGetTwoObjectsAndTheCoveredOneComesBack) {
    auto first = std::make_shared<InfoState>(), second = std::make_shared<InfoState>();
    OpenAndSettle(first);
    auto* a = Top<InfoPanel>();
    OpenAndSettle(second);
    auto* b = Top<InfoPanel>();
    // The first InfoPanel is still on screen when the second state opens, so it cannot be reused
    // and a second object is made.
    EXPECT_NE(a, b);
    EXPECT_EQ(manager->PanelPool(), std::vector<Nav::INavigationPanel*>{a});
    manager->Back();
    // One second is eight frames of 0.125 s, and the layout and finishing frames bring it to 1 + 8
    // + 1 = 10.
    EXPECT_EQ(Settle(), 10) << "panel to panel takes 1.0 s";
    EXPECT_EQ(Top<InfoPanel>(), a);
    EXPECT_EQ(a->states.back(), first) << "the state is handed again";
    EXPECT_EQ(manager->PanelPool(), std::vector<Nav::INavigationPanel*>{b});
}

TEST_F(NavigationManagerTest, ATurnOfTheScreenMidTransitionEndsItAtOnceInItsFinalState) {
    manager->Open(std::make_shared<MenuState>());
    Frame(kFrame);
    Frame(kFrame);
    auto* menu = Top<MenuPanel>();
    EXPECT_EQ(menu, nullptr) << "still in transition";
    Engine::Screen::SetSize(2000, 1200);
    int frames = Settle();
    EXPECT_LE(frames, 2);
    menu = Top<MenuPanel>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsOpened());
    // A border of zero is the fully shown place; during the slide the border is negative.
    EXPECT_FLOAT_EQ(menu->BorderMax.x, 0);
    // A further frame shows that the ended animation no longer moves the panel.
    Frame(kFrame);
    EXPECT_FLOAT_EQ(menu->BorderMax.x, 0);
    EXPECT_FLOAT_EQ(menu->DesignSize.x, 320);
}

TEST_F(NavigationManagerTest, ClearingThePoolDestroysPooledPanelsButNotTheTopOne) {
    OpenAndSettle(std::make_shared<InfoState>());
    OpenAndSettle(std::make_shared<MenuState>());
    OpenAndSettle(std::make_shared<SearchState>());
    // The two covered panels are pooled, while the top one is in use and stays out of the pool.
    EXPECT_EQ(manager->PanelPool().size(), 2u);
    manager->DestroyPanel(typeid(InfoPanel));
    EXPECT_EQ(manager->PanelPool().size(), 1u);
    manager->ClearPanelPool();
    Frame(kFrame);
    EXPECT_TRUE(manager->PanelPool().empty());
    EXPECT_NE(Top<SearchPanel>(), nullptr);
    EXPECT_EQ(content->sceneObject()->childCount(), 1);
}

} // namespace

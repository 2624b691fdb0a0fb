/*
 * Keeps what is open apart from what is drawn: states stay in the opened stack, while the panels
 * that show them are made from templates by type and can be pooled or destroyed. Requests such as
 * Open and Back report through a completion, and the Create delegates supply their scenarios, so
 * the look of a transition is chosen outside the manager. The host hands over the panels' parent
 * and the animation controller when it wakes, which must come before the first Open.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/Interface/Navigation/AnimationController.h"
#include "app/Interface/Navigation/AnimationScenario.h"
#include "app/Interface/Navigation/INavigationPanel.h"
#include "common/IPanelState.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::Navigation {

// The app's one stack of screens: the main screen at the bottom, a panel state
// per entry above it, a live panel only for the top entry and a pool of hidden
// panels for the rest. Every change of the visible panel is one animated
// transition; while it runs, further requests are refused. A refused request
// calls its completion with false, a finished one with true. Main thread.
class NavigationManager : public Engine::Component {
public:
    using StatePtr = std::shared_ptr<IPanelState>;
    using Completion = std::function<void(bool done)>;
    using ScenarioPtr = std::shared_ptr<AnimationScenario>;
    using CreateOpenBackScenarioDelegate =
        std::function<ScenarioPtr(INavigationPanel*, IPanelState*, INavigationPanel*, IPanelState*)>;
    using CreateMinimizeMaximizeScenarioDelegate = std::function<ScenarioPtr(INavigationPanel*)>;
    using CreateBackToMainScreenThenOpenScenariosDelegate = std::function<std::pair<ScenarioPtr, ScenarioPtr>(
        INavigationPanel*, IPanelState*, INavigationPanel*, IPanelState*)>;
    using CreateShowHideInterfaceScenarioDelegate = std::function<ScenarioPtr(bool show)>;
    using CreateShowHideNavigationControlScenarioDelegate = std::function<ScenarioPtr(bool show, float seconds)>;
    using OpenBackDelegate =
        Event<NavigationManager*, INavigationPanel*, IPanelState*, INavigationPanel*, IPanelState*>;
    using MinimizeMaximizeDelegate = Event<NavigationManager*, INavigationPanel*>;
    using ShowHideInterfaceDelegate = Event<NavigationManager*, bool>;

    // The bottom entry: a state without a panel type.
    class MainScreenPanelState : public IPanelState {
    public:
        // CreatePanel and GetCachedOrCreatePanel take the same optional, so an entry's PanelType()
        // can be passed on as it is; nullopt marks an entry with no template to look up.
        std::optional<std::type_index> PanelType() const override { return std::nullopt; }
    };

    std::vector<std::shared_ptr<const Engine::Template>> _presetPanelTemplates;

    // Empty until assigned. Calling an empty std::function throws, so test one before use.
    CreateOpenBackScenarioDelegate CreateOpenScenario, CreateBackScenario;
    CreateMinimizeMaximizeScenarioDelegate CreateMinimizeScenario, CreateMaximizeScenario;
    CreateBackToMainScreenThenOpenScenariosDelegate CreateBackToMainScreenThenOpenScenarios;
    CreateShowHideInterfaceScenarioDelegate CreateShowHideInterfaceScenario;
    CreateShowHideNavigationControlScenarioDelegate CreateShowHideNavigationControlScenario;

    OpenBackDelegate OpenStarted, OpenFinished, BackStarted, BackFinished;
    MinimizeMaximizeDelegate MinimizationStarted, MinimizationFinished, MaximizationStarted, MaximizationFinished;
    ShowHideInterfaceDelegate ShowHideInterfaceStarted, ShowHideInterfaceFinished;

    NavigationManager();

    void Open(StatePtr state, bool backToMainScreenThenOpen = false, Completion completion = {});
    // Back() with no arguments is what a panel's back button runs. A missing slide is not the same
    // as a zero vector, hence the optional.
    void Back(StatePtr state = nullptr, std::optional<Engine::Vector2> slide = std::nullopt,
              Completion completion = {});
    void BackImpl(StatePtr state, std::optional<Engine::Vector2> slide, Completion completion,
                  ScenarioPtr customScenario);
    void BackToMainScreen(std::optional<Engine::Vector2> slide = std::nullopt, Completion completion = {});
    void MinimizeTopPanel(Completion completion = {});
    void MaximizeTopPanel(std::optional<Engine::Vector2> slide = std::nullopt, Completion completion = {});
    bool HardwareBack();
    bool IsMainScreenOpened() const;
    void ShowHideInterface(bool show, Completion completion = {});
    void ShowHideNavigationControl(bool show, float seconds, Completion completion = {});

    INavigationPanel* GetCachedOrCreatePanel(std::optional<std::type_index> type);
    INavigationPanel* CreatePanel(std::optional<std::type_index> type);
    // The key is exactly T, not a base of it, so it must match the type that the state's
    // PanelType() gives. A second call for the same T replaces the template and leaves panels
    // already made as they are.
    template <class T>
    void SetPanelTemplate(std::shared_ptr<const Engine::Template> original) {
        _panelTemplates[typeid(T)] = std::move(original);
    }
    template <class T>
    T* CreatePanel() {
        return dynamic_cast<T*>(CreatePanel(std::type_index(typeid(T))));
    }
    // Null when there is no panel or when it is not a T, so test the result.
    template <class T>
    T* GetCachedOrCreatePanel() {
        return dynamic_cast<T*>(GetCachedOrCreatePanel(std::type_index(typeid(T))));
    }
    void ClearPanelPool(bool force = false);
    void DestroyPanel(std::type_index type);

    Engine::SceneObject* PanelsParent() const { return _panelsParent.get(); }
    void PanelsParent(Engine::SceneObject* node) { _panelsParent = node; }
    INavigationPanel* MainScreen() const { return mainScreen_.get(); }
    void MainScreen(INavigationPanel* panel) { mainScreen_ = panel; }
    INavigationPanel* TopPanel() const { return topPanel_.get(); }
    // Swaps the reference and nothing else: the stack, the pool and the events are untouched, so
    // the caller has to keep the top entry and this panel in step.
    void TopPanel(INavigationPanel* panel) { topPanel_ = panel; }
    AnimationController* GetAnimationController() const { return _animationController.get(); }
    void SetAnimationController(AnimationController* c) { _animationController = c; }
    bool IsTransitInProgress() const { return isTransitInProgress_; }
    // A bare flag. Whoever sets it true must clear it on every way out, or later requests stay
    // refused.
    void IsTransitInProgress(bool value) { isTransitInProgress_ = value; }
    bool IsInterfaceShown() const { return isInterfaceShown_; }
    void IsInterfaceShown(bool value) { isInterfaceShown_ = value; }
    // Refers to the live vector, so copy it before a loop that may open or close panels.
    const std::vector<StatePtr>& OpenedStack() const { return _openedStack; }
    const StatePtr& MainScreenState() const { return mainScreenState_; }
    // Pooled panels, oldest first; for checks.
    std::vector<INavigationPanel*> PanelPool() const;

    void Awake() override;
    // NavigationStack::Ensure calls this directly, so do not count on the engine being the only
    // caller.
    void Start() override;
    void OnDestroy() override;

private:
    void OpenStep(INavigationPanel* next, StatePtr state, ScenarioPtr custom, Completion completion);
    // The flag is apart from the pointer because null alone cannot tell a failure from an entry
    // without a panel, such as the main screen's.
    INavigationPanel* GetNonTopPanel(const StatePtr& state, bool& ok);
    // The ready callback may run before this returns, as with NavigationPanel::SetState, or later
    // for a panel that loads something, so the next step belongs in the callback and not after the
    // call.
    void SetPanelState(INavigationPanel* panel, const StatePtr& state, std::function<void()> ready);
    void PlayAnimation(Interface::Control* from, Interface::Control* to, ScenarioPtr scenario,
                       std::function<void()> completion);
    void Pool(INavigationPanel* panel);
    bool IsTopMinimized() const;
    static Interface::Control* Root(INavigationPanel* panel);

    Engine::Ref<Engine::SceneObject> _panelsParent;
    std::map<std::type_index, std::shared_ptr<const Engine::Template>> _panelTemplates;
    // References, not owners: a panel destroyed elsewhere leaves an entry that reads null, so test
    // before use.
    std::vector<Engine::Ref<INavigationPanel>> _panelPool;
    Engine::Ref<INavigationPanel> mainScreen_;
    Engine::Ref<INavigationPanel> topPanel_;
    // Shares ownership of the states, so an entry can outlive its panel and fill a new one on the
    // way back.
    std::vector<StatePtr> _openedStack;
    StatePtr mainScreenState_;
    Engine::Ref<AnimationController> _animationController;
    bool isTransitInProgress_ = false;
    bool isInterfaceShown_ = true;
};

} // namespace Morvane::Noctilo::Navigation

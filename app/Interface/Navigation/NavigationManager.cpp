/*
 * Keeps a stack of panel states with the main screen's at the bottom and plays one transition at a
 * time. The transitions share a pattern: refuse with completion(false) if something is running or
 * lacking, set isTransitInProgress_, play a scenario, and only when it has finished update the
 * stack and flags and report true. A panel that leaves goes into a pool and is reused by class
 * before a template is copied again. Start must have filled the stack before Open accepts a state.
 */
#include "app/Interface/Navigation/NavigationManager.h"

#include <algorithm>

#include "common/Analytics/Analytics.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/TypeName.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::Navigation {

namespace {

void Refuse(const NavigationManager::Completion& completion) {
    if (completion) completion(false);
}

void Done(const NavigationManager::Completion& completion) {
    if (completion) completion(true);
}

// INavigationPanel is not a component type itself, so each component is cast in turn and the first
// match wins.
INavigationPanel* FindNavigationPanel(Engine::SceneObject* node) {
    for (auto* c : node->GetComponents<Engine::Component>())
        if (auto* p = dynamic_cast<INavigationPanel*>(c)) return p;
    return nullptr;
}

std::string ClassName(INavigationPanel* panel) { return panel ? ShortTypeName(typeid(*panel)) : "Sky"; }

} // namespace

NavigationManager::NavigationManager() : mainScreenState_(std::make_shared<MainScreenPanelState>()) {}

Interface::Control* NavigationManager::Root(INavigationPanel* panel) { return panel ? panel->RootControl() : nullptr; }

bool NavigationManager::IsTopMinimized() const {
    INavigationPanel* top = TopPanel();
    return top && top->IsMinimized();
}

void NavigationManager::Awake() {
    // Each preset template is copied once, asleep under an inactive holder, to learn its panel class.
    auto* holder = Engine::SceneObject::Create("NavigationManager.TemplateProbe");
    // The holder must be inactive before the first copy is attached, or the probes would wake like
    // real panels.
    holder->SetActive(false);
    for (auto& original : _presetPanelTemplates) {
        if (!original) continue;
        Engine::SceneObject* copy = Engine::Instantiate(original, holder->transform());
        // A template without a panel is left out; of two with the same panel class, the later one
        // stays in the map.
        if (INavigationPanel* panel = copy ? FindNavigationPanel(copy) : nullptr)
            _panelTemplates[std::type_index(typeid(*panel))] = original;
    }
    // The copies go with their holder; the map keeps the templates, not the copies.
    Engine::Object::DestroyImmediate(holder);
}

void NavigationManager::Start() {
    topPanel_ = mainScreen_;
    if (_openedStack.empty()) _openedStack.push_back(mainScreenState_);
}

void NavigationManager::OnDestroy() {
    // The top panel is not in the pool, so clearing the pool would miss it.
    if (Interface::Control* top = Root(TopPanel())) Engine::Object::Destroy(top->sceneObject());
    topPanel_ = nullptr;
    // Forced, because a transition cut short by the destruction would otherwise block the
    // clearing.
    ClearPanelPool(true);
    _openedStack.clear();
}

void NavigationManager::Open(StatePtr state, bool backToMainScreenThenOpen, Completion completion) {
    if (!state || isTransitInProgress_ || _openedStack.empty() || !_animationController) return Refuse(completion);
    // Opening the main screen is a return to it, so its state is not pushed a second time.
    if (IsMainScreen(*state)) return BackToMainScreen(std::nullopt, std::move(completion));
    // A minimised panel is closed for good first: with main and a minimised A on the stack,
    // opening B goes through main alone and ends with main, B.
    if (IsTopMinimized()) backToMainScreenThenOpen = true;
    bool onMainScreen = IsMainScreen(*_openedStack.back());
    bool viaMainScreen = backToMainScreenThenOpen && !onMainScreen;
    // Only the factory this route needs is tested, and before a panel leaves the pool, so a
    // refusal here has nothing to put back.
    if (viaMainScreen ? !CreateBackToMainScreenThenOpenScenarios : !CreateOpenScenario) {
        Engine::Debug::LogError("NavigationManager.Open: no scenario factory");
        return Refuse(completion);
    }
    bool ok = false;
    INavigationPanel* next = GetNonTopPanel(state, ok);
    if (!ok) return Refuse(completion);
    Metrics::Analytics::LogScreen(ClassName(next));
    if (!viaMainScreen) return OpenStep(next, std::move(state), nullptr, std::move(completion));

    // Named pairs, not a structured binding: the lambda below captures one.
    auto scenarios = CreateBackToMainScreenThenOpenScenarios(TopPanel(), _openedStack.back().get(), next, state.get());
    auto close = std::move(scenarios.first);
    auto open = std::move(scenarios.second);
    // The new panel waits hidden while the old one closes to the main screen.
    if (Interface::Control* root = Root(next)) root->SetActive(false);
    Engine::Ref<INavigationPanel> nextRef(next);
    BackImpl(
        _openedStack.front(), std::nullopt,
        [this, nextRef, state, open, completion](bool done) {
            // The panel can be destroyed while the close plays; the ref is then null and there is
            // nothing to open.
            if (!nextRef) return Refuse(completion);
            if (!done) {
                // This panel was taken out of the pool or newly made above, so it has to be pooled
                // here or nothing would hold it.
                Pool(nextRef.get());
                return Refuse(completion);
            }
            // BackImpl clears the transit flag before it reports, so the second transition can
            // start straight from here.
            OpenStep(nextRef.get(), state, open, completion);
        },
        close);
}

// Makes no checks of its own: Open has ensured a filled stack, a controller, and either a custom
// scenario or CreateOpenScenario. The panel first takes its state, then the scenario plays, and
// only then does the stack change; each stage may end frames after the last, hence the captured
// refs.
void NavigationManager::OpenStep(INavigationPanel* next, StatePtr state, ScenarioPtr custom, Completion completion) {
    StatePtr old = _openedStack.back();
    Engine::Ref<INavigationPanel> prev(TopPanel()), nextRef(next);
    // Set before the event and SetState, so a handler that calls Open or Back is refused instead
    // of nesting a transition.
    isTransitInProgress_ = true;
    OpenStarted.Raise(this, prev.get(), old.get(), next, state.get());
    SetPanelState(next, state, [this, prev, old, nextRef, state, custom, completion] {
        ScenarioPtr scenario = custom ? custom : CreateOpenScenario(prev.get(), old.get(), nextRef.get(), state.get());
        PlayAnimation(Root(prev.get()), Root(nextRef.get()), scenario, [this, prev, old, nextRef, state, completion] {
            topPanel_ = nextRef;
            // Only the panel is pooled; its state stays on the stack, and a later Back gives that
            // state to a panel of the same class.
            if (!IsMainScreen(*old)) Pool(prev.get());
            _openedStack.push_back(state);
            if (INavigationPanel* top = TopPanel()) top->IsMinimized(false);
            // Cleared before the event and the completion, so either may start the next
            // transition.
            isTransitInProgress_ = false;
            isInterfaceShown_ = true;
            OpenFinished.Raise(this, prev.get(), old.get(), nextRef.get(), state.get());
            Done(completion);
        });
    });
}

void NavigationManager::Back(StatePtr state, std::optional<Engine::Vector2> slide, Completion completion) {
    BackImpl(std::move(state), slide, std::move(completion), nullptr);
}

void NavigationManager::BackImpl(StatePtr state, std::optional<Engine::Vector2> slide, Completion completion,
                                 ScenarioPtr customScenario) {
    if (isTransitInProgress_ || !_animationController) return Refuse(completion);
    const int count = static_cast<int>(_openedStack.size());
    // Without a state this is one step back: three entries give index 1. A given state may lie
    // deeper, and -1 marks one that is not on the stack.
    int index = count - 2;
    if (state) {
        auto it = std::find(_openedStack.begin(), _openedStack.end(), state);
        index = it == _openedStack.end() ? -1 : static_cast<int>(it - _openedStack.begin());
    }
    // Refuses an unknown state, the present top, and a step back from the main screen, where one
    // entry gives index -1.
    if (index < 0 || index == count - 1) return Refuse(completion);
    StatePtr target = _openedStack[static_cast<size_t>(index)];
    // On the way to another panel, a minimised one is first brought back and this method entered
    // again with the same target. The slide goes to the maximise, so the second pass has none. No
    // custom scenario is lost, since Open supplies one only with the main screen as target.
    if (IsTopMinimized() && !IsMainScreen(*target)) {
        MaximizeTopPanel(slide, [this, target, completion](bool done) {
            if (!done) return Refuse(completion);
            BackImpl(target, std::nullopt, completion, nullptr);
        });
        return;
    }
    if (!customScenario && !CreateBackScenario) {
        Engine::Debug::LogError("NavigationManager.Back: no scenario factory");
        return Refuse(completion);
    }
    bool ok = false;
    INavigationPanel* next = GetNonTopPanel(target, ok);
    if (!ok) return Refuse(completion);
    Metrics::Analytics::LogScreen(ClassName(next));
    StatePtr old = _openedStack.back();
    Engine::Ref<INavigationPanel> prev(TopPanel()), nextRef(next);
    isTransitInProgress_ = true;
    BackStarted.Raise(this, prev.get(), old.get(), next, target.get());
    SetPanelState(next, target, [=, this] {
        ScenarioPtr scenario =
            customScenario ? customScenario : CreateBackScenario(prev.get(), old.get(), nextRef.get(), target.get());
        scenario->SlideDeltaPos = slide.value_or(Engine::Vector2());
        PlayAnimation(Root(prev.get()), Root(nextRef.get()), scenario, [=, this] {
            topPanel_ = nextRef;
            if (!IsMainScreen(*old)) Pool(prev.get());
            // Drops all entries above the target: with main, A, B, C and target A, index is 1 and
            // two remain. The index is still right after the animation because the transit flag
            // keeps other transitions off the stack.
            _openedStack.resize(static_cast<size_t>(index) + 1);
            if (INavigationPanel* top = TopPanel()) top->IsMinimized(false);
            isTransitInProgress_ = false;
            isInterfaceShown_ = true;
            BackFinished.Raise(this, prev.get(), old.get(), nextRef.get(), target.get());
            Done(completion);
        });
    });
}

void NavigationManager::BackToMainScreen(std::optional<Engine::Vector2> slide, Completion completion) {
    if (_openedStack.size() > 1) return BackImpl(_openedStack.front(), slide, std::move(completion), nullptr);
    // With only the main screen on the stack nothing has to play, and this counts as success.
    Done(completion);
}

void NavigationManager::MinimizeTopPanel(Completion completion) {
    Engine::Ref<INavigationPanel> top(TopPanel());
    // A stack of fewer than two entries has no panel above the main screen. A panel already
    // minimised is refused, so its closing calls do not run twice.
    if (isTransitInProgress_ || _openedStack.size() < 2 || !top || !top->CanBeMinimized() || top->IsMinimized() ||
        !CreateMinimizeScenario || !_animationController)
        return Refuse(completion);
    isTransitInProgress_ = true;
    MinimizationStarted.Raise(this, top.get());
    // The panel goes in as the target with a null source, which is why MinimizeScenario works on
    // ToPanel. The stack is not touched.
    PlayAnimation(nullptr, Root(top.get()), CreateMinimizeScenario(top.get()), [this, top, completion] {
        if (top) top->IsMinimized(true);
        isInterfaceShown_ = true;
        isTransitInProgress_ = false;
        MinimizationFinished.Raise(this, top.get());
        Done(completion);
    });
}

void NavigationManager::MaximizeTopPanel(std::optional<Engine::Vector2> slide, Completion completion) {
    Engine::Ref<INavigationPanel> top(TopPanel());
    // CanBeMinimized is not asked here; being minimised is enough to come back.
    if (isTransitInProgress_ || _openedStack.size() < 2 || !top || !top->IsMinimized() || !CreateMaximizeScenario ||
        !_animationController)
        return Refuse(completion);
    isTransitInProgress_ = true;
    MaximizationStarted.Raise(this, top.get());
    ScenarioPtr scenario = CreateMaximizeScenario(top.get());
    scenario->SlideDeltaPos = slide.value_or(Engine::Vector2());
    PlayAnimation(nullptr, Root(top.get()), scenario, [this, top, completion] {
        if (top) top->IsMinimized(false);
        isTransitInProgress_ = false;
        isInterfaceShown_ = true;
        MaximizationFinished.Raise(this, top.get());
        Done(completion);
    });
}

// The panel decides what the press means. True says that it was handed over, not that a Back has
// begun; false leaves it to the caller.
bool NavigationManager::HardwareBack() {
    INavigationPanel* top = TopPanel();
    if (isTransitInProgress_ || _openedStack.size() < 2 || !top) return false;
    top->OnBackButtonPressed();
    return true;
}

// A minimised panel leaves the main screen in view, so this can be true with two or more entries
// on the stack.
bool NavigationManager::IsMainScreenOpened() const { return _openedStack.size() == 1 || IsTopMinimized(); }

void NavigationManager::ShowHideInterface(bool show, Completion completion) {
    // Works only with no top panel or a minimised one. Asking for the setting already in force is
    // refused with false, not reported as done.
    if (isTransitInProgress_ || show == isInterfaceShown_ || (TopPanel() && !IsTopMinimized()) ||
        !CreateShowHideInterfaceScenario || !_animationController)
        return Refuse(completion);
    isTransitInProgress_ = true;
    ShowHideInterfaceStarted.Raise(this, show);
    Interface::Control* to = _openedStack.size() > 1 ? Root(TopPanel()) : nullptr;
    PlayAnimation(nullptr, to, CreateShowHideInterfaceScenario(show), [this, show, completion] {
        isTransitInProgress_ = false;
        isInterfaceShown_ = show;
        ShowHideInterfaceFinished.Raise(this, show);
        Done(completion);
    });
}

// Unlike ShowHideInterface, this raises no events and keeps no shown flag, so a repeated request
// plays again.
void NavigationManager::ShowHideNavigationControl(bool show, float seconds, Completion completion) {
    if (isTransitInProgress_ || !CreateShowHideNavigationControlScenario || !_animationController)
        return Refuse(completion);
    isTransitInProgress_ = true;
    PlayAnimation(nullptr, nullptr, CreateShowHideNavigationControlScenario(show, seconds), [this, completion] {
        isTransitInProgress_ = false;
        Done(completion);
    });
}

// A separate flag reports success because the main screen counts as found even when its panel is
// null. Any other panel returned here has left the pool, and the caller must show it or pool it
// again.
INavigationPanel* NavigationManager::GetNonTopPanel(const StatePtr& state, bool& ok) {
    if (IsMainScreen(*state)) {
        ok = true;
        return MainScreen();
    }
    INavigationPanel* panel = GetCachedOrCreatePanel(state->PanelType());
    ok = panel != nullptr;
    return panel;
}

// With no panel, ready runs before this returns, so callers set their flag and raise their started
// event first.
void NavigationManager::SetPanelState(INavigationPanel* panel, const StatePtr& state, std::function<void()> ready) {
    if (panel) panel->SetState(state, std::move(ready));
    else ready();
}

// Turns the controller's shared finished event into a single completion for this pair of controls.
// The id is held in a shared int because the handler needs the number that Subscribe returns only
// after the handler is built. Subscribing comes before Play, so that an animation ending at once
// is not missed.
void NavigationManager::PlayAnimation(Interface::Control* from, Interface::Control* to, ScenarioPtr scenario,
                                      std::function<void()> completion) {
    AnimationController* controller = _animationController.get();
    auto id = std::make_shared<int>(0);
    Engine::Ref<AnimationController> ref(controller);
    *id = controller->AnimationFinished.Subscribe(
        [ref, id, from, to, completion](Interface::Control* a, Interface::Control* b) {
            // The raw pointers are only compared here, never followed, so it does not matter if a
            // control has gone.
            if (a != from || b != to) return;
            // Unsubscribed before the completion, which may play the same pair again and would
            // otherwise trigger this handler a second time.
            if (ref) ref->AnimationFinished.Unsubscribe(*id);
            completion();
        });
    controller->Play(from, to, std::move(scenario));
}

void NavigationManager::Pool(INavigationPanel* panel) {
    if (panel) _panelPool.emplace_back(panel);
}

std::vector<INavigationPanel*> NavigationManager::PanelPool() const {
    std::vector<INavigationPanel*> out;
    for (auto& p : _panelPool)
        if (p) out.push_back(p.get());
    return out;
}

INavigationPanel* NavigationManager::GetCachedOrCreatePanel(std::optional<std::type_index> type) {
    if (!type) return nullptr;
    for (auto it = _panelPool.begin(); it != _panelPool.end(); ++it) {
        INavigationPanel* p = it->get();
        // The class must match exactly; a derived panel does not serve for its base. Taking the
        // entry out keeps one panel from being handed out twice.
        if (p && std::type_index(typeid(*p)) == *type) {
            _panelPool.erase(it);
            return p;
        }
    }
    return CreatePanel(type);
}

INavigationPanel* NavigationManager::CreatePanel(std::optional<std::type_index> type) {
    if (!type) return nullptr;
    auto found = _panelTemplates.find(*type);
    if (found == _panelTemplates.end() || !found->second) return nullptr;
    Engine::Transform* parent = _panelsParent ? _panelsParent->transform() : nullptr;
    Engine::SceneObject* node = Engine::Instantiate(found->second, parent);
    INavigationPanel* panel = node ? FindNavigationPanel(node) : nullptr;
    Interface::Control* root = Root(panel);
    // Root gives null for a null panel, so this one test covers a failed copy, a copy without a
    // panel and a panel without a root control.
    if (!root) {
        Engine::Debug::LogError("NavigationManager.CreatePanel: the template holds no navigation panel");
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    // The root control may sit on another object than the copied node; it is then moved under the
    // panels' parent itself.
    if (root->sceneObject() != node && parent) root->transform()->SetParent(parent, false);
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        root->sceneObject(), [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
    // Handed out inactive, so that the panel does not show before its transition.
    root->SetActive(false);
    return panel;
}

void NavigationManager::ClearPanelPool(bool force) {
    // During a transition the call does nothing and reports nothing; only force overrides that.
    if (isTransitInProgress_ && !force) return;
    for (auto& p : _panelPool)
        if (Interface::Control* root = Root(p.get())) Engine::Object::Destroy(root->sceneObject());
    _panelPool.clear();
}

void NavigationManager::DestroyPanel(std::type_index type) {
    // Only pooled panels are destroyed, so a top panel of this class stays. Entries whose panel
    // has gone are dropped along the way.
    std::erase_if(_panelPool, [type](const Engine::Ref<INavigationPanel>& p) {
        if (!p) return true;
        const INavigationPanel& panel = *p;
        if (std::type_index(typeid(panel)) != type) return false;
        if (Interface::Control* root = p->RootControl()) Engine::Object::Destroy(root->sceneObject());
        return true;
    });
}

} // namespace Morvane::Noctilo::Navigation

/*
 * Connects the main screen to the navigation manager. Awake hands over the animation controller
 * and the panels' parent, subscribes the log handlers and installs the scenario factories;
 * OnDestroy takes the handlers back by their position in the list. The factories choose a
 * transition by whether the main screen is the state being left or returned to. OnLayout puts the
 * top panel back in its entered place after a resize, except during a transition or while it is
 * minimised.
 */
#include "app/Interface/Navigation/MainScreen.h"

#include "app/Interface/Navigation/CloseToMainScreenScenario.h"
#include "app/Interface/Navigation/MaximizeScenario.h"
#include "app/Interface/Navigation/MinimizeScenario.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/OpenFromMainScreenScenario.h"
#include "app/Interface/Navigation/OpenFromPanelScenario.h"
#include "app/Interface/Navigation/ScenarioAnimation.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/TypeName.h"
#include "platform/Core/Debug.h"

namespace Morvane::Noctilo::Navigation {

namespace {

// typeid on the dereferenced pointer gives the panel's real class, but would throw on null, so
// null gives an empty name.
std::string Name(INavigationPanel* panel) { return panel ? FullTypeName(typeid(*panel)) : std::string(); }

} // namespace

void MainScreen::InstallScenarios(NavigationManager& m) {
    m.CreateOpenScenario = [](INavigationPanel*, IPanelState* old, INavigationPanel*,
                              IPanelState*) -> NavigationManager::ScenarioPtr {
        // An open looks at the state being left: from the main screen the panel has its own
        // entrance, from another panel the two change over.
        if (old && IsMainScreen(*old)) return std::make_shared<OpenFromMainScreenScenario>();
        return std::make_shared<OpenFromPanelScenario>();
    };
    m.CreateBackScenario = [](INavigationPanel*, IPanelState*, INavigationPanel*,
                              IPanelState* next) -> NavigationManager::ScenarioPtr {
        // A back step looks at the state being returned to. With the stack main, A, B, going back
        // to A uses OpenFromPanelScenario and going back to main uses CloseToMainScreenScenario.
        if (next && IsMainScreen(*next)) return std::make_shared<CloseToMainScreenScenario>();
        return std::make_shared<OpenFromPanelScenario>();
    };
    m.CreateMinimizeScenario = [](INavigationPanel*) { return std::make_shared<MinimizeScenario>(); };
    m.CreateMaximizeScenario = [](INavigationPanel*) { return std::make_shared<MaximizeScenario>(); };
    // The order of the pair matters: Open plays the first to reach the main screen and the second
    // to bring in the new panel.
    m.CreateBackToMainScreenThenOpenScenarios = [](INavigationPanel*, IPanelState*, INavigationPanel*, IPanelState*) {
        return std::pair<NavigationManager::ScenarioPtr, NavigationManager::ScenarioPtr>(
            std::make_shared<CloseToMainScreenScenario>(), std::make_shared<OpenFromMainScreenScenario>());
    };
}

void MainScreen::Awake() {
    Control::Awake();
    auto* m = ServiceInitializer::Instance<NavigationManager>();
    if (!m) {
        Engine::Debug::LogError("MainScreen.Awake: no navigation manager");
        return;
    }
    _navigationManager = m;
    m->SetAnimationController(_animationController.get());
    if (_rootContent) m->PanelsParent(_rootContent->sceneObject());
    // The captured pointer must outlive the subscription; each caller below passes a string
    // literal, which does.
    auto openBack = [](const char* what) {
        return [what](NavigationManager*, INavigationPanel* oldPanel, IPanelState*, INavigationPanel* newPanel,
                      IPanelState*) {
            Engine::Debug::Log(std::string("NavigationManagerOn") + what + ": old: " + Name(oldPanel) +
                               ", new: " + Name(newPanel));
        };
    };
    auto minMax = [](const char* what) {
        return [what](NavigationManager*, INavigationPanel* panel) {
            Engine::Debug::Log(std::string("NavigationManagerOn") + what + ": " + Name(panel));
        };
    };
    // OnDestroy unsubscribes by index, 0 for OpenStarted up to 7 for MaximizationFinished, so an
    // added or moved event needs the same change there, with the count it tests.
    subscriptions_ = {m->OpenStarted.Subscribe(openBack("OpenStarted")),
                      m->OpenFinished.Subscribe(openBack("OpenFinished")),
                      m->BackStarted.Subscribe(openBack("BackStarted")),
                      m->BackFinished.Subscribe(openBack("BackFinished")),
                      m->MinimizationStarted.Subscribe(minMax("MinimizationStarted")),
                      m->MinimizationFinished.Subscribe(minMax("MinimizationFinished")),
                      m->MaximizationStarted.Subscribe(minMax("MaximizationStarted")),
                      m->MaximizationFinished.Subscribe(minMax("MaximizationFinished"))};
    InstallScenarios(*m);
}

void MainScreen::OnDestroy() {
    NavigationManager* m = _navigationManager.get();
    // A size other than 8 means that Awake never subscribed or that the list was already cleared
    // here.
    if (!m || subscriptions_.size() != 8) return;
    m->OpenStarted.Unsubscribe(subscriptions_[0]);
    m->OpenFinished.Unsubscribe(subscriptions_[1]);
    m->BackStarted.Unsubscribe(subscriptions_[2]);
    m->BackFinished.Unsubscribe(subscriptions_[3]);
    m->MinimizationStarted.Unsubscribe(subscriptions_[4]);
    m->MinimizationFinished.Unsubscribe(subscriptions_[5]);
    m->MaximizationStarted.Unsubscribe(subscriptions_[6]);
    m->MaximizationFinished.Unsubscribe(subscriptions_[7]);
    subscriptions_.clear();
}

void MainScreen::OnLayout() {
    Engine::Vector2 d = size - _prevSize;
    // The squared length is compared, so 1e-10 stands for a change of 0.00001 units; smaller ones
    // count as noise.
    if (d.sqrMagnitude() < 1e-10f) return;
    _prevSize = size;
    NavigationManager* m = _navigationManager.get();
    // A running scenario places the panel itself, and full progress set here would make it jump to
    // the end.
    if (!m || m->IsTransitInProgress()) return;
    INavigationPanel* top = m->TopPanel();
    if (!top || top->IsMinimized()) return;
    if (auto* panel = dynamic_cast<Interface::Panel*>(top))
        ScenarioAnimation::ShowAnimation(top->AnimationType(), panel, 1);
}

} // namespace Morvane::Noctilo::Navigation

/*
 * Sets up a small navigation stack for tests: a main-screen host, an animation controller, a
 * manager registered as a service and panels that record what happens to them. Panel life-cycle
 * calls and manager events go into one shared log, so a test can assert their order relative to
 * each other. A test opens a state, runs frames until the manager is idle, then reads the log, the
 * recorded states or the reported screens. Static settings are reset on the way in and again on
 * the way out.
 */
#pragma once
#include "../../../common/Interface/InterfaceFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "app/Interface/Navigation/AnimationController.h"
#include "app/Interface/Navigation/MainScreen.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/NavigationPanel.h"
#include "common/Analytics/Analytics.h"
#include "common/Device.h"
#include "common/Interface/Panel.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Utils/TypeName.h"
#include "platform/Scene/Template.h"

namespace TestSupport {

namespace Nav = Morvane::Noctilo::Navigation;

// Screen reports of the analytics facade.
class ScreenRecorder : public Morvane::Metrics::IAnalyticsComponent {
public:
    void LogEvent(const std::string&, const std::string&, Morvane::Metrics::AnalyticsParameters) override {}
    void LogError(const std::exception&, bool) override {}
    void LogError(const std::string&, bool) override {}
    void LogScreen(const std::string& s) override { screens.push_back(s); }
    void OnApplicationPause(bool) override {}
    void OnApplicationQuit() override {}
    Morvane::Metrics::AnalyticsComponentType ComponentType() const override {
        return Morvane::Metrics::AnalyticsComponentType::Debug;
    }
    std::vector<std::string> screens;
};

// A navigation panel that logs its life cycle and the states it receives.
class LoggingPanel : public Nav::NavigationPanel {
public:
    // Set by the template's builder; while it is null, Say records nothing.
    std::vector<std::string>* log = nullptr;
    // In order of arrival. Shared ownership lets a test inspect a state after the manager has let
    // go of it.
    std::vector<std::shared_ptr<Morvane::IPanelState>> states;
    // typeid looks at the dynamic type, so an InfoPanel logs as "InfoPanel" and not as
    // LoggingPanel.
    std::string Tag() const { return Morvane::ShortTypeName(typeid(*this)); }
    void SetState(std::shared_ptr<Morvane::IPanelState> s, std::function<void()> ready) override {
        // Copied before the pointer is moved into the base call below, which leaves s empty.
        states.push_back(s);
        NavigationPanel::SetState(std::move(s), std::move(ready));
    }
    void WillOpen() override {
        // Logged ahead of the base call, so entries caused by the base implementation come after
        // this one. The other three overrides do the same.
        Say("WillOpen");
        NavigationPanel::WillOpen();
    }
    void DidOpen() override {
        Say("DidOpen");
        NavigationPanel::DidOpen();
    }
    void WillClose() override {
        Say("WillClose");
        NavigationPanel::WillClose();
    }
    void DidClose() override {
        Say("DidClose");
        NavigationPanel::DidClose();
    }
    void Say(const std::string& what) {
        if (log) log->push_back(Tag() + "." + what);
    }
};

struct InfoPanel : LoggingPanel {};   // slides up from the bottom, may be minimised
struct MenuPanel : LoggingPanel {};   // slides in from the right
struct SearchPanel : LoggingPanel {}; // fades
// The fixture registers no template for this panel, so its state can be used to try opening a
// panel that has none.
struct NoTemplatePanel : LoggingPanel {};

// The state's type names its panel. Open is handed only a state, so this is the link from state to
// panel.
struct InfoState : Morvane::BasePanelState<InfoPanel> {};
struct MenuState : Morvane::BasePanelState<MenuPanel> {};
struct SearchState : Morvane::BasePanelState<SearchPanel> {};
struct NoTemplateState : Morvane::BasePanelState<NoTemplatePanel> {};

// A phone of 1200 x 2000 pixels at pixel scale 2 (side panels 320 points wide)
// with the main-screen host, its animation controller, the panels' parent and
// the navigation manager as a service. Frames are 1/8 s, exact in binary.
class NavigationTest : public InterfaceTest {
protected:
    static constexpr double kFrame = 0.125;

    NavigationTest() {
        Engine::Screen::SetSize(1200, 2000);
        Engine::Screen::SetDpi(400);
        // Resets come after the screen size and DPI are set, so that values worked out from them
        // belong to this phone and not to an earlier test.
        Morvane::Device::ResetDPI();
        Morvane::SafeZones::ResetForTests();
        Morvane::Interface::Panel::ResetDefaultSizeForTests();
        Morvane::Metrics::Analytics::ResetForTests();
        // The recorder is created by its member initialiser, which runs before this constructor
        // body.
        Morvane::Metrics::Analytics::AddAnalytics(recorder);

        manager = Engine::SceneObject::Create("Services")->AddComponent<Nav::NavigationManager>();
        // Registered before the host is activated, so that the service can already be found at
        // that point.
        Morvane::ServiceInitializer::RegisterInstance<Nav::NavigationManager>(manager);
        root = Root();
        auto* hostNode = Engine::SceneObject::Create("MainScreen", root->sceneObject());
        // Stays inactive until the controller and the content are wired in, so activation sees a
        // complete host.
        hostNode->SetActive(false);
        controller = Make<Nav::AnimationController>("Controller", hostNode);
        controller->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        // At scale 2 the 1200 x 2000 pixels make 600 x 1000 points.
        controller->forcedScale = 2;
        content = Make("Content", hostNode);
        content->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        content->forcedScale = 2;
        host = hostNode->AddComponent<Nav::MainScreen>();
        host->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        host->forcedScale = 2;
        host->_animationController = controller;
        host->_rootContent = content;
        hostNode->SetActive(true);

        Template<InfoPanel>("Info", Nav::AnimationType::Bottom, true);
        // Anchored to the right side instead of stretched across, unlike the other two panels.
        Template<MenuPanel>("Menu", Nav::AnimationType::Right, false, Morvane::Interface::Control::MAX_SIDE);
        Template<SearchPanel>("Search", Nav::AnimationType::Alpha, false);
        // Runs before the subscriptions, so manager events raised during start-up stay out of the
        // log.
        Frame(kFrame);
        manager->OpenStarted.Subscribe(Logger("OpenStarted"));
        manager->OpenFinished.Subscribe(Logger("OpenFinished"));
        manager->BackStarted.Subscribe(Logger("BackStarted"));
        manager->BackFinished.Subscribe(Logger("BackFinished"));
        // The minimise and maximise events pass a single panel and no states, so Logger's handler
        // doesn't fit them.
        manager->MinimizationFinished.Subscribe(
            [this](Nav::NavigationManager*, Nav::INavigationPanel*) { log.push_back("MinimizationFinished"); });
        manager->MaximizationFinished.Subscribe(
            [this](Nav::NavigationManager*, Nav::INavigationPanel*) { log.push_back("MaximizationFinished"); });
    }
    ~NavigationTest() override {
        // The builders hold a pointer to this fixture's log, so the templates must not be used
        // after it is gone.
        Engine::Template::ClearCache();
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::SafeZones::ResetForTests();
        Morvane::Interface::Panel::ResetDefaultSizeForTests();
        Morvane::Device::ResetDPI();
    }

    // A full-screen panel of class T under a template built in code.
    template <class T>
    void Template(const std::string& name, Nav::AnimationType type, bool minimizable,
                  int anchorX = Morvane::Interface::Control::BOTH_SIDE) {
        std::string path = "Tests/Navigation/" + name;
        // The builder runs later, when the template is built, so it takes a copy of the pointer
        // rather than a reference to this local.
        auto* logPtr = &log;
        Engine::Template::RegisterBuilder(path, [=](Engine::SceneObject& node) {
            auto* p = node.AddComponent<T>();
            p->Anchor = {anchorX, Morvane::Interface::Control::BOTH_SIDE};
            p->forcedScale = 2;
            p->animationType = type;
            p->canBeMinimized = minimizable;
            p->log = logPtr;
        });
        manager->SetPanelTemplate<T>(Engine::Template::Load(path));
    }
    Nav::NavigationManager::OpenBackDelegate::Handler Logger(const std::string& what) {
        // Gives entries such as "OpenStarted Sky>InfoPanel" when the first panel opens over
        // nothing. The states are ignored.
        return [this, what](Nav::NavigationManager*, Nav::INavigationPanel* oldPanel, Morvane::IPanelState*,
                            Nav::INavigationPanel* newPanel, Morvane::IPanelState*) {
            log.push_back(what + " " + Name(oldPanel) + ">" + Name(newPanel));
        };
    }
    // Null means that there is no panel on that side of the transition. The check must come first,
    // as typeid on a dereferenced null pointer throws.
    static std::string Name(Nav::INavigationPanel* p) { return p ? Morvane::ShortTypeName(typeid(*p)) : "Sky"; }

    // Frames until the manager is idle again; the count of frames run.
    int Settle(int limit = 40) {
        // Returns 0 if the manager is already idle. The default limit of 40 frames is 5 seconds;
        // reaching it doesn't fail the test, so a caller who cares has to check the count or the
        // manager.
        int n = 0;
        while (manager->IsTransitInProgress() && n < limit) {
            Frame(kFrame);
            ++n;
        }
        return n;
    }
    // Opens and waits for the end; the completion's answer.
    bool OpenAndSettle(std::shared_ptr<Morvane::IPanelState> s) {
        // Remains false both when the completion reports failure and when it isn't called before
        // Settle gives up.
        bool answer = false;
        manager->Open(std::move(s), false, [&](bool done) { answer = done; });
        Settle();
        return answer;
    }
    template <class T>
    T* Top() {
        // Null if there is no top panel and also if the top panel is of another type.
        return dynamic_cast<T*>(manager->TopPanel());
    }

    // Shared with the analytics facade, which is handed the same pointer in the constructor.
    std::shared_ptr<ScreenRecorder> recorder = std::make_shared<ScreenRecorder>();
    // The objects behind these raw pointers are created in the scene, and the fixture doesn't
    // delete them.
    Nav::NavigationManager* manager = nullptr;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    Nav::AnimationController* controller = nullptr;
    Morvane::Interface::Control* content = nullptr;
    Nav::MainScreen* host = nullptr;
};

} // namespace TestSupport

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/Navigation/NavigationPanel.h"
#include "app/Interface/Navigation/ViewPanelState.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
}

namespace Morvane::Noctilo {

class PageIndicator;
class TutorialSlideView;

// The tutorial: slides read from "tutorial.json" afresh at every opening and
// filtered by what this machine offers, paged sideways, with dots and a button
// that reads "Skip" until every slide was seen and "close" after. Nothing of
// it is stored. Main thread.
class TutorialView : public Navigation::NavigationPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/Tutorial/TutorialView";
    static constexpr const char* kTurnOnNotifications = "turn_on_notifications";

    std::string configName = "tutorial.json";
    std::string imagePathPrefix = "Textures/Interface/Tutorial";
    Engine::Ref<Interface::Button> skipButton;
    Engine::Ref<TutorialSlideView> slideView;
    Engine::Ref<PageIndicator> pageIndicator;
    float _defaultHeight = 320, _space = 10;
    std::vector<bool> viewedSlides;
    float tutorialPixelScale = 2;
    bool hasSeenAll = false;
    std::string CustomPage;

    // What the slides' rules ask of the machine; the services' answers unless a test sets them.
    static inline std::function<bool()> PointingAvailable, SpeechAvailable, NotificationsAllowed, NotificationsAsked;

    TutorialView() {
        animationType = Navigation::AnimationType::Bottom;
        canBeMinimized = false;
    }
    static void RegisterComponentType();
    static bool Open(const std::string& customPage = {});
    // At least 1: floor(min(width, height) / 320).
    static float PixelScaleFor(int width, int height);

    void Awake() override;
    void OnDestroy() override;
    void WillOpen() override;
    void DidClose() override;
    void OnLayout() override;
    void OnBackButtonPressed() override { CloseTutorial(); }
    bool NeedRedraw(float) override { return true; }

    void FillSlideData(const std::string& fileName);
    bool IsAvailabe(const std::string& titleTag) const;
    bool IsSlideButtonActive(const std::string& action) const;
    void OnSlideOpened(int index);
    void OnSlideButtonClicked(const std::string& action);
    void OnSkipButton();
    void CloseTutorial();
    void UpdateButton();
    void SetCustomPage(const std::string& titleTag) { CustomPage = titleTag; }
    bool HasSeenAll() const { return hasSeenAll; }
    void HasSeenAll(bool value);
    std::string SkipCaption() const;

private:
    int openSubscription_ = 0, buttonSubscription_ = 0, notificationSubscription_ = 0;
    bool hooked_ = false;
};

// The state that opens the tutorial; it carries nothing.
class TutorialViewState : public Navigation::ViewPanelState<TutorialView> {};

} // namespace Morvane::Noctilo

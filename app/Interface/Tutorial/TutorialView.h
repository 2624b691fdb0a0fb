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
class FadeClippingPanel;
} // namespace Morvane::Interface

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
    // The slides draw on a layer of their own, which only the clipping panel's camera draws.
    static constexpr const char* kSlideLayerName = "Tutorial";
    static constexpr int kSlideLayer = 11;
    // A slide's width in design units.
    static constexpr float kSlideWidth = 320;

    std::string configName = "tutorial.json";
    std::string imagePathPrefix = "Textures/Interface/Tutorial";
    Engine::Ref<Interface::Button> skipButton;
    Engine::Ref<TutorialSlideView> slideView;
    Engine::Ref<PageIndicator> pageIndicator;
    // Up to three slides wide, fading out over the space beside the slide.
    Engine::Ref<Interface::FadeClippingPanel> clipPanel;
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
    // In design units, from the last layout: the width of each faded edge and what is left between them.
    float FadeBorder() const { return fadeBorder_; }
    float UnfadedWidth() const { return unfadedWidth_; }

private:
    int openSubscription_ = 0, buttonSubscription_ = 0, notificationSubscription_ = 0;
    bool hooked_ = false;
    float fadeBorder_ = 0, unfadedWidth_ = 0;
};

// The state that opens the tutorial; it carries nothing.
class TutorialViewState : public Navigation::ViewPanelState<TutorialView> {};

} // namespace Morvane::Noctilo

#pragma once
#include <functional>
#include <memory>

#include "app/Interface/Navigation/NavigationPanel.h"

// After the panel: the marker's check needs the control's whole type.
#include "app/Interface/Intro/IntroPage.h"
#include "app/Interface/Navigation/IIntroPanel.h"
#include "app/Interface/Navigation/ViewPanelState.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo {

class IntroParallaxAnimatorNew;
class IntroParallaxPageLocation;
class IntroParallaxPageNotification;

// The first-run intro: the location page, then the notification page, over a
// starry background that scrolls in parallax; when no page is left it fades to
// black, clears the first-run flag ("ShowTutorialRED"), saves and closes. It
// stays under the location list while a place is chosen and picks up where the
// answer leaves it when the list closes or the app resumes. The back key does
// nothing (closing the window quits). Main thread.
class IntroParallaxNew : public Navigation::NavigationPanel, public Navigation::IIntroPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/Intro/IntroParallaxNew";

    Engine::Ref<IntroParallaxAnimatorNew> _animator;
    Engine::Ref<IntroParallaxPageLocation> _pageLocation;
    Engine::Ref<IntroParallaxPageNotification> _pageNotification;
    IntroPage _prevPage = IntroPage::None, _nextPage = IntroPage::Location;
    bool _reopen = false;
    bool _isPortrait = false;
    bool _needLayout = false, _needAnimation = false, _forceLayout = false;
    // Runs when the intro has ended, before it closes.
    std::function<void()> OnEnded;

    IntroParallaxNew() {
        animationType = Navigation::AnimationType::Custom;
        canBeMinimized = false;
    }
    static void RegisterComponentType();
    // Opens the intro on the navigation stack; false without a stack.
    static bool Open();

    void OnDestroy() override;
    void WillOpen() override;
    void OnLayout() override;
    void OnBackButtonPressed() override {}
    void Close() override;
    void UpdateAppearanceProgress(float) override {}
    void OnApplicationPause(bool paused) override;

    IntroPage GetActualPage() const;
    void PagePassed();
    void EndIntro();
    void OpenPickLocationPanel();

private:
    void Hook();
    void ChangeTo(IntroPage page);
    bool hooked_ = false;
    int passedSubscriptions_[2] = {};
    int endSubscription_ = 0;
};

// The state that opens the intro; it carries nothing.
class IntroParallaxNewPanelState : public Navigation::ViewPanelState<IntroParallaxNew> {};

} // namespace Morvane::Noctilo

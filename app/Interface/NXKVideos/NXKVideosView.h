#pragma once
#include <functional>
#include <memory>

#include "app/Interface/Navigation/NavigationPanel.h"
#include "app/Interface/Navigation/ViewPanelState.h"
#include "common/EngineAnimatedFloat.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class NavigationBar;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {
class InterfaceScript;
}

namespace Morvane::Noctilo::NXKVideos {

class NXKVideosList;
class NXKVideosView;

// The state that opens the lessons screen, with the main screen that asked.
class NXKVideosViewState : public Navigation::ViewPanelState<NXKVideosView> {
public:
    InterfaceScript* interfaceScript = nullptr;
};

// The video lessons as a panel of the navigation stack: a bar with the back
// button and the title, the grid of lessons, a message when the list could
// not be loaded, and the black veil that falls before a lesson plays. Main
// thread only.
class NXKVideosView : public Navigation::NavigationPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/NXKVideos/NXKVideosView";
    static constexpr const char* kMediaCategory = "nxk-videos";

    NXKVideosView() {
        animationType = Navigation::AnimationType::Bottom;
        canBeMinimized = false;
    }
    static void RegisterComponentType();
    // Pushes a new state; false without a stack or template.
    static bool Open(InterfaceScript* screen);

    Engine::Ref<Interface::NavigationBar> bar;
    Engine::Ref<NXKVideosList> list;
    Engine::Ref<Interface::Control> fade;
    Engine::Ref<Interface::SpriteText> errorText;
    Engine::Vector2 prevSize;
    bool IsPortrait = true;

    void Awake() override;
    void OnEnableImplMorvane() override;
    void OnDestroy() override;
    void OnLayout() override;
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void WillOpen() override;
    void DidClose() override;
    void OnBackButtonPressed() override;
    void Close() override;
    void UpdateAppearanceProgress(float progress) override;
    void OnApplicationPause(bool paused) override;

    void Back();
    // Darkens the screen: to half black in 0.5 s (completion(finished) then),
    // held 8 s, back in 1 s.
    void FadeOutFadeIn(std::function<void(bool)> completion);
    float FadeAlpha() const;
    const std::shared_ptr<NXKVideosViewState>& State() const { return state_; }

private:
    void SetFadeAlpha(float value);
    void ShowError();

    std::unique_ptr<EngineAnimatedFloat> fadeAlpha_;
    std::shared_ptr<NXKVideosViewState> state_;
    bool isInitialized_ = false;
    int itemsSubscription_ = 0, failedSubscription_ = 0;
};

} // namespace Morvane::Noctilo::NXKVideos

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Interface/Tutorial/SlideView.h"
#include "app/Interface/Tutorial/TutorialSlideInfo.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

// The tutorial's pager: one slide control refilled for each slide (title,
// paragraphs, an optional action button), fading in over 0.6 s every time.
// Main thread.
class TutorialSlideView : public SlideView {
public:
    std::vector<TutorialSlideInfo> slideData;
    float appearAnimation = 0, appearAnimationTarget = 0.6f;
    Event<std::string> OnButtonClicked;
    std::function<bool(const std::string&)> IsButtonActive;

    int ItemCount() override { return static_cast<int>(slideData.size()); }
    void UpdateItem(int index) override;
    void UpdateButton(int index) override;
    void Update() override;
    void OnLayout() override;

    Interface::SpriteText* Title() const { return title_.get(); }
    Interface::SpriteText* Text() const { return text_.get(); }
    Interface::Button* Button() const { return button_.get(); }

private:
    void MakeSlide();
    Engine::Ref<Interface::SpriteText> title_, text_;
    Engine::Ref<Interface::Button> button_;
    int buttonIndex_ = -1;
};

} // namespace Morvane::Noctilo

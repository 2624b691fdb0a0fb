#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Interface/Tutorial/SlideView.h"
#include "app/Interface/Tutorial/TutorialSlideInfo.h"

namespace Morvane::Interface {
class Button;
class Sprite;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

// The tutorial's pager: one slide control refilled for each slide (title with
// its icon, paragraphs, a picture below them, an optional action button with
// its icon), fading in over 0.6 s every time.
// Main thread.
class TutorialSlideView : public SlideView {
public:
    std::vector<TutorialSlideInfo> slideData;
    float appearAnimation = 0, appearAnimationTarget = 0.6f;
    Engine::Vector2 imageSize{310, 150};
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
    Interface::Sprite* Image() const { return image_.get(); }
    Interface::Sprite* TitleIcon() const { return titleIcon_.get(); }
    Interface::Sprite* ButtonIcon() const { return buttonIcon_.get(); }

private:
    void MakeSlide();
    void PlacePictures(bool relayout);
    Engine::Ref<Interface::SpriteText> title_, text_;
    Engine::Ref<Interface::Button> button_;
    Engine::Ref<Interface::Sprite> image_, titleIcon_, buttonIcon_;
    static constexpr float kIconGap = 6, kButtonIconRoom = 36;
    int buttonIndex_ = -1;
};

} // namespace Morvane::Noctilo

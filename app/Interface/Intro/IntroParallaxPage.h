#pragma once
#include <string>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

class IntroParallaxComponent;

// One page of the first-run intro: a picture and, from top to bottom, a title,
// a description and two buttons, centred as a block with even gaps. An element
// that is out of view stands one screen height above its place; every page
// change moves elements down by their travel, the coming page into place and
// the leaving page out below. Sizes in design units. Main thread.
class IntroParallaxPage : public Interface::Control {
public:
    Engine::Ref<IntroParallaxComponent> _imageElement;
    std::vector<Engine::Ref<IntroParallaxComponent>> _interfaceElements;
    Event<IntroParallaxPage*> PagePassed;
    Engine::Ref<Interface::SpriteText> _title, _description;
    Engine::Ref<Interface::Button> _firstButton, _secondButton;
    float _imageOffsetCoef = 2;
    float _defaultSpace = 30;
    Engine::Vector2 _screenSize;
    bool _layout = false;
    bool _current = false;
    bool _start = false;

    virtual bool IsPagePassed() const { return false; }
    // Finds the texts and buttons inside the elements and hooks the buttons.
    virtual void Init();
    void SetOffset(float screenHeight);
    void LayoutPage(bool current, bool start, bool force, float width, float height);
    void UpdateStartBorder();
    void StartAnimation(float time, float delay, bool image, bool appearance, float alphaTime);
    float GetOffset(IntroParallaxComponent* element) const;
    bool IsAnimating() const;
    int CountElements() const { return static_cast<int>(_interfaceElements.size()); }
    void SetMouseControlButtons(bool enabled);

    void OnLayout() override;
    void OnDestroy() override;

protected:
    virtual void OnPagePassed() { PagePassed.Raise(this); }
    virtual void OnFirstButton() {}
    virtual void OnSecondButton() {}
    // Page-specific additions to a layout pass (W and H in design units).
    virtual void LayoutExtras(float, float) {}
    void PlayClick();

private:
    void DoLayout();
    void OnElementEnded();
    std::vector<int> endSubscriptions_;
    int firstClick_ = 0, secondClick_ = 0;
};

} // namespace Morvane::Noctilo

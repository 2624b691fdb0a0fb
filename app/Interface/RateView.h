#pragma once
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class CheckBox;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

// A row of star check boxes and a submit button: a click on a star lights it
// and those before it; submitting reports the position of the last lit star
// to the alert controller, closing reports 0. Stars and button stand in one
// centred row when they fit across the parent, else in two. Main thread.
class RateView : public Interface::Control {
public:
    Engine::Ref<Interface::Button> submit;
    Engine::Ref<Interface::SpriteText> submitTitle;
    Engine::Ref<Interface::Control> starsBox;
    std::vector<Engine::Ref<Interface::CheckBox>> stars;
    Event<> OnSubmit;
    Engine::Vector2 initialSubmitBorderMax, initialSubmitBorderMin;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnLayout() override;

    void ChangeStarsState(Interface::CheckBox* star);
    // The lit stars' count as a rating, 0 when none is lit.
    int Rating() const;
    void Submit();
    void Close();
    // Whether the last layout put the button below the stars.
    bool IsTwoRows() const { return twoRows_; }

private:
    void Report(int rating);
    std::vector<int> starClicks_;
    int submitClick_ = 0;
    bool twoRows_ = false;
};

} // namespace Morvane::Noctilo

/*
 * Keeps a toggle's state apart from its picture: taps and flings go through UserSetOn, which calls
 * SetOn and tells listeners, while SetOn swaps the two thumbs and starts the slide. Update
 * advances the slide and OnLayout reads its current value to place the thumbs. Awake has to run
 * first, as it looks up the thumbs and the track.
 */
#include "common/Interface/Controls/Switcher.h"

#include <cmath>

#include "common/Interface/Controls/SpriteBase.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

void Switcher::Awake() {
    Button::Awake();
    if (!offButton) offButton = dynamic_cast<Button*>(GetComponent(ChildOrGiven(nullptr, "off")));
    if (!onButton) onButton = dynamic_cast<Button*>(GetComponent(ChildOrGiven(nullptr, "on")));
    if (normal) normalState = normal->GetComponent<SpriteBase>();
    OnButtonClick.Subscribe([this](Button*) { UserSetOn(!On, true); });
    MouseControl(true);
}

void Switcher::Update() {
    if (switcherAnimation.Processing()) switcherAnimation.Update(Engine::Time::deltaTime());
}

void Switcher::SetOn(bool val, bool animated) {
    On = val;
    if (offButton) offButton->SetActive(!val);
    if (onButton) onButton->SetActive(val);
    switcherAnimation.StartAnimation(val ? 1.0f : 0.0f, switcherAnimation.target, MathLib::Curve::NonLinear,
                                     animated ? 0.25f : 0.0f);
}

void Switcher::UserSetOn(bool val, bool animated) {
    bool before = On;
    SetOn(val, animated);
    // Setting the state it already has raises nothing, and SetOn called directly is silent too.
    if (On != before) OnStateChanged.Raise(this, On);
}

void Switcher::OnBegin(Engine::Vector2 pos) {
    Button::OnBegin(pos);
    for (Button* thumb : {offButton, onButton})
        if (thumb) thumb->SetPressed(true);
    OnSwitcherDown.Raise(this, On);
}

void Switcher::OnEnd() {
    Button::OnEnd();
    for (Button* thumb : {offButton, onButton})
        if (thumb) thumb->SetPressed(false);
    OnSwitcherClick.Raise(this, On);
}

void Switcher::OnSlide(Engine::Vector2, Engine::Vector2 deltaPos, float deltaTime) {
    if (deltaTime == 0) return;
    float speed = deltaPos.x / deltaTime;
    // A fling to the right switches on and one to the left switches off; it is ignored while the
    // thumb is still sliding.
    if (std::abs(speed) > 10 && !switcherAnimation.Processing()) UserSetOn(speed > 10, true);
}

void Switcher::OnLayout() {
    if (!normalState) return;
    float W = get_size(true).x;
    float k = normalState->get_expected_size(this, true).x;
    float t = switcherAnimation.Current();
    for (Button* thumb : {offButton, onButton}) {
        if (!thumb) continue;
        float b = thumb->get_expected_size(this, true).x;
        // The track is centred and the thumb runs inside it. With W 100, k 60 and b 20 the thumb
        // starts at 20 when off and at 60 when on, where its right edge meets the track's end at
        // 80.
        thumb->BorderMin.x = (W - k) / 2 + WholePixel(t * (k - b));
    }
}

} // namespace Morvane::Interface

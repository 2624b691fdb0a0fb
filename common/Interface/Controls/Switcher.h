/*
 * Declares a button that holds an on/off state; On changes at once, while switcherAnimation
 * follows it and gives the thumb's place.
 */
#pragma once
#include "common/Interface/Controls/Button.h"
#include "math/AnimatedFloat.h"

namespace Morvane::Interface {

class SpriteBase;

// An on/off toggle whose thumb slides along a track; toggled by a tap or a
// horizontal fling.
class Switcher : public Button {
public:
    using OnSwitcherDelegate = Event<Switcher*, bool>;

    OnSwitcherDelegate OnSwitcherClick;
    OnSwitcherDelegate OnSwitcherDown;
    // Raised from UserSetOn when On really changes, unlike the two events above, which follow each
    // press and release.
    OnSwitcherDelegate OnStateChanged;
    bool On = false;
    Button* offButton = nullptr;
    Button* onButton = nullptr;
    // The track; while it is null OnLayout leaves the thumbs alone.
    SpriteBase* normalState = nullptr;
    MathLib::AnimatedFloat switcherAnimation;

    void Awake() override;
    void Update() override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    bool IsScrollable() override { return true; }
    void OnLayout() override;

    void SetOn(bool val, bool animated);
    bool GetOn() const { return On; }
    void UserSetOn(bool val, bool animated);
};

} // namespace Morvane::Interface

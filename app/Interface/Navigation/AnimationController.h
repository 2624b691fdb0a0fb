#pragma once
#include <functional>
#include <memory>

#include "app/Interface/Navigation/AnimationScenario.h"
#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "math/AnimatedFloat.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo::Navigation {

// Plays one scenario between two controls: shows both, lets them lay out for
// two frames, then eases the progress over the scenario's time. A change of its
// own laid-out size (a turn of the screen) ends the transition at once.
class AnimationController : public Interface::Control {
public:
    using CompletionEventHandler = Event<Interface::Control*, Interface::Control*>;
    static constexpr int MaxLayouts = 2;

    CompletionEventHandler AnimationStarted, AnimationFinished;

    void Play(Interface::Control* from, Interface::Control* to, std::shared_ptr<AnimationScenario> scenario);
    bool IsPlaying() const { return scenario_ != nullptr; }

    void Update() override;

private:
    Engine::Routine WaitForLayouts();
    void Continue();
    void Finish();

    MathLib::AnimatedFloat _animated;
    std::function<void(float)> _updateHandler;
    std::function<void()> _continueHandler;
    int _layoutCounter = 0;
    Engine::Vector2 _prevSize;
    bool _recalcFinishUpdate = false;
    Engine::Ref<Interface::Control> from_, to_;
    std::shared_ptr<AnimationScenario> scenario_;
};

} // namespace Morvane::Noctilo::Navigation

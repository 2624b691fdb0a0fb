#pragma once
#include "app/Interface/VuvOvedPanel/Graph/ClockSubscription.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

#include <functional>

namespace Morvane::Interface {
class ClippingPanel;
}

namespace Morvane::Sky {
class ITimeProvider;
}

namespace Morvane::Noctilo {

class IGraphProvider;

// The altitude graph of a card: three stacked layers (time grid and day
// bands, altitude grid, curves) that a graph provider fills, re-laid every
// pass; horizontal drags move the card's clock so the curve follows the
// finger, and a flick slides on with a quadratic ease. Curves are rebuilt
// only on a new state, or on a new size while the card is not animating.
// The provider is not owned. Main thread only.
class GraphControl : public Interface::Control {
public:
    // Whether the enclosing card animates; none means no.
    using GraphControlAnimatingHandler = std::function<bool()>;

    Engine::Ref<Interface::Control> _horizontalGridControl, _verticalGridControl, _lineGridControl;
    Engine::Ref<Interface::ClippingPanel> _clippingPanel;
    float _toPosSlideDuration = 0.5f; // seconds
    GraphControlAnimatingHandler IsAnimating;

    void SetState(IGraphProvider* graphProvider);
    void ResetGrid() { _needResetGrid = true; }
    void StopSlide() { slide_.active = false; }
    bool HasHorizontalRespond() const override { return true; }
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnLayout() override;
    void Update() override;
    void OnDestroy() override;

    IGraphProvider* GraphProvider() const { return _graphProvider; }
    bool IsSliding() const { return slide_.active; }
    // How many times the curves were made, for the owner's checks.
    int LineCreations() const { return lineCreations_; }

    static void RegisterComponentType();

private:
    // Moves the card's clock for a drag of `delta` pixels.
    void ApplyDelta(float delta);
    void OnTimeChanged(double jdUtc);

    struct Slide {
        bool active = false;
        bool waited = false;
        float delta = 0; // pixels a frame at the start
        float time = 0;  // seconds
    };

    IGraphProvider* _graphProvider = nullptr;
    ClockSubscription clock_;
    Engine::Vector2 _prevSize, _prevGraphSize;
    bool _needLayout = false, _needRecreateLines = false, _needResetGrid = false, _needStopSlide = true;
    Slide slide_;
    double _centerJdUpdate = 0;
    // The date the graph itself last set: clocks that report changes a frame
    // later must not stop the slide that made them.
    double ownJd_ = 0;
    bool hasOwnJd_ = false;
    int lineCreations_ = 0;
};

} // namespace Morvane::Noctilo

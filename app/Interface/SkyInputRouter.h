#pragma once
#include "app/Interface/SkyTouchForwarder.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

#include <functional>

namespace Morvane::Noctilo {

class ITouchController;
class InfoState;
class SkyViewerScript;

// The sky's own input until the main screen exists: a full-screen control under
// every other one that takes what the touch router gives it and feeds the sky
// camera. One finger drags (outside info mode), two fingers pinch and stroke, an
// unconsumed short tap goes to the tap hook; the wheel, + and -, PageUp and
// PageDown zoom, the arrows pan, Home zooms out to 90 degrees, and the back key
// (Escape) clears the selection when there is one. It runs the touch router and
// the hardware-key reader once a frame, before the camera's frame step. Screen
// positions are pixels from the bottom-left. Main thread only.
class SkyInputRouter : public Interface::Control {
public:
    // Pixels an arrow key pans by each frame it is held.
    static constexpr float ArrowStep = SkyTouchForwarder::ArrowStep;

    Engine::Ref<SkyViewerScript> viewer;
    // Where touches go; the viewer unless set.
    ITouchController* Controller = nullptr;
    // A tap nothing else took, at its screen-centred point (pixels, y up).
    std::function<void(Engine::Vector2 screenCentred)> Tap;
    // The selection, for the back key: whether there is one and how to clear it.
    std::function<bool()> HasSelection;
    std::function<void()> ClearSelection;

    SkyInputRouter();
    static void RegisterComponentType();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool HitTest(Engine::Vector2) const override { return true; }
    bool IsScrollable() override { return true; }
    void OnBegin(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnEnd() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnMove2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& deltaPos) override;

private:
    ITouchController* Target();
    bool InfoMode() const;
    void BindSelection();

    InfoState* infoState_ = nullptr;
    SkyTouchForwarder forwarder_;
};

} // namespace Morvane::Noctilo

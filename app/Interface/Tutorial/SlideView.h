#pragma once
#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class ClippingPanel;
}

namespace Morvane::Noctilo {

// A pager that shows one item at a time and moves it with the finger: a drag
// past half an item or a quick swipe of any length goes to the neighbour, a
// shorter drag springs back, and pulling past either end moves at half speed.
// Positions in design units, positive towards the next item. Main thread.
class SlideView : public Interface::Control {
public:
    enum class state { NORMAL = 0, DRAG = 1, SWIPE = 2, SLIDE = 3 };

    Engine::Ref<Interface::Control> item;
    // Clips the item while it moves; made over the view at the first layout unless set before.
    Engine::Ref<Interface::ClippingPanel> clippingPanel;
    int Dimension = 0; // 0 horizontal, 1 vertical
    int currentSlide = 0, targetSlide = 0;
    Event<int> OnSlideOpen;
    state currentState = state::NORMAL;
    float slideAnimation = 0, slideAnimationTarget = 0.3f;
    float distanceToSlide = 0;
    float scrollPosition = 0, slideStartPosition = 0;

    virtual int ItemCount() { return 0; }
    virtual void UpdateItem(int) {}
    virtual void UpdateButton(int) {}

    int CurrentSlide() const { return currentSlide; }
    void CurrentSlide(int value);
    void Init();
    void Clean();
    void StopSlideAnimation();
    void StartSlideAnimation(float destination);
    void PlaySlideAnimation(float deltaTime);
    float ItemSize();

    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnEnd() override;
    void OnClick(Engine::Vector2) override {}
    bool IsScrollable() override { return true; }
    bool HasHorizontalRespond() const override { return Dimension == 0; }
    bool HasVerticalRespond() const override { return Dimension == 1; }
    void Update() override;
    void OnLayout() override;

private:
    int clipLayer_ = -1;
    const Interface::Control* clippedItem_ = nullptr;
    void Clip();
    void Follow(Engine::Vector2 deltaPos, state kind);
};

} // namespace Morvane::Noctilo

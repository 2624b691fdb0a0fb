/*
 * Pages through slides by moving one item control and refilling it. Finger movement goes through
 * Follow into scrollPosition; OnEnd picks the target slide and starts an animation, which Update
 * advances until the item rests, and OnLayout turns scrollPosition into border offsets.
 * currentState tells who moves the item: the finger (DRAG, SWIPE) or the animation (SLIDE). During
 * a slide animation currentSlide still names the slide being left, and changes when the animation
 * ends.
 */
#include "app/Interface/Tutorial/SlideView.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/Controls/ClippingPanel.h"
#include "math/AnimatedEntity.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {

float SlideView::ItemSize() {
    if (!item) return 0;
    const Engine::Vector2 s = item->get_size(true);
    return Dimension == 0 ? s.x : s.y;
}

void SlideView::CurrentSlide(int value) {
    // Setting the slide that is already current refills nothing and raises no event; Init, by
    // contrast, raises OnSlideOpen for slide 0 even when there are no items.
    if (value == currentSlide) return;
    currentSlide = targetSlide = value;
    UpdateItem(value);
    StopSlideAnimation();
    OnSlideOpen.Raise(value);
}

void SlideView::Init() {
    currentSlide = targetSlide = 0;
    if (ItemCount() > 0) UpdateItem(0);
    OnSlideOpen.Raise(0);
}

void SlideView::Clean() {
    if (item) Engine::Object::Destroy(item->sceneObject());
    // An empty item makes the next OnLayout call UpdateItem again if there are slides.
    item = nullptr;
}

void SlideView::StopSlideAnimation() {
    currentState = state::NORMAL;
    scrollPosition = slideStartPosition = distanceToSlide = 0;
    slideAnimation = 0;
}

void SlideView::Follow(Engine::Vector2 deltaPos, state kind) {
    if (currentState == state::SLIDE) currentState = state::NORMAL;
    currentState = kind;
    const float scale = PixelScale() > 0 ? PixelScale() : 1;
    // A drag to the left (or up) moves towards the next item.
    float move = (Dimension == 0 ? -deltaPos.x : deltaPos.y) / scale;
    const bool pastFirst = currentSlide == 0 && scrollPosition + move < 0;
    const bool pastLast = currentSlide == ItemCount() - 1 && scrollPosition + move > 0;
    // Example: on the first slide, a pull of 20 units away from the second moves the item by 10.
    if (pastFirst || pastLast) move /= 2;
    const float s = ItemSize();
    scrollPosition = std::clamp(scrollPosition + move, -s, s);
    slideStartPosition = scrollPosition;
}

void SlideView::OnMove(Engine::Vector2, Engine::Vector2 deltaPos) { Follow(deltaPos, state::DRAG); }

void SlideView::OnSlide(Engine::Vector2, Engine::Vector2 deltaPos, float) {
    // An event without movement leaves the state alone, so a drag is not turned into a swipe and
    // still needs half an item to change slides.
    if (deltaPos.x == 0 && deltaPos.y == 0) return;
    Follow(deltaPos, state::SWIPE);
}

void SlideView::OnEnd() {
    const float s = ItemSize();
    const bool swipe = currentState == state::SWIPE;
    if (currentState != state::DRAG && !swipe) return;
    const int last = ItemCount() - 1;
    float destination = 0;
    targetSlide = currentSlide;
    // The side comes from where the item stands, not from the last movement. With an item 300
    // wide, a drag must pass 150 either way, while a swipe needs just a nonzero offset. Without a
    // neighbour on that side the destination stays 0 and the item returns.
    if (scrollPosition < (swipe ? 0 : -s / 2)) {
        if (currentSlide > 0) {
            targetSlide = currentSlide - 1;
            destination = -s;
        }
    } else if (scrollPosition > (swipe ? 0 : s / 2)) {
        if (currentSlide < last) {
            targetSlide = currentSlide + 1;
            destination = s;
        }
    }
    StartSlideAnimation(destination);
}

void SlideView::StartSlideAnimation(float destination) {
    currentState = state::SLIDE;
    slideAnimation = 0;
    slideStartPosition = scrollPosition;
    distanceToSlide = destination - scrollPosition;
}

void SlideView::PlaySlideAnimation(float deltaTime) {
    if (currentState != state::SLIDE) return;
    const float s = ItemSize();
    // The progress step is divided by this share, which keeps the speed even: half an item adds
    // deltaTime * 1.0 and reaches 0.3 in 0.3 s. A zero distance or an item without size finishes
    // at once.
    const float share = s > 0 ? std::fabs(distanceToSlide / s) : 0;
    // A whole item's distance takes 0.6 s; shorter ones proportionally less.
    slideAnimation =
        share > 0 ? std::min(slideAnimationTarget, slideAnimation + deltaTime * 0.5f / share) : slideAnimationTarget;
    const float p = MathLib::AnimatedEntity<float>::ProgressCurveValue(slideAnimation / slideAnimationTarget,
                                                                       MathLib::Curve::NonLinear);
    scrollPosition = slideStartPosition + p * distanceToSlide;
    if (slideAnimation < slideAnimationTarget) return;
    // The index changes before the refill and the event, so listeners that read it get the new
    // slide. The position then returns to 0 because the same control now shows the new item in the
    // middle.
    if (targetSlide != currentSlide) {
        currentSlide = targetSlide;
        UpdateItem(currentSlide);
        OnSlideOpen.Raise(currentSlide);
    }
    scrollPosition = distanceToSlide = 0;
    currentState = state::NORMAL;
}

// Every frame rather than every layout pass: a pass may be skipped while nothing changes.
void SlideView::Update() { PlaySlideAnimation(Engine::Time::deltaTime()); }

void SlideView::Clip() {
    if (!clippingPanel) {
        auto* node = Engine::SceneObject::Create("ClippingPanel", sceneObject());
        node->SetActive(false);
        auto* panel = node->AddComponent<Interface::ClippingPanel>();
        panel->Anchor = {BOTH_SIDE, BOTH_SIDE};
        node->SetActive(true);
        clippingPanel = panel;
    }
    // Only the panel's camera draws its layer, so the view and its item go there.
    if (clipLayer_ < 0) clipLayer_ = Engine::LayerMask::NameToLayer(clippingPanel->layerName);
    // An unknown layer leaves clipLayer_ negative, so the lookup is tried again at the next
    // layout.
    if (clipLayer_ < 0) return;
    // A new item brings children made on their templates' layers.
    if (sceneObject()->layer() != clipLayer_ || item.get() != clippedItem_) {
        sceneObject()->SetLayerRecursively(clipLayer_);
        clippedItem_ = item.get();
    }
}

void SlideView::OnLayout() {
    if (!item && ItemCount() > 0) UpdateItem(currentSlide);
    Clip();
    if (!item) return;
    // Opposite borders move the item without resizing it: a scrollPosition of 40 gives -40 at the
    // left and 40 at the right, which is 40 to the left.
    const float shift = WholePixel(-scrollPosition);
    if (Dimension == 0) {
        item->BorderMin.x = shift;
        item->BorderMax.x = -shift;
    } else {
        item->BorderMax.y = shift;
        item->BorderMin.y = -shift;
    }
}

} // namespace Morvane::Noctilo

/*
 * Keeps a vector of pages, with the base first, and a pair of neighbours, left_ and right_, that a
 * slide moves together. Push and Pop choose the pair and start the slide, Step moves it each
 * frame, and Settle, called by the owner at the end, hides or destroys the page that lost. The
 * shift is not stored but read back from left_'s border, so that border must be right before a
 * slide starts.
 */
#include "app/Interface/Navigation/SlidingPageStack.h"

#include <algorithm>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Object.h"

namespace Morvane::Noctilo::Navigation {

void SlidingPageStack::Reset(Interface::Control* panel, Interface::Control* base, Interface::Control* bar) {
    panel_ = panel;
    base_ = base;
    bar_ = bar;
    pages_.clear();
    if (base) pages_.push_back(base);
    left_ = base;
    right_ = nullptr;
}

float SlidingPageStack::Shift() const {
    const float w = panel_ ? panel_->get_size(true).x : 0;
    if (!left_ || w == 0) return 0;
    return -left_->BorderMin.x / w;
}

// At width 400 and v = 0.25 the left page stands at -100 and the right one at 300; opposite
// borders keep both widths.
void SlidingPageStack::Shift(float v) {
    if (!left_ || !right_ || !panel_) return;
    const float w = panel_->get_size(true).x;
    left_->BorderMin.x = -w * v;
    left_->BorderMax.x = w * v;
    right_->BorderMin.x = (1 - v) * w;
    right_->BorderMax.x = -(1 - v) * w;
    if (left_ == base_ && bar_) {
        // The bar may sit under another scale than the panel.
        const float scale = panel_->PixelScale() / std::max(1e-6f, bar_->PixelScale());
        bar_->BorderMin.x = (1 - v) * w * scale;
        bar_->BorderMax.x = -(1 - v) * w * scale;
    }
}

void SlidingPageStack::Step(float dt) {
    if (slide.Processing()) Shift(slide.Update(dt));
}

void SlidingPageStack::Push(Interface::Control* page, bool immediately, MathLib::Curve curve, float seconds) {
    right_ = page;
    pages_.push_back(page);
    if (left_ == base_ && bar_) bar_->sceneObject()->SetActive(true);
    if (immediately) {
        Shift(1);
        // Forward without reading the shift back: before the panel's first layout its width is 0, and the
        // read-back would take the new page for one slid back and destroy it.
        if (left_) left_->sceneObject()->SetActive(false);
        left_ = right_;
        right_ = nullptr;
    } else {
        Shift(0);
        slide.StartAnimation(1.0f, Shift(), curve, seconds);
    }
}

bool SlidingPageStack::Pop(MathLib::Curve curve, float seconds) {
    if (IsSliding() || pages_.size() <= 1) return false;
    // The leaving page is off the stack at once, though it lives until SwapPages destroys it. The
    // page below still has its hidden place, so Shift() reads 1 and the slide runs from there to
    // 0.
    right_ = pages_.back();
    pages_.pop_back();
    left_ = pages_.back();
    left_->sceneObject()->SetActive(true);
    slide.StartAnimation(0.0f, Shift(), curve, seconds);
    return true;
}

void SlidingPageStack::DropAllButBase() {
    if (pages_.size() <= 1) return;
    // With base, A, B and C stacked, C becomes right_ while B and A are destroyed here. The caller
    // still has to shift and swap to be rid of C.
    right_ = pages_.back();
    pages_.pop_back();
    left_ = base_;
    if (left_) left_->sceneObject()->SetActive(true);
    while (pages_.size() > 1) {
        Engine::Object::Destroy(pages_.back()->sceneObject());
        pages_.pop_back();
    }
}

void SlidingPageStack::Settle() {
    Shift(slide.target);
    SwapPages();
}

void SlidingPageStack::SwapPages() {
    // The tolerance absorbs rounding in the border division.
    if (Shift() >= 1 - 1e-4f) {
        if (left_ && right_) left_->sceneObject()->SetActive(false);
        if (right_) left_ = right_;
        right_ = nullptr;
        return;
    }
    if (right_) Engine::Object::Destroy(right_->sceneObject());
    right_ = nullptr;
    if (PageDestroyed) PageDestroyed();
    if (left_ == base_ && bar_) bar_->sceneObject()->SetActive(false);
}

void SlidingPageStack::PlaceHidden(const Engine::Vector2& size) {
    for (auto* c : pages_) {
        if (!c->sceneObject()->activeSelf()) {
            c->BorderMin.x = -size.x;
            c->BorderMax.x = size.x;
        }
    }
}

} // namespace Morvane::Noctilo::Navigation

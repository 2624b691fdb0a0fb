#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "math/AnimatedFloat.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Interface {
class Control;
}

namespace Morvane::Noctilo::Navigation {

// A stack of pages across a panel's width: a base page (a list) at the
// bottom and one page per level above it, each sliding in from the right
// over the one below, with an optional bar that slides in with the first page
// above the base. The panel drives the slide (Step) and decides when pages
// come and go. Main thread.
class SlidingPageStack {
public:
    MathLib::AnimatedFloat slide;
    // Runs after a page slid away has been destroyed.
    std::function<void()> PageDestroyed;

    // The panel the pages slide across, the base page and the bar; any may be null.
    void Reset(Interface::Control* panel, Interface::Control* base, Interface::Control* bar);

    // How far the top page has slid over the one below, 0 to 1.
    float Shift() const;
    void Shift(float value);
    void Step(float dt);
    bool IsSliding() const { return slide.Processing(); }

    // Puts page on top: at once, or sliding in along curve over seconds.
    void Push(Interface::Control* page, bool immediately, MathLib::Curve curve, float seconds);
    // Slides the top page away; false while sliding or with only the base.
    bool Pop(MathLib::Curve curve, float seconds);
    // Takes every page above the base off: the top one becomes the one sliding away, the others go now.
    void DropAllButBase();
    // Ends a slide: the page covered is hidden, or the page slid away destroyed.
    void Settle();
    void SwapPages();

    // Hidden pages wait one width to the left.
    void PlaceHidden(const Engine::Vector2& size);

    std::size_t Size() const { return pages_.size(); }
    Interface::Control* Top() const { return pages_.empty() ? nullptr : pages_.back(); }
    Interface::Control* Base() const { return base_; }
    // The page in view (or sliding out from under the top) and the one sliding over it.
    Interface::Control* Left() const { return left_; }
    Interface::Control* Right() const { return right_; }
    void Right(Interface::Control* page) { right_ = page; }

private:
    Interface::Control *panel_ = nullptr, *base_ = nullptr, *bar_ = nullptr;
    std::vector<Interface::Control*> pages_;
    Interface::Control *left_ = nullptr, *right_ = nullptr;
};

} // namespace Morvane::Noctilo::Navigation

/*
 * Sequences the intro's motions with countdowns that Update reduces each frame. Init must come
 * first, because it computes the total time and listens to the blackout; LayoutPages then places
 * the pages, and StartAnimation chooses the first, middle or last kind of change from which side
 * is None. The ending is reported through EndIntro, either after the blackout has turned black or
 * directly when there is none.
 */
#include "app/Interface/Intro/IntroParallaxAnimatorNew.h"

#include <algorithm>

#include "app/Interface/Intro/IntroParallaxBlackout.h"
#include "app/Interface/Intro/IntroParallaxPage.h"
#include "app/Interface/Intro/IntroParallaxStars.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {

void IntroParallaxAnimatorNew::Init() {
    _start = true;
    for (auto& page : _pages)
        if (page) page->Init();
    const bool inLonger = _elemAppTime > _elemDisapTime;
    const float t = inLonger ? _elemAppTime : _elemDisapTime;
    const float d = inLonger ? _appAnimDelay : _disapAnimDelay;
    // The slower kind of motion sets the length, with one delay for each element after the first.
    // With the default times and four elements, 1.0 > 0.8 picks t = 1.0 and d = 0.1, giving 1.0 +
    // 0.1 * 3 = 1.3 seconds.
    _totalAnimTime = t + d * static_cast<float>(InterfaceElements() - 1);
    // An id of 0 means not subscribed, so a repeated Init does not make the ending fire twice.
    if (_blackout && !blackoutSubscription_)
        blackoutSubscription_ = _blackout->EndDisappearance.Subscribe([this] { OnEndDisappearance(); });
}

void IntroParallaxAnimatorNew::OnDestroy() {
    if (_blackout && blackoutSubscription_) _blackout->EndDisappearance.Unsubscribe(blackoutSubscription_);
    blackoutSubscription_ = 0;
}

int IntroParallaxAnimatorNew::InterfaceElements() const {
    int most = 0;
    for (const auto& page : _pages)
        if (page) most = std::max(most, page->CountElements());
    return most;
}

IntroParallaxPage* IntroParallaxAnimatorNew::Page(IntroPage page) const {
    // None is -1 and fails the lower bound, so it gives null like an index past the end; callers
    // test the result.
    const int i = static_cast<int>(page);
    return i >= 0 && i < static_cast<int>(_pages.size()) ? _pages[static_cast<std::size_t>(i)].get() : nullptr;
}

void IntroParallaxAnimatorNew::LayoutPages(IntroPage shown, float width, float height, bool force) {
    const int count = static_cast<int>(_pages.size());
    if (_smallStars) {
        _smallStars->SetOffset(height * _smallStarsOffset);
        _smallStars->LayoutStars(count, width, height);
    }
    if (_bigStars) {
        _bigStars->SetOffset(height * _bigStarsOffset);
        _bigStars->LayoutStars(count, width, height);
    }
    for (int i = 0; i < count; ++i) {
        auto* page = _pages[static_cast<std::size_t>(i)].get();
        if (!page) continue;
        page->SetOffset(height);
        // While _start is set, even the shown page is placed off screen, ready for its entrance.
        // The flag is cleared only after the loop so that all pages of this pass see the same
        // value.
        page->LayoutPage(i == static_cast<int>(shown), _start, force, width, height);
        page->UpdateStartBorder();
    }
    _start = false;
}

void IntroParallaxAnimatorNew::StartAnimation(IntroPage leaving, IntroPage coming) {
    if (leaving == IntroPage::None && coming == IntroPage::None) {
        // Nothing to show: the intro still ends, and at once.
        endNow_ = true;
        return;
    }
    if (leaving == IntroPage::None) return FirstAnimation(coming);
    if (coming == IntroPage::None) return LastAnimation(leaving);
    Animation(leaving, coming);
}

void IntroParallaxAnimatorNew::FirstAnimation(IntroPage coming) {
    if (_blackout) _blackout->StartAnimation(BlackoutType::Disappearance);
    waitingPage_ = coming;
    // The page enters once the fade from black has run, 0.6 seconds by default. Without a blackout
    // the wait is 0, which still counts as waiting, so the page starts at the next Update.
    waitingPageLeft_ = _blackout ? _blackout->AnimationTime() : 0;
    if (auto* page = Page(coming)) page->SetMouseControlButtons(false);
}

void IntroParallaxAnimatorNew::LastAnimation(IntroPage leaving) {
    waitingPage_ = IntroPage::None;
    waitingPageLeft_ = -1;
    // The picture stays where it is here, as in the first entrance; it scrolls only between two
    // pages.
    if (auto* page = Page(leaving))
        page->StartAnimation(_elemDisapTime, _disapAnimDelay, false, false, _alphaDisapTime);
    waitingBlackoutLeft_ = _totalAnimTime;
}

void IntroParallaxAnimatorNew::Animation(IntroPage leaving, IntroPage coming) {
    // Cancels a page still waiting for the first fade, which would otherwise start its entrance a
    // second time or after it was left.
    waitingPage_ = IntroPage::None;
    waitingPageLeft_ = -1;
    if (_smallStars) _smallStars->StartAnimation(_totalAnimTime, 0);
    if (_bigStars) _bigStars->StartAnimation(_totalAnimTime, 0);
    if (auto* page = Page(leaving)) page->StartAnimation(_elemDisapTime, _disapAnimDelay, true, false, _alphaDisapTime);
    if (auto* page = Page(coming)) page->StartAnimation(_elemAppTime, _appAnimDelay, true, true, _alphaAppTime);
}

void IntroParallaxAnimatorNew::StopAnimation() {
    // Only the fade is cut short; page motions and both countdowns go on.
    if (_blackout) _blackout->StopAnimation();
}

bool IntroParallaxAnimatorNew::IsAnimating() const {
    if (waitingPageLeft_ >= 0 || waitingBlackoutLeft_ >= 0 || endNow_) return true;
    if (_blackout && _blackout->IsAnimating()) return true;
    return std::any_of(_pages.begin(), _pages.end(), [](const auto& p) { return p && p->IsAnimating(); });
}

void IntroParallaxAnimatorNew::Update() {
    const float dt = Engine::Time::deltaTime();
    if (endNow_) {
        // Cleared before raising, so the ending is reported once. Raising it here rather than in
        // StartAnimation keeps the panel from closing inside its own layout pass.
        endNow_ = false;
        EndIntro.Raise();
        return;
    }
    if (waitingPageLeft_ >= 0) {
        waitingPageLeft_ -= dt;
        if (waitingPageLeft_ <= 0) {
            // Back to the idle value at once, since a countdown that lands exactly on 0 would
            // otherwise pass the test above again.
            waitingPageLeft_ = -1;
            if (auto* page = Page(waitingPage_))
                page->StartAnimation(_elemAppTime, _appAnimDelay, false, true, _alphaAppTime);
            waitingPage_ = IntroPage::None;
        }
    }
    if (waitingBlackoutLeft_ >= 0) {
        waitingBlackoutLeft_ -= dt;
        if (waitingBlackoutLeft_ <= 0) {
            waitingBlackoutLeft_ = -1;
            // With a blackout, EndIntro has to wait until the screen is fully black; the
            // blackout's event then calls OnEndDisappearance.
            if (_blackout) _blackout->StartAnimation(BlackoutType::Appearance);
            else OnEndDisappearance();
        }
    }
}

void IntroParallaxAnimatorNew::OnEndDisappearance() {
    if (_blackout && blackoutSubscription_) _blackout->EndDisappearance.Unsubscribe(blackoutSubscription_);
    blackoutSubscription_ = 0;
    EndIntro.Raise();
}

} // namespace Morvane::Noctilo

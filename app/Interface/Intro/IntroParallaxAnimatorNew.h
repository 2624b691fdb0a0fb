#pragma once
#include <vector>

#include "app/Interface/Intro/IntroPage.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo {

class IntroParallaxBlackout;
class IntroParallaxPage;
class IntroParallaxStars;

// Runs the intro's page changes: the fade from black before the first page,
// the pages and both star layers moving together between pages, and the fade
// to black after the last, which raises EndIntro. Times in seconds, offsets as
// multiples of the screen height. Main thread.
class IntroParallaxAnimatorNew : public Engine::Component {
public:
    float _elemAppTime = 1.0f, _elemDisapTime = 0.8f;
    float _appAnimDelay = 0.1f, _disapAnimDelay = 0.15f;
    float _alphaAppTime = 0.25f, _alphaDisapTime = 0.5f;
    float _smallStarsOffset = 0.15f, _bigStarsOffset = 0.35f;
    Engine::Ref<IntroParallaxBlackout> _blackout;
    Engine::Ref<IntroParallaxStars> _smallStars, _bigStars;
    std::vector<Engine::Ref<IntroParallaxPage>> _pages;
    Event<> EndIntro;
    float _totalAnimTime = 0;
    bool _start = true;

    void Init();
    void LayoutPages(IntroPage shown, float width, float height, bool force);
    void StartAnimation(IntroPage leaving, IntroPage coming);
    void StopAnimation();
    int InterfaceElements() const;
    IntroParallaxPage* Page(IntroPage page) const;
    // A page change, a fade or the ending is under way.
    bool IsAnimating() const;

    void Update() override;
    void OnDestroy() override;

private:
    void FirstAnimation(IntroPage coming);
    void LastAnimation(IntroPage leaving);
    void Animation(IntroPage leaving, IntroPage coming);
    void OnEndDisappearance();

    int blackoutSubscription_ = 0;
    // A coming page waiting for the fade from black, and the fade to black waiting for the last page.
    IntroPage waitingPage_ = IntroPage::None;
    float waitingPageLeft_ = -1, waitingBlackoutLeft_ = -1;
    bool endNow_ = false;
};

} // namespace Morvane::Noctilo

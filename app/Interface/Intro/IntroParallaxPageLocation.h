#pragma once
#include <functional>

#include "app/Interface/Intro/IntroParallaxPage.h"

namespace Morvane::Interface {
class Sprite9;
}

namespace Morvane::Noctilo {

// The intro's first page: use the device's position or choose a place. On a
// machine without a position source the first button shows the location
// list's error alert at once, and so does a request that fails or times out;
// the page then stays for "Choose a place". Main thread.
class IntroParallaxPageLocation : public IntroParallaxPage {
public:
    static constexpr const char* kTable = "intro";
    Engine::Ref<Interface::Sprite9> _montains, _horizon;
    std::function<void()> OpenPickLocationPanel;

    void Init() override;
    void OnDestroy() override;
    bool IsWaitingForLocation() const { return changeSubscription_ != 0; }

protected:
    void OnFirstButton() override;
    void OnSecondButton() override;
    void LayoutExtras(float width, float height) override;

private:
    void StopListening();
    void Failed();
    int changeSubscription_ = 0, errorSubscription_ = 0;
};

} // namespace Morvane::Noctilo

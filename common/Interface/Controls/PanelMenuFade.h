#pragma once
#include <string>

#include "platform/Scene/Component.h"

namespace Morvane::Interface {

class Button;
class FadeClippingPanel;
class ScrollView;
class SpriteBase;

// Fades the edges of a menu scroller while content lies beyond them and shows
// arrow buttons that jump to either end. Main thread only.
class PanelMenuFade : public Engine::Component {
public:
    FadeClippingPanel* clippingPanel = nullptr;
    ScrollView* scrollView = nullptr;
    float MAX_BORDER_VALUE = 50; // points
    float animationSpeed = 10;   // per second
    float begTarget = 0, endTarget = 0, begValue = 0, endValue = 0;
    float begLimit = 26, endLimit = 26; // points
    float displacement = 0;
    SpriteBase *arrowLeft = nullptr, *arrowRight = nullptr, *arrowTop = nullptr, *arrowBottom = nullptr;
    Button *btnLeft = nullptr, *btnRight = nullptr, *btnTop = nullptr, *btnBottom = nullptr;

    void Start() override;
    void Update() override { Step(); }
    // One frame of the fades and arrows.
    void Step();

private:
    void ArrowClicked(Button* button);
};

} // namespace Morvane::Interface

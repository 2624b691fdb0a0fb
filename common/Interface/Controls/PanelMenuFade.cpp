/*
 * Derives a target of 0 or 1 for each end of the scroller every frame and moves a value towards it
 * at animationSpeed. The moving values drive the clipping fades and the arrows' opacity, while the
 * buttons follow the targets and so switch without delay. Clicks on the four buttons share one
 * handler that scrolls to an end.
 */
#include "common/Interface/Controls/PanelMenuFade.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/FadeClippingPanel.h"
#include "common/Interface/Controls/ScrollView.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Utils/IAudio.h"
#include "math/MathEx.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

void PanelMenuFade::Start() {
    for (Button* b : {btnLeft, btnRight, btnTop, btnBottom})
        if (b) b->OnButtonClick.Subscribe([this](Button* who) { ArrowClicked(who); });
}

void PanelMenuFade::Step() {
    if (!scrollView) return;
    displacement = scrollView->Displacement();
    // Displacement goes negative as the content scrolls on. With limits of 26, content 500 and
    // view 300, a displacement of -30 gives -4 < 0 and 170 > 26, so both targets are 1.
    begTarget = displacement + begLimit < 0 ? 1.0f : 0.0f;
    endTarget = displacement + scrollView->ContentSize() - scrollView->Size() > endLimit ? 1.0f : 0.0f;
    const float step = Engine::Time::deltaTime() * animationSpeed;
    MathLib::MathEx::go_to(begValue, begTarget, step);
    MathLib::MathEx::go_to(endValue, endTarget, step);
    const float beg = begValue * MAX_BORDER_VALUE, end = endValue * MAX_BORDER_VALUE;
    if (clippingPanel) {
        if (scrollView->Dimension == 1) clippingPanel->SetFades(beg, end, 0, 0);
        else if (scrollView->Dimension == 0) clippingPanel->SetFades(0, 0, beg, end);
        else clippingPanel->SetFades(0, 0, 0, 0);
    }
    for (SpriteBase* a : {arrowLeft, arrowTop})
        if (a) a->color.a = begValue;
    for (SpriteBase* a : {arrowRight, arrowBottom})
        if (a) a->color.a = endValue;
    for (Button* b : {btnLeft, btnTop})
        if (b) b->sceneObject()->SetActive(begTarget == 1);
    for (Button* b : {btnRight, btnBottom})
        if (b) b->sceneObject()->SetActive(endTarget == 1);
}

void PanelMenuFade::ArrowClicked(Button* button) {
    Engine::Debug::Log("Arrow " + button->sceneObject()->name() + " pressed");
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    if (!scrollView) return;
    // Any button other than the left and top ones counts as a jump to the end.
    const bool toStart = button == btnLeft || button == btnTop;
    scrollView->ScrollToPos(toStart ? 0 : scrollView->ContentSize(), true, false);
}

} // namespace Morvane::Interface

/*
 * Connects the bar's two buttons to the owner's hooks and derives the bar's height from its safe
 * zone control. Start subscribes both buttons to one handler, which tells them apart by pointer,
 * and OnDestroy drops the subscriptions.
 */
#include "common/Interface/Share/ShareView.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"

namespace Morvane::Interface::Share {

float ShareView::Height() const { return _safeZoneControl ? _safeZoneControl->DesignSize.y : 0; }

// Converts the bar's top from its own scale to the big one: offset -20, height 100, own scale 2
// and big scale 4 give 80 * 2 / 4 = 40. A big scale of zero or less is replaced by 1 to avoid a
// division by zero.
float ShareView::VisibleSize() {
    float big = Utils::PixelScale(1);
    return (BorderMin.y + DesignSize.y) * PixelScale() / (big > 0 ? big : 1);
}

void ShareView::OnButtonClick(Button* button) {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    if (button && button == btnShare && OnShareClick) OnShareClick();
    else if (button && button == btnCancel && OnCancelClick) OnCancelClick();
}

void ShareView::Start() {
    Control::Start();
    if (btnShare) shareSubscription_ = btnShare->OnButtonClick.Subscribe([this](Button* b) { OnButtonClick(b); });
    if (btnCancel) {
        cancelSubscription_ = btnCancel->OnButtonClick.Subscribe([this](Button* b) { OnButtonClick(b); });
        // Each look of the button can have its own label, so both are translated; a missing node
        // or label is skipped.
        for (const char* name : {"normal", "pressed"})
            if (auto* node = Utils::FindChildRecursively(btnCancel->sceneObject(), name))
                if (auto* label = node->GetComponent<SpriteText>())
                    label->Text(Localization::Localize("COMMON_CANCEL", "common"));
    }
}

void ShareView::OnDestroy() {
    // An id of 0 means that Start made no subscription.
    if (btnShare && shareSubscription_) btnShare->OnButtonClick.Unsubscribe(shareSubscription_);
    if (btnCancel && cancelSubscription_) btnCancel->OnButtonClick.Unsubscribe(cancelSubscription_);
    Control::OnDestroy();
}

void ShareView::OnLayout() {
    // A safe zone 90 high with an offset of 34 makes the bar 124 high.
    if (_safeZoneControl) DesignSize.y = _safeZoneControl->DesignSize.y + _safeZoneControl->BorderMin.y;
}

} // namespace Morvane::Interface::Share

#pragma once
#include <utility>

#include "common/Interface/EmailSubscription/EmailSubscriptionView.h"

namespace Morvane::Noctilo {

// This app's newsletter form: the form's block keeps between the orientation's
// smallest and largest width, centred, and its button row sits lower when the
// block had to be narrowed in landscape. Widths in design units. Main thread.
class DI2EmailSubscriptionView : public EmailSubscription::EmailSubscriptionView {
public:
    float _largeButtonsOffset = 24, _smallButtonsOffset = 8;
    std::pair<float, float> _blockWidthLimitPortret{280, 400}, _blockWidthLimitLandscape{320, 480};

    // The default form, as the base builds it, under `parent`.
    static DI2EmailSubscriptionView* Create(Engine::SceneObject* parent);
    void CustomLayout() override;
    // The head's side border the layout chose last.
    float HeadBorder() const { return headBorder_; }

private:
    float headBorder_ = 0;
};

} // namespace Morvane::Noctilo

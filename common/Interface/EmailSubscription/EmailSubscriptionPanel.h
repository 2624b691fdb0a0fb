#pragma once
#include "common/Interface/Panel.h"

namespace Morvane::Service::Core {
class IServiceStates;
}

namespace Morvane::EmailSubscription {

class EmailSubscriptionView;

// The panel that carries the newsletter form: the form's native fields show
// only while the panel is open, and leave empty when it closes. The app opens
// it through a subclass of its own.
class EmailSubscriptionPanel : public Interface::Panel {
public:
    EmailSubscriptionView* _view = nullptr;

    void Init(Service::Core::IServiceStates* states);
    void DidOpen() override;
    void WillClose() override;
};

} // namespace Morvane::EmailSubscription

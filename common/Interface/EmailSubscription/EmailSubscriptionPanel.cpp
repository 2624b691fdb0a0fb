/*
 * Passes the panel's opening and closing on to the form, which shows its fields after the base has
 * opened and hides them before it closes.
 */
#include "common/Interface/EmailSubscription/EmailSubscriptionPanel.h"

#include "common/Interface/EmailSubscription/EmailSubscriptionView.h"

namespace Morvane::EmailSubscription {

void EmailSubscriptionPanel::Init(Service::Core::IServiceStates* states) {
    if (_view) _view->Init(states);
}

void EmailSubscriptionPanel::DidOpen() {
    Panel::DidOpen();
    if (_view) _view->Shown(true);
}

void EmailSubscriptionPanel::WillClose() {
    if (_view) _view->Shown(false);
    Panel::WillClose();
}

} // namespace Morvane::EmailSubscription

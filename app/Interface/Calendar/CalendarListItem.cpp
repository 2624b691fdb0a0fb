/*
 * Routes taps on a calendar row and on its open button to one handler each, with every setter
 * dropping the subscription of its previous call.
 */
#include "app/Interface/Calendar/CalendarListItem.h"

namespace Morvane::Noctilo::Calendar {

void CalendarListItem::Awake() {
    ListItem::Awake();
    if (_openButton) Right(_openButton);
}

void CalendarListItem::OnSelectItem(std::function<void()> handler) {
    // The id is -1 until the first call; without this step a second call would leave both handlers
    // running.
    if (selectSubscription_ >= 0) OnButtonClick.Unsubscribe(selectSubscription_);
    selectSubscription_ = OnButtonClick.Subscribe([handler = std::move(handler)](Interface::Button*) {
        if (handler) handler();
    });
}

void CalendarListItem::OnOpenItem(std::function<void()> handler) {
    if (!_openButton) return;
    if (openSubscription_ >= 0) _openButton->OnButtonClick.Unsubscribe(openSubscription_);
    openSubscription_ = _openButton->OnButtonClick.Subscribe([handler = std::move(handler)](Interface::Button*) {
        if (handler) handler();
    });
}

} // namespace Morvane::Noctilo::Calendar

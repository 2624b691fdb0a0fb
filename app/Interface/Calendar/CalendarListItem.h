#pragma once
#include <functional>

#include "common/Interface/Controls/ListItem.h"

namespace Morvane::Noctilo::Calendar {

// A row of the calendar list: the list item with an open button as its
// right-hand control. The row's own tap and the button's tap are separate.
class CalendarListItem : public Interface::ListItem {
public:
    Interface::Button* _openButton = nullptr;

    void Awake() override;
    void OnSelectItem(std::function<void()> handler);
    void OnOpenItem(std::function<void()> handler);

private:
    int selectSubscription_ = -1, openSubscription_ = -1;
};

} // namespace Morvane::Noctilo::Calendar

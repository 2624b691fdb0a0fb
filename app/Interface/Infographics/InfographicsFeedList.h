#pragma once
#include <memory>
#include <string>

#include "app/Interface/Infographics/InfographicsPanelState.h"
#include "app/Interface/Infographics/Provider/InfographicsFeedProvider.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/LoadMoreListItem.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Infographics {

// The infographics list: one row per infographic of the feed, newest first,
// with its preview, date and unread dot, and the load-more row while the
// server has more. A tap on a row marks it read. Main thread.
class InfographicsFeedList : public Interface::ListControl {
public:
    float _itemHeight = 84;
    Event<InfographicsFeedItemPtr> OnSelectItem;
    // (the load-more row, the cursor to load after).
    Event<Interface::LoadMoreListItem*, std::string> OnLoadMore;

    void Init(InfographicsFeedProvider* feed);
    void OnDestroy() override;
    void SetState(std::shared_ptr<InfographicsPanelState> state) {
        _state = std::move(state);
        _needLayout = true;
    }
    void NeedFullLayout() { _needLayout = true; }
    // The cursor of the last entry with both a cursor and an id; empty without one.
    std::string LoadMoreCursor() const;

    void OnLayout() override;
    int ItemCount(int section) override;
    Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;

private:
    void UpdateDots();

    InfographicsFeedProvider* _feed = nullptr;
    std::shared_ptr<InfographicsPanelState> _state;
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
    int loadedId_ = 0, countId_ = 0;
};

} // namespace Morvane::Noctilo::Infographics
